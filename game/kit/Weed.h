#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace game {

// Two sea-weed clumps in the bottom corners that sway by stretching up and relaxing, each cycle
// with a new random height and pace.
class Weed : public engine::Layer {
public:
    static constexpr int kWeedZ = 21;

    static engine::Ref<Weed> create();

    void addWeed();
    // One sway: stretch to a height of 91 to 100 % and back over (h + 1) / 1.85 s each way, then again.
    void weedAnim(engine::Node* node);

private:
    Weed();
};

} // namespace game
