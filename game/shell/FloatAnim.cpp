/*
 * Keeps a node bobbing by having each finished round start the next.
 */
#include "game/shell/FloatAnim.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace game {

void floatAnim(engine::Node* node) {
    if (!node) return;
    using namespace engine;
    // The remainder gives e from 5 to 10; a remainder of 3 makes e 8, so 8 points up in 1.6 s.
    float e = float(Engine::current().random().next() % 6 + 5);
    float duration = e / 5.0f;
    node->runAction(Sequence::create({
        EaseInOut::create(MoveBy::create(duration, {0, e}), 2.0f),
        EaseInOut::create(MoveBy::create(duration, {0, -e}), 2.0f),
        CallFunc::create([](Node* n) { floatAnim(n); }),
    }));
}

} // namespace game
