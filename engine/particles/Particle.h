#pragma once

#include "engine/core/Color4F.h"
#include "engine/core/Vec2.h"

namespace engine {

// One live particle of a ParticleSystem. Positions are in the system's own coordinates: `origin` is
// the emission source when it was born, `offset` where it has gone from there.
struct Particle {
    Vec2 origin;
    Vec2 offset;
    // Where the system stood when the particle was born (world or parent coordinates, by the
    // system's position type); the particle stays there while the system moves.
    Vec2 systemAtBirth;

    Color4F color, colorPerSecond;
    float size = 0, sizePerSecond = 0;
    float spin = 0, spinPerSecond = 0; // degrees clockwise
    float timeToLive = 0;

    // Gravity mode.
    Vec2 velocity;
    float radialAcceleration = 0, tangentialAcceleration = 0;
    // Radius mode (radians).
    float angle = 0, anglePerSecond = 0;
    float radius = 0, radiusPerSecond = 0;
};

} // namespace engine
