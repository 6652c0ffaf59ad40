/*
 * Shows the spa face's eyes as stacked sprites and switches between blinking and shut by stopping
 * one action and toggling one sprite. addOpenEyes and addClosedEyes come first; until then the
 * null checks turn the other calls into no-ops. The sprite pointers are bare, so the face has to
 * stay alive while this object is used.
 */
#include "game/spa/SpaEyes.h"

#include "engine/Engine.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace game {

using engine::Ref;

namespace {
constexpr engine::Vec2 kEyesAt{187, 231.5f};
// Every blink frame is the whole eye strip.
constexpr engine::Rect kEyeFrame{0, 0, 338, 109};
constexpr float kBlinkEvery = 2.0f;
constexpr float kBlinkFrame = 0.1f;

std::string characterPicture(int character, const char* name) {
    // The longest path built here, with "eyesclosed" and a one-digit character, has 39 characters
    // and fits; snprintf would cut a longer one short.
    char path[64];
    std::snprintf(path, sizeof path, "MakeupScene/Characters/%i/%s.png", character, name);
    return path;
}
} // namespace

// resources: "MakeupScene/Characters/%i/%s.png" 1-4 eyes|eyes1|eyes2|eyes3|eyesclosed
void SpaEyes::addOpenEyes(engine::Node* face, int character) {
    using namespace engine;
    const std::string open = characterPicture(character, "eyes");
    Ref<Sprite> still = Sprite::create(open);
    still->setPosition(kEyesAt);
    face->addChild(still, kStillZ);

    Ref<Sprite> blinking = Sprite::create(open);
    blinking->setName("blinkingEyes");
    blinking->setPosition(kEyesAt);
    face->addChild(blinking, kStillZ);
    blinking_ = blinking.get();

    // The character's own first blink frame is her resting open look.
    resting_ = characterPicture(character, "eyes1");
    Ref<Animation> frames = Animation::create();
    frames->setDelayPerFrame(kBlinkFrame);
    TextureCache& textures = Engine::current().textureCache();
    // Six frames of 0.1 s take 0.6 s, so with the 2 s wait a full round lasts 2.6 s. A picture
    // that fails to load is left out, which shortens the blink by 0.1 s.
    for (const char* frame : {"eyes1", "eyes2", "eyes3", "eyes3", "eyes2", "eyes1"}) {
        if (Texture* texture = textures.addImage(characterPicture(character, frame)))
            frames->addSpriteFrame(SpriteFrame::create(Ref<Texture>(texture), kEyeFrame));
    }
    blink_ =
        RepeatForever::create(Sequence::create({DelayTime::create(kBlinkEvery), Animate::create(frames)}));
    blinking_->runAction(blink_);
}

void SpaEyes::addClosedEyes(engine::Node* face, int character) {
    Ref<engine::Sprite> shut = engine::Sprite::create(characterPicture(character, "eyesclosed"));
    shut->setName("closedEyes");
    shut->setPosition(kEyesAt);
    shut->setVisible(false);
    face->addChild(shut, kClosedZ);
    closed_ = shut.get();
}

void SpaEyes::stopBlink() {
    if (!blinking_) return;
    blinking_->stopAllActions();
    // The action may have stopped on any frame, so the resting picture is put back.
    blinking_->setTexture(resting_);
}

void SpaEyes::close() {
    stopBlink();
    if (closed_) closed_->setVisible(true);
}

void SpaEyes::open() {
    if (!closed_ || !closed_->isVisible()) return;
    // The kept Ref lets the stopped action run again; the isRunning check keeps it from being
    // started twice.
    if (blinking_ && blink_ && !blink_->isRunning()) blinking_->runAction(blink_);
    closed_->setVisible(false);
}

void SpaEyes::wink(float seconds) {
    using namespace engine;
    stopBlink();
    if (!closed_) return;
    closed_->setVisible(true);
    closed_->runAction(Sequence::create({DelayTime::create(seconds), Hide::create()}));
}

// Also true during a wink, until its Hide has run.
bool SpaEyes::isClosed() const {
    return closed_ && closed_->isVisible();
}

} // namespace game
