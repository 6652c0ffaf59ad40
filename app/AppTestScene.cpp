/*
 * Builds a small screen from shapes and text drawn at run time, laid out on a 640 by 960 design
 * and stretched to the window. scene() wraps a layer from create(), which runs build() once. The
 * director must know its window size by then, because nothing in this class lays the screen out
 * again. Afterwards the menu callbacks act through the current Engine.
 */
#include "app/AppTestScene.h"

#include "app/RoundedPanel.h"
#include "app/TextPicture.h"
#include "engine/Engine.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/SoundEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MessageBridge.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace app {
namespace {

constexpr engine::Color3B kWater{63, 181, 184};
constexpr engine::Color3B kPearl{255, 243, 230};
constexpr engine::Color3B kPearlDeep{205, 184, 166};
constexpr engine::Color3B kCoral{255, 127, 142};
constexpr engine::Color3B kCoralDeep{196, 71, 92};
constexpr engine::Color3B kCoralPressed{224, 104, 119};

// The caption is a child of the face, so it moves with the button and is placed in the face's own
// points. At scale 1 the face is 300 by 90 and the caption's position is (150, 45).
engine::Ref<engine::Sprite> button(const std::string& label, engine::Color3B fill, float scale) {
    int w = int(300 * scale), h = int(90 * scale);
    engine::Ref<engine::Sprite> face = engine::Sprite::createWithTexture(
        RoundedPanel::render(w, h, float(h) / 2, fill, kCoralDeep, 4 * scale));
    // A label that yields no picture leaves the button plain.
    if (engine::Ref<engine::Texture> text =
            TextPicture::render(label, int(34 * scale), engine::Color3B::white(), w)) {
        engine::Ref<engine::Sprite> caption = engine::Sprite::createWithTexture(text);
        caption->setPosition(float(w) / 2, float(h) / 2);
        face->addChild(caption);
    }
    return face;
}

} // namespace

engine::Ref<AppTestScene> AppTestScene::create() {
    engine::Ref<AppTestScene> layer(new AppTestScene());
    layer->build();
    return layer;
}

engine::Ref<engine::Scene> AppTestScene::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::Ref<AppTestScene> layer = create();
    scene->addChild(layer, 0, kName);
    return scene;
}

void AppTestScene::build() {
    engine::Engine& engine = engine::Engine::current();
    const engine::Size window = engine.director().winSize();
    setContentSize(window);
    // A 1080 by 1920 window gives sx 1.6875, sy 2 and average 1.84375. Positions follow their own
    // axis, but sizes use the average so that round shapes stay round: the bubble's side is
    // int(221.25) = 221.
    const float sx = window.width / 640, sy = window.height / 960, average = (sx + sy) / 2;

    // One white pixel scaled by the window's width and height; being white, it takes on the tint
    // kWater unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    engine::Ref<engine::Sprite> water =
        engine::Sprite::createWithTexture(engine::Texture::createFromStraightRgba("blank", 1, 1, white));
    water->setName("water");
    water->setAnchorPoint({0, 0});
    water->setScaleX(window.width);
    water->setScaleY(window.height);
    water->setColor(kWater);
    addChild(water, -1);

    int side = int(120 * average);
    engine::Ref<engine::Sprite> bubble = engine::Sprite::createWithTexture(
        RoundedPanel::render(side, side, float(side) / 2, kPearl, kPearlDeep, 4 * average));
    bubble->setName("bubble");
    bubble->setPosition(320 * sx, 780 * sy);
    addChild(bubble, 1);
    // The two moves cancel out, so each two-second round ends where it began and the bubble does
    // not drift.
    engine::Vec2 bob{0, 30 * sy};
    bubble->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(1.0f, bob), engine::MoveBy::create(1.0f, -bob)})));

    auto item = [&](const char* name, float designY, engine::MenuItem::Callback callback) {
        engine::Ref<engine::MenuItemSprite> it = engine::MenuItemSprite::create(
            button(name, kCoral, average), button(name, kCoralPressed, average), std::move(callback));
        it->setName(name);
        it->setPosition(320 * sx, designY * sy);
        return it;
    };
    // Captures a plain this, since a Ref to the layer held by an item under that same layer would
    // be a cycle. The count rises before the send, so the first tap reports count 1 and even
    // false.
    auto message = item("message", 600, [this](engine::MenuItem*) {
        engine::Engine& e = engine::Engine::current();
        e.sound().playEffect("mfx/btn.mp3", false);
        ++taps_;
        e.bridge().send("testTapped",
                        {{"count", taps_}, {"even", taps_ % 2 == 0}, {"label", std::string("message")}});
    });
    auto alert = item("alert", 480, [](engine::MenuItem*) {
        engine::Engine::current().messageBox().show("", "Picture saved to Photos!");
    });
    auto next = item("next", 360, [](engine::MenuItem*) {
        engine::Engine::current().director().replaceScene(
            engine::TransitionFade::create(0.5f, AppTestScene::scene()));
    });
    engine::Ref<engine::Menu> menu = engine::Menu::create({message.get(), alert.get(), next.get()});
    menu->setName("menu");
    addChild(menu, 2);
}

} // namespace app
