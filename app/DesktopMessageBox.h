#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Node.h"

#include <deque>
#include <functional>
#include <string>

namespace engine {
class Renderer;
}

namespace app {

// The platform's message box on the desktop, drawn by the engine over the running scene: the
// screen dimmed, a pearl sheet with the title and text, and an OK button. It never blocks: the
// game keeps running behind it. While it shows it takes every new touch, and a tap (finger down and
// up) dismisses it; boxes shown meanwhile wait their turn.
class DesktopMessageBox : public engine::MessageBox {
public:
    using Observer = std::function<void(const std::string& title, const std::string& text)>;

    void show(const std::string& title, const std::string& text) override;

    bool isShowing() const { return presenting_; }
    const std::string& title() const { return title_; }
    const std::string& text() const { return text_; }
    size_t waiting() const { return queue_.size(); }
    void dismiss();
    // Drops every box, shown or waiting, with its pictures. The owner calls it while the engine
    // (and so the renderer that holds the pictures' GPU copies) still runs.
    void clear();

    // The box's pictures, laid out for `windowSize` points; null while nothing shows.
    engine::Node* overlay(engine::Size windowSize);
    // Draws the box over what the frame holds (after the scene, before the buffers swap).
    void draw(engine::Renderer& renderer, engine::Size windowSize);

    // A touch in window points. True when the box takes it (the game must not see it).
    bool touchBegan(engine::Vec2 point);
    bool touchEnded(engine::Vec2 point);
    // Where the OK button is, in window points (for tests and scripts).
    engine::Vec2 okButtonCentre() const { return okCentre_; }

    // Told of every box as it is asked for.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    struct Pending {
        std::string title;
        std::string text;
    };
    void present(Pending box);
    void build(engine::Size windowSize);

    std::deque<Pending> queue_;
    std::string title_, text_;
    bool presenting_ = false;
    bool touchDown_ = false;
    engine::Ref<engine::Node> sheet_;
    engine::Size builtFor_;
    engine::Vec2 okCentre_;
    Observer observer_;
};

} // namespace app
