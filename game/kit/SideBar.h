#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <functional>
#include <string>

namespace engine {
class Node;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
} // namespace engine

namespace game {

// The side bar of a play screen: a node holding the bar picture, hung at the right edge, and a
// table of thumbnails on it, that slides in from the right and out again. While a slide runs,
// show and hide are refused (they return false); hideEvenWhileSliding is the one way to cut a
// slide short, as a page change does. Sounds are the screen's: onSlideEnded runs when a slide
// stops, with isShown() telling which way it went.
//
// Like the page bar it is a helper of the screen, not a node: the bar's node is the screen's child.
class SideBar {
public:
    static constexpr float kSlide = 0.5f;
    static constexpr float kElasticPeriod = 1.5f;
    static constexpr float kHiddenX = 230;
    static constexpr int kZ = 10;
    static constexpr int kPictureZ = 3;
    static constexpr int kTableZ = 10;

    struct Layout {
        std::string picture = "MakeupScene/sidebar.png";
        // Where the picture's right middle hangs, in screen points.
        engine::Vec2 pictureAt;
        // The table's size in screen points, and its place as a point of the picture.
        engine::Size tableSize;
        engine::Vec2 tableInPicture{25, 32};
        std::string tableName = "table";
        // The bar's node name (its picture is named this and "Picture") and its depth in the screen.
        std::string name = "sideBar";
        int z = kZ;
        // Built out of sight to the right, or in place at x 0; either way not shown until show().
        bool startsOut = true;
        // Hidden once it has slid out: the bar is scaled by the average factor but slides by the
        // horizontal one, so on a screen taller than the canvas an edge of it would stay in sight.
        bool hideWhenOut = true;
        // A screen x the bar leaves in sight when it is in (0: none). Scaled by the average factor,
        // the bar is wider against the screen the taller the screen is; where it would reach left
        // of this x, the bar, its table and its thumbnails are scaled down to end there. The spa
        // keeps the mermaid's right eye clear of its fruit bar so.
        float keepInSightX = 0;
    };

    SideBar() = default;
    // The bar's actions call back into it, so it stays where it was built.
    SideBar(const SideBar&) = delete;
    SideBar& operator=(const SideBar&) = delete;

    // Adds the bar ("sideBar", its picture "sideBarPicture" and the table) to the screen at z 10
    // (or the layout's name and depth), loads the table, and leaves the bar out of sight to the right
    // (or in place, for a screen that slides it out first).
    void build(engine::Node* screen, const Layout& layout, engine::TableViewDataSource* source,
               engine::TableViewDelegate* delegate);

    // Slides in (elastic out) to x 0, or out (elastic in) to design x 230, in kSlide seconds.
    bool show();
    bool hide();
    // Slides out even if a slide is running.
    void hideEvenWhileSliding();
    bool isShown() const { return shown_; }
    bool isMoving() const { return moving_; }
    engine::Node* node() const { return bar_; }
    engine::TableView* table() const { return table_; }
    std::function<void()> onSlideEnded;

    // The share of the average factor the bar is scaled by: 1, or less where keepInSightX asks.
    float fit() const { return fit_; }

    // A cell of a table of thumbnails: one the table hands back (emptied) or a new one, showing
    // `picture` ("thumbnail") scaled as the bar is, with its bottom-left corner on the cell's, floating.
    engine::Ref<engine::TableViewCell> thumbnailCell(engine::TableView* table, const std::string& picture) const;
    // A tapped cell's thumbnail shrinks to 0.8 and back, 0.05 s each way with 0.05 s between.
    void bounceThumbnail(engine::TableViewCell* cell) const;

private:
    void slideTo(engine::Vec2 to, bool in);
    void slideEnded();

    engine::Node* bar_ = nullptr;
    engine::TableView* table_ = nullptr;
    bool hideWhenOut_ = true;
    float fit_ = 1;
    bool shown_ = false;
    bool moving_ = false;
};

} // namespace game
