#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
}

namespace game {

// Fish crossing the screen at random heights and, now and then, a jellyfish pulsing upwards. The
// layer stays empty until addFish starts its spawner; stop and play end and restart the spawning
// while the fish already out keep swimming until their move ends and they remove themselves.
class Fish : public engine::Layer {
public:
    static constexpr int kJellyfish = 6;

    static engine::Ref<Fish> create();

    // Starts the spawner: one fish at once, then one every 4, 5 or 6 seconds (drawn once).
    void addFish();
    void addNewFish();
    // One pulse: squash wide, stretch tall, settle back.
    void jellyFishAnim(engine::Node* node);
    void stop();
    void play();
    // Pause and resume the layer's own actions: the spawner, not the fish.
    void pauseFish();
    void resumeFish();

    engine::Action* getSpawnAction() const { return spawnAction.get(); }

private:
    Fish();

    engine::Ref<engine::Action> spawnAction;
};

} // namespace game
