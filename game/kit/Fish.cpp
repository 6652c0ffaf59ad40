/*
 * Spawns sprites on a timer and leaves them to run by themselves. A repeating action on the layer
 * calls addNewFish, which draws a picture and a path at random, then gives the sprite a timed move
 * that ends by removing it. The layer holds the spawning action in spawnAction, so stop and play
 * can end and rerun it, but keeps no list of sprites. addFish has to come first, since play does
 * nothing while spawnAction is empty.
 */
#include "game/kit/Fish.h"

#include "engine/Engine.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/shell/MultiRes.h"

#include <cstdio>

namespace game {

using engine::Ref;

namespace {
uint32_t nextRandom() { return engine::Engine::current().random().next(); }
} // namespace

Fish::Fish() { setName("Fish"); }

Ref<Fish> Fish::create() { return Ref<Fish>(new Fish()); }

void Fish::addFish() {
    // A second call replaces the spawner; without this, two would run side by side.
    if (spawnAction) stopAction(spawnAction.get());
    float interval = float(4 + nextRandom() % 3);
    // The lambda holds a plain this: a counted reference would form a cycle, as the layer itself
    // holds the action.
    spawnAction = engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create([this] { addNewFish(); }), engine::DelayTime::create(interval)}));
    runAction(spawnAction);
}

// resources: "Fish/%i.png" 1-6
void Fish::addNewFish() {
    using namespace engine;
    // Gives 1 to 6, the picture numbers; 6 is kJellyfish and takes the rising branch below.
    int k = int(nextRandom() % 6) + 1;
    char path[32];
    std::snprintf(path, sizeof path, "Fish/%i.png", k);
    Ref<Sprite> fish = Sprite::create(path);
    MultiRes::doMultiResAverage(fish);
    fish->setScale(MultiRes::getMultiResAvg(0.8f));
    addChild(fish);

    float fromX = -200, toX = 840;
    if (nextRandom() % 2 != 0) {
        fish->setFlippedX(true);
        fromX = 840;
        toX = -200;
    }
    float y = float(nextRandom() % 860 + 100);
    Vec2 start = MultiRes::getMultiResStretch(fromX, y);
    Vec2 end = MultiRes::getMultiResStretch(toX, y);
    uint32_t s = nextRandom();

    unsigned duration;
    if (k == kJellyfish) {
        // The sideways path set above is replaced by a climb at one x, drawn from 50 to 549.
        float x = float(nextRandom() % 500 + 50);
        start = MultiRes::getMultiResStretch(x, -150);
        end = MultiRes::getMultiResStretch(x, 1110);
        duration = nextRandom() % 10 + 35;
        unsigned pulses = 4 + nextRandom() % 2;
        // Integer steps, as the pulses were tuned: 1110 / 4 = 277 points, 35 / 8 = 4 s.
        float rise = MultiRes::getMultiResY(float(1110 / pulses));
        float stepTime = float(duration / (2 * pulses));
        Sprite* jelly = fish.get();
        // The rise starts 0.55 s into a pulse, just before the stretch at 0.45 + 0.15 = 0.6 s.
        // With 4 pulses of 4 s steps this takes 4 * 4.55 = 18.2 s, well inside the 35 s climb.
        fish->runAction(Repeat::create(
            Sequence::create({CallFunc::create([this, jelly] { jellyFishAnim(jelly); }), DelayTime::create(0.55f),
                              EaseOut::create(MoveBy::create(stepTime, {0, rise}), 2.0f)}),
            pulses));
    } else {
        // Gives 5 to 9 seconds for the crossing.
        duration = s % 5 + 5;
        fish->runAction(RepeatForever::create(Sequence::create({
            ScaleTo::create(0.45f, MultiRes::getMultiResAvg(0.9f), MultiRes::getMultiResAvg(1.0f)),
            DelayTime::create(0.15f),
            ScaleTo::create(0.2f, MultiRes::getMultiResAvg(1.0f)),
            DelayTime::create(0.45f),
        })));
    }

    // Placed after the branches, which may change start, and before the MoveTo, which travels from
    // wherever the sprite stands.
    fish->setPosition(start);
    fish->runAction(Sequence::create({MoveTo::create(float(duration), end), RemoveSelf::create()}));
    fish->setLocalZOrder(0);
}

void Fish::jellyFishAnim(engine::Node* node) {
    using namespace engine;
    // Lasts 1.55 s, so it settles before the next pulse, at least 4.55 s later.
    node->runAction(Sequence::create({
        ScaleTo::create(0.45f, MultiRes::getMultiResAvg(1.15f), MultiRes::getMultiResAvg(0.85f)),
        DelayTime::create(0.15f),
        ScaleTo::create(0.2f, MultiRes::getMultiResAvg(0.85f), MultiRes::getMultiResAvg(1.2f)),
        DelayTime::create(0.15f),
        ScaleTo::create(0.6f, MultiRes::getMultiResAvg(1.0f)),
    }));
}

void Fish::stop() {
    // The action stays in spawnAction, so play can run it again with the same interval.
    if (spawnAction) stopAction(spawnAction.get());
}

void Fish::play() {
    // The isRunning check keeps a repeated play from running the action twice.
    if (spawnAction && !spawnAction->isRunning()) runAction(spawnAction);
}

void Fish::pauseFish() { engine::Engine::current().actionManager().pauseTarget(this); }

void Fish::resumeFish() { engine::Engine::current().actionManager().resumeTarget(this); }

} // namespace game
