/*
 * Builds the overlay's pieces from textures made at run time. Rounded shapes come from
 * RoundedPanel and labels from TextPicture, and both become placed sprites through picture(). No
 * state is kept between calls: the scale is handed in and sets the outline's width and the sheet's
 * corner, while widths, heights and a button's radius are used as given.
 */
#include "app/OverlayArt.h"

#include "app/RoundedPanel.h"
#include "app/TextPicture.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr uint8_t kShadeOpacity = 96;

// Rounded to whole pixels but kept at 2 or more, so a small window still shows an edge: a scale of
// 0.25 gives 1, raised to 2, and 1.5 gives 6.
float outlineWidth(float scale) {
    return std::max(2.0f, std::round(4.0f * scale));
}

} // namespace

// The smaller ratio wins so that the whole canvas fits: 1280 by 960 gives min(2, 1) = 1.
float OverlayArt::scale(engine::Size window) {
    return std::max(0.25f, std::min(window.width / 640.0f, window.height / 960.0f));
}

engine::Ref<engine::Node> OverlayArt::dimmedScreen(const std::string& name, engine::Size window) {
    engine::Ref<engine::Node> root = engine::Node::create();
    root->setName(name);
    root->setContentSize(window);
    const uint8_t white[4] = {255, 255, 255, 255};
    engine::Ref<engine::Texture> blank = engine::Texture::createFromStraightRgba("blank", 1, 1, white);
    engine::Ref<engine::Sprite> shade = engine::Sprite::createWithTexture(blank);
    shade->setAnchorPoint({0, 0});
    // The texture is a single pixel, so the scale factors are the window's size itself.
    shade->setScaleX(window.width);
    shade->setScaleY(window.height);
    shade->setColor(kWaterDeep);
    shade->setOpacity(kShadeOpacity);
    root->addChild(shade);
    return root;
}

engine::Ref<engine::Sprite> OverlayArt::picture(engine::Texture* texture, engine::Vec2 centre) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(centre);
    return sprite;
}

engine::Ref<engine::Texture> OverlayArt::sheet(int width, int height, float scale) {
    return RoundedPanel::render(width, height, std::round(36.0f * scale), kPearl, kPearlDeep,
                                outlineWidth(scale));
}

engine::Ref<engine::Sprite> OverlayArt::button(int width, int height, float radius, const std::string& label,
                                               int labelPixels, engine::Color3B fill, engine::Color3B outline,
                                               float scale, engine::Vec2 centre) {
    engine::Ref<engine::Texture> body =
        RoundedPanel::render(width, height, radius, fill, outline, outlineWidth(scale));
    engine::Ref<engine::Sprite> button = picture(body, centre);
    engine::Ref<engine::Texture> text =
        TextPicture::render(label, labelPixels, engine::Color3B::white(), width);
    // Without a rendered label the button is still returned, just with no caption.
    if (text) {
        engine::Ref<engine::Sprite> caption = picture(text, {float(width) / 2, float(height) / 2});
        button->addChild(caption);
    }
    return button;
}

} // namespace app
