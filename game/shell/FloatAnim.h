#pragma once

namespace engine {
class Node;
}

namespace game {

// The gentle bob many screens give their buttons: draw e = (random mod 6) + 5, move up e points over
// e / 5 s and back down, eased in and out with rate 2, then again with a new e, for the node's life.
void floatAnim(engine::Node* node);

} // namespace game
