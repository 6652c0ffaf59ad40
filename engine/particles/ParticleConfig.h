#pragma once

#include "engine/core/Color4F.h"
#include "engine/core/Vec2.h"
#include "engine/render/BlendFunc.h"

#include <algorithm>

namespace engine {

// Everything that shapes a particle system's emission, as the particle-definition files state it.
// Angles are in degrees (counter-clockwise from +x), times in seconds, distances in points.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };

    static constexpr float kEndless = -1;       // duration of a system that emits until stopped
    static constexpr float kSameAsStart = -1;   // end size equal to the start size

    int maxParticles = 0;
    float duration = kEndless;
    float emissionRate = 0; // particles a second; 0 derives it as maxParticles / lifespan
    Mode mode = Mode::Gravity;

    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    Vec2 sourcePositionVariance;

    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0}, endColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;
    float endSize = kSameAsStart, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0; // rotation of the particle's picture, degrees clockwise
    float endSpin = 0, endSpinVariance = 0;

    // Gravity mode: particles fly from their birth point and are pushed around.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius mode: particles circle their birth point while the radius goes from start to end.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // As the file gives it (GL enum values); the system adapts it to premultiplied pictures.
    BlendFunc blend = BlendFunc::premultiplied();
    // The picture is drawn upside down (files whose tool stores it so).
    bool textureFlippedY = false;

    // Particles a second, never more than a frame's worth of a full system at 60 frames a second.
    float effectiveEmissionRate() const {
        const float most = float(maxParticles) * 60;
        if (emissionRate > 0) return std::min(emissionRate, most);
        return lifespan > 0 ? std::min(float(maxParticles) / lifespan, most) : 0;
    }
};

} // namespace engine
