/*
 * Shows message boxes one at a time over the game. show() presents a box or queues it behind the
 * current one, and dismiss() brings up the next. The picture is built only when overlay() is asked
 * for it, then kept until the box or the window size changes. While a box is up it takes the
 * touches, and a full press and release closes it.
 */
#include "app/DesktopMessageBox.h"

#include "app/OverlayArt.h"
#include "app/TextPicture.h"
#include "engine/core/AffineTransform.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace app {

void DesktopMessageBox::show(const std::string& title, const std::string& text) {
    // Told at the call, even for a box that has to wait, so the observer hears of boxes that
    // clear() may later drop unseen.
    if (observer_) observer_(title, text);
    Pending box{title, text};
    if (presenting_)
        queue_.push_back(std::move(box));
    else
        present(std::move(box));
}

void DesktopMessageBox::present(Pending box) {
    title_ = std::move(box.title);
    text_ = std::move(box.text);
    presenting_ = true;
    // A finger still down from the box before must not close this one when it lifts.
    touchDown_ = false;
    // Makes overlay() build anew, since the old sheet carries the old texts.
    sheet_ = nullptr;
}

void DesktopMessageBox::dismiss() {
    sheet_ = nullptr;
    presenting_ = false;
    touchDown_ = false;
    title_.clear();
    text_.clear();
    if (!queue_.empty()) {
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        present(std::move(next));
    }
}

void DesktopMessageBox::clear() {
    // Emptied first, or dismiss() would present the next box in the queue.
    queue_.clear();
    dismiss();
}

// The node still belongs to sheet_, so the pointer should not be kept past a dismissal or a change
// of window size.
engine::Node* DesktopMessageBox::overlay(engine::Size windowSize) {
    if (!presenting_) return nullptr;
    if (!sheet_ || !(builtFor_ == windowSize)) build(windowSize);
    return sheet_.get();
}

void DesktopMessageBox::draw(engine::Renderer& renderer, engine::Size windowSize) {
    if (engine::Node* node = overlay(windowSize)) {
        node->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
    }
}

void DesktopMessageBox::build(engine::Size window) {
    using Art = OverlayArt;
    builtFor_ = window;
    const float s = Art::scale(window);
    auto px = [s](float designPoints) { return int(std::lround(designPoints * s)); };

    engine::Ref<engine::Node> root = Art::dimmedScreen("DesktopMessageBox", window);
    const int sheetWidth = px(520);
    const int wrap = px(440);
    engine::Ref<engine::Texture> titlePicture = TextPicture::render(title_, px(34), Art::kWaterDeep, wrap);
    engine::Ref<engine::Texture> textPicture = TextPicture::render(text_, px(28), Art::kWaterDeep, wrap);
    const int titleHeight = titlePicture ? titlePicture->pixelHeight() : 0;
    // With no text picture, 30 design points are still reserved above the button.
    const int textHeight = textPicture ? textPicture->pixelHeight() : px(30);
    const int buttonWidth = px(180), buttonHeight = px(80);
    const int padTop = px(40), gap = px(18), padBottom = px(32);
    // At scale 1, with a title 40 high and a text 60 high, this is 40 + 40 + 18 + 60 + 36 + 80 +
    // 32 = 306. Without a title both its height and its gap go, leaving 248.
    const int sheetHeight =
        padTop + titleHeight + (titleHeight > 0 ? gap : 0) + textHeight + gap * 2 + buttonHeight + padBottom;

    engine::Ref<engine::Texture> sheetPicture = Art::sheet(sheetWidth, sheetHeight, s);
    engine::Ref<engine::Sprite> sheet = Art::picture(sheetPicture, {window.width / 2, window.height / 2});
    sheet->setName("sheet");
    root->addChild(sheet);

    // Inside the sheet, from the top down; the sheet's own points start at its bottom-left corner.
    float y = float(sheetHeight - padTop);
    const float mid = float(sheetWidth) / 2;
    if (titlePicture) {
        engine::Ref<engine::Sprite> title = Art::picture(titlePicture, {mid, y - float(titleHeight) / 2});
        title->setName("title");
        sheet->addChild(title);
        y -= float(titleHeight + gap);
    }
    if (textPicture) {
        engine::Ref<engine::Sprite> text = Art::picture(textPicture, {mid, y - float(textHeight) / 2});
        text->setName("text");
        sheet->addChild(text);
    }
    const engine::Vec2 buttonCentre{mid, float(padBottom) + float(buttonHeight) / 2};
    engine::Ref<engine::Sprite> button = Art::button(buttonWidth, buttonHeight, float(buttonHeight) / 2, "OK",
                                                     px(32), Art::kCoral, Art::kCoralDeep, s, buttonCentre);
    button->setName("ok");
    sheet->addChild(button);

    // Worked out only now, as the conversion depends on the sheet's position and its place under
    // root.
    okCentre_ = sheet->convertToWorldSpace(buttonCentre);
    // sheet_ holds the whole dimmed screen, not just the panel named "sheet".
    sheet_ = root;
}

// The position is ignored: a touch anywhere counts, not only one on the button.
bool DesktopMessageBox::touchBegan(engine::Vec2) {
    if (!presenting_) return false;
    touchDown_ = true;
    return true;
}

bool DesktopMessageBox::touchEnded(engine::Vec2) {
    // A release whose press came before the box opened is not taken and leaves the box up.
    if (!presenting_ || !touchDown_) return false;
    dismiss();
    return true;
}

} // namespace app
