#include "app/DesktopMessageBox.h"

#include "app/RoundedPanel.h"
#include "app/TextPicture.h"
#include "engine/core/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The palette's pearl sheet, water-deep text and shade, and the coral button.
constexpr engine::Color3B kPearl{255, 243, 230};
constexpr engine::Color3B kPearlDeep{205, 184, 166};
constexpr engine::Color3B kWaterDeep{14, 90, 110};
constexpr engine::Color3B kCoral{255, 127, 142};
constexpr engine::Color3B kCoralDeep{196, 71, 92};
constexpr uint8_t kShadeOpacity = 96;

engine::Ref<engine::Sprite> pictureSprite(engine::Texture* texture, engine::Vec2 centre) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(centre);
    return sprite;
}

} // namespace

void DesktopMessageBox::show(const std::string& title, const std::string& text) {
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
    touchDown_ = false;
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
    queue_.clear();
    dismiss();
}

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
    builtFor_ = window;
    const float s = std::max(0.25f, std::min(window.width / 640.0f, window.height / 960.0f));
    auto px = [s](float designPoints) { return int(std::lround(designPoints * s)); };

    engine::Ref<engine::Node> root = engine::Node::create();
    root->setName("DesktopMessageBox");
    root->setContentSize(window);

    // The dimmed screen behind the sheet.
    const uint8_t white[4] = {255, 255, 255, 255};
    engine::Ref<engine::Texture> blank = engine::Texture::createFromStraightRgba("blank", 1, 1, white);
    engine::Ref<engine::Sprite> shade = engine::Sprite::createWithTexture(blank);
    shade->setAnchorPoint({0, 0});
    shade->setScaleX(window.width);
    shade->setScaleY(window.height);
    shade->setColor(kWaterDeep);
    shade->setOpacity(kShadeOpacity);
    root->addChild(shade);

    const int sheetWidth = px(520);
    const int wrap = px(440);
    engine::Ref<engine::Texture> titlePicture = TextPicture::render(title_, px(34), kWaterDeep, wrap);
    engine::Ref<engine::Texture> textPicture = TextPicture::render(text_, px(28), kWaterDeep, wrap);
    engine::Ref<engine::Texture> okPicture =
        TextPicture::render("OK", px(32), engine::Color3B::white(), wrap);
    const int titleHeight = titlePicture ? titlePicture->pixelHeight() : 0;
    const int textHeight = textPicture ? textPicture->pixelHeight() : px(30);
    const int buttonWidth = px(180), buttonHeight = px(80);
    const int padTop = px(40), gap = px(18), padBottom = px(32);
    const int sheetHeight =
        padTop + titleHeight + (titleHeight > 0 ? gap : 0) + textHeight + gap * 2 + buttonHeight + padBottom;

    engine::Ref<engine::Texture> sheetPicture = RoundedPanel::render(
        sheetWidth, sheetHeight, float(px(36)), kPearl, kPearlDeep, float(std::max(2, px(4))));
    engine::Ref<engine::Sprite> sheet = pictureSprite(sheetPicture, {window.width / 2, window.height / 2});
    sheet->setName("sheet");
    root->addChild(sheet);

    // Inside the sheet, from the top down; the sheet's own points start at its bottom-left corner.
    float y = float(sheetHeight - padTop);
    const float mid = float(sheetWidth) / 2;
    if (titlePicture) {
        auto title = pictureSprite(titlePicture, {mid, y - float(titleHeight) / 2});
        title->setName("title");
        sheet->addChild(title);
        y -= float(titleHeight + gap);
    }
    if (textPicture) {
        auto text = pictureSprite(textPicture, {mid, y - float(textHeight) / 2});
        text->setName("text");
        sheet->addChild(text);
    }
    engine::Ref<engine::Texture> buttonPicture = RoundedPanel::render(
        buttonWidth, buttonHeight, float(buttonHeight) / 2, kCoral, kCoralDeep, float(std::max(2, px(4))));
    const engine::Vec2 buttonCentre{mid, float(padBottom) + float(buttonHeight) / 2};
    auto button = pictureSprite(buttonPicture, buttonCentre);
    button->setName("ok");
    if (okPicture)
        button->addChild(pictureSprite(okPicture, {float(buttonWidth) / 2, float(buttonHeight) / 2}));
    sheet->addChild(button);

    okCentre_ = sheet->convertToWorldSpace(buttonCentre);
    sheet_ = root;
}

bool DesktopMessageBox::touchBegan(engine::Vec2) {
    if (!presenting_) return false;
    touchDown_ = true;
    return true;
}

bool DesktopMessageBox::touchEnded(engine::Vec2) {
    if (!presenting_ || !touchDown_) return false;
    dismiss();
    return true;
}

} // namespace app
