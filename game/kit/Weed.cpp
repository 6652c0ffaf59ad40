/*
 * Places two plants in the bottom corners and keeps them swaying. addWeed builds each sprite and
 * hands it to weedAnim, which runs one stretch and return, then calls itself for the same node, so
 * the motion goes on with no repeating action.
 */
#include "game/kit/Weed.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/shell/MultiRes.h"

namespace game {

using engine::Ref;

Weed::Weed() { setName("Weed"); }

Ref<Weed> Weed::create() { return Ref<Weed>(new Weed()); }

void Weed::addWeed() {
    // Each clump stands on its outer bottom corner, so the sway stretches it up from there.
    struct Clump {
        const char* picture;
        engine::Vec2 anchor;
        float x;
    };
    const Clump clumps[] = {{"MainMenuScene/rightweed.png", {1, 0}, 640}, {"MainMenuScene/leftweed.png", {0, 0}, 0}};
    for (const Clump& clump : clumps) {
        Ref<engine::Sprite> weed = engine::Sprite::create(clump.picture);
        MultiRes::doMultiResAverage(weed);
        weed->setAnchorPoint(clump.anchor);
        weed->setPosition(MultiRes::getMultiResStretch(clump.x, 0));
        addChild(weed, kWeedZ);
        weedAnim(weed);
    }
}

void Weed::weedAnim(engine::Node* node) {
    using namespace engine;
    // The draw gives 1 to 10 hundredths on top of 0.9. A draw of 4 makes 0.04 + 0.01 + 0.9 = 0.95,
    // and each half then lasts 1.95 / 1.85, about 1.05 s.
    double h = double(Engine::current().random().next() % 10 + 1) / 100.0 + 0.9;
    float height = float(h);
    float t = float((h + 1.0) / 1.85);
    node->runAction(Sequence::create({
        EaseInOut::create(ScaleTo::create(t, MultiRes::getMultiResX(1), MultiRes::getMultiResY(height)), 2.0f),
        EaseInOut::create(ScaleTo::create(t, MultiRes::getMultiResAvg(1)), 2.0f),
        CallFunc::create([this](Node* n) { weedAnim(n); }),
    }));
}

} // namespace game
