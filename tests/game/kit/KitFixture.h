#pragma once

// A plain screen layer in a scene of its own, run through the game harness, for the parts play
// screens are built from. On the default 640 by 960 window design points and screen points agree.

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {

inline bool near(engine::Vec2 a, engine::Vec2 b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

class KitTest : public ::testing::Test {
protected:
    explicit KitTest(test::GameHarness::Options options = {}) : h(std::move(options)) {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Layer> layer = engine::Layer::create();
        layer->setName("screen");
        scene->addChild(layer);
        screen = layer.get();
        h.run(scene);
    }

    int effects(const std::string& file) const { return h.countSounds("playEffect", file); }

    test::GameHarness h;
    engine::Layer* screen = nullptr;
};

} // namespace game::testing
