#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace game {

// Maps the 640 by 960 design canvas onto the window with one factor per axis: sx = W / 640,
// sy = H / 960, read from the window at every call so a resize is followed at once.
class MultiRes {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 960;

    static float getMultiResX(float x);
    static float getMultiResY(float y);
    static engine::Vec2 getMultiRes(engine::Vec2 p);
    static engine::Vec2 getMultiResStretch(float x, float y);
    static float getMultiResAvg(float v);
    static float getMultiResMin(float v);
    static float getMultiResMax(float v);

    // Node scaling, applied once right after a node is made; each multiplies the scale it finds.
    static void doMultiResStretch(engine::Node* node);
    static void doMultiResAverage(engine::Node* node);
    static void doMultiResMax(engine::Node* node);
    static void doMultiResMin(engine::Node* node);

private:
    static float factorX();
    static float factorY();
};

} // namespace game
