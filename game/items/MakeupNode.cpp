/*
 * Hands out an item record only once its init has succeeded; a failed init gives the caller null.
 */
#include "game/items/MakeupNode.h"

namespace game {

engine::Ref<MakeupNode> MakeupNode::create() {
    engine::Ref<MakeupNode> node(new MakeupNode());
    if (!node->init()) return nullptr;
    return node;
}

void MakeupNode::setName(std::string name) { Node::setName(std::move(name)); }

void MakeupNode::applySubItem(int n, bool withSound) {
    (void)n;
    (void)withSound;
}

} // namespace game
