#pragma once

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

// A particle emitter drawn as one batch of textured quads. It is placed by its node position; its
// emission source (setSourcePosition) is relative to that position, and moving the source changes
// where new particles are born, never the ones already flying. Randomness comes from the engine's
// uniform stream, so a seeded run replays exactly. It runs while it is in the running scene.
class ParticleSystem : public Node {
public:
    // Where live particles stay when the system moves: Free keeps them where they were born in the
    // world, Relative where they were born in the system's parent, Grouped moves them with the system.
    enum class PositionType { Free, Relative, Grouped };

    // From a particle-definition file. Never null: a missing or malformed file gives a system that
    // emits nothing (and one log line).
    static Ref<ParticleSystem> create(const std::string& definitionPath);
    static Ref<ParticleSystem> createWithConfig(const ParticleConfig& config, Texture* texture);

    const char* typeName() const override { return "ParticleSystem"; }
    // The definition file it came from ("" for one built in code).
    const std::string& definitionPath() const { return path_; }
    const ParticleConfig& config() const { return config_; }
    Texture* texture() const { return texture_.get(); }

    Vec2 sourcePosition() const { return source_; }
    void setSourcePosition(Vec2 p) { source_ = p; }
    PositionType positionType() const { return positionType_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    // The blend used to draw. The file's factors are adapted to premultiplied colours: a source
    // factor of SRC_ALPHA becomes ONE, since colour and picture already carry their alpha.
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    static BlendFunc premultipliedBlendFor(BlendFunc fileBlend);

    // Stops emitting; live particles run out their lives.
    void stopSystem();
    // Starts over: no particles, emitting from the beginning of the duration.
    void resetSystem();
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    // When finished, the system removes itself from its parent.
    bool autoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A live particle's centre in world points, as it would be drawn now.
    Vec2 particleWorldPosition(const Particle& p) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem(const ParticleConfig& config, Texture* texture, std::string path);

private:
    void emitOne();
    void advance(Particle& p, float dt) const;
    Vec2 systemAnchor() const;
    // World displacement of a particle born where the system stood at `systemAtBirth`.
    Vec2 worldShift(Vec2 systemAtBirth, const AffineTransform& nodeToWorld) const;

    ParticleConfig config_;
    Ref<Texture> texture_;
    std::string path_;
    BlendFunc blend_;
    Vec2 source_;
    PositionType positionType_ = PositionType::Free;
    std::vector<Particle> particles_;
    std::vector<QuadVertices> quads_; // reused from frame to frame
    float elapsed_ = 0;
    float emitAccumulator_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

} // namespace engine
