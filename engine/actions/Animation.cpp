/*
 * Funnels each way of adding a frame through addSpriteFrame, which drops null, so the stored list
 * never holds one.
 */
#include "engine/actions/Animation.h"

#include "engine/Engine.h"
#include "engine/render/TextureCache.h"

namespace engine {

Ref<Animation> Animation::create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, unsigned loops) {
    Ref<Animation> a(new Animation());
    for (Ref<SpriteFrame>& f : frames) a->addSpriteFrame(std::move(f));
    // Goes through the setter so that a negative delay is stored as 0.
    a->setDelayPerFrame(delayPerFrame);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(Ref<SpriteFrame> frame) {
    if (frame) frames_.push_back(std::move(frame));
}

void Animation::addSpriteFrameWithFile(const std::string& path) {
    addSpriteFrame(SpriteFrame::create(Ref<Texture>(Engine::current().textureCache().addImage(path))));
}

} // namespace engine
