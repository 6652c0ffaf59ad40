/*
 * Emits, moves and draws particles. update turns elapsed time into births through an accumulator,
 * then ages each particle, drops the dead and advances the rest; draw turns the survivors into
 * world-space quads for a single call. emitOne fixes start values and rates of change at birth, so
 * advance only has to integrate them. systemAnchor records where the system stood at a birth, and
 * worldShift later compares that record with the present place under the same position type.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/render/DrawCulling.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F varied(Color4F base, Color4F variance, Random& random) {
    // One draw a channel, in a fixed order, so runs replay.
    float r = clamp01(base.r + variance.r * random.nextSigned());
    float g = clamp01(base.g + variance.g * random.nextSigned());
    float b = clamp01(base.b + variance.b * random.nextSigned());
    float a = clamp01(base.a + variance.a * random.nextSigned());
    return {r, g, b, a};
}

} // namespace

// config_ keeps the blend as the file gave it, while blend_ holds the adapted one that draw uses.
// setBlendFunc stores its argument without this adaptation.
ParticleSystem::ParticleSystem(const ParticleConfig& config, Texture* texture, std::string path)
    : config_(config), texture_(texture), path_(std::move(path)), blend_(premultipliedBlendFor(config.blend)) {}

Ref<ParticleSystem> ParticleSystem::create(const std::string& definitionPath) {
    std::optional<ParticleDefinition> definition = ParticleDefinition::loadFromFile(definitionPath);
    // The default config has maxParticles 0, so its emission rate is 0 and update never calls
    // emitOne.
    if (!definition) return Ref<ParticleSystem>(new ParticleSystem(ParticleConfig{}, nullptr, definitionPath));
    return Ref<ParticleSystem>(new ParticleSystem(definition->config, definition->texture.get(), definitionPath));
}

Ref<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    return Ref<ParticleSystem>(new ParticleSystem(config, texture, {}));
}

BlendFunc ParticleSystem::premultipliedBlendFor(BlendFunc b) {
    if (b.src == blend::SRC_ALPHA) b.src = blend::ONE;
    return b;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitAccumulator_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitAccumulator_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    // Leaving clears no particles, elapsed time or accumulated births, so a system that enters
    // again resumes where it stopped.
    unscheduleUpdate();
    Node::onExit();
}

// The result is in world coordinates for Free and parent coordinates for Relative. worldShift
// reads the stored anchor by the current type, so this switch and that one must agree.
Vec2 ParticleSystem::systemAnchor() const {
    switch (positionType_) {
    case PositionType::Free: return convertToWorldSpace({0, 0});
    case PositionType::Relative: return position();
    case PositionType::Grouped: break;
    }
    return {};
}

Vec2 ParticleSystem::worldShift(Vec2 systemAtBirth, const AffineTransform& m) const {
    switch (positionType_) {
    // A particle born with the system at world x 100 gets a shift of -30 once the system is at
    // 130, which cancels the move.
    case PositionType::Free: return systemAtBirth - Vec2(m.tx, m.ty);
    case PositionType::Relative: {
        Vec2 d = systemAtBirth - position();
        if (!parent()) return d;
        AffineTransform p = parent()->nodeToWorldTransform();
        // A displacement takes only the parent's linear part; adding its translation would throw
        // the particle off. Under a parent scaled by 2, a difference of (-10, 0) becomes (-20, 0).
        return {p.a * d.x + p.c * d.y, p.b * d.x + p.d * d.y};
    }
    case PositionType::Grouped: break;
    }
    return {};
}

Vec2 ParticleSystem::particleWorldPosition(const Particle& p) const {
    AffineTransform m = nodeToWorldTransform();
    return m.apply(p.origin + p.offset) + worldShift(p.systemAtBirth, m);
}

// The draws come from the engine's shared random stream, so adding, removing or reordering one
// changes the values of everything drawn after it in a replay.
void ParticleSystem::emitOne() {
    Random& random = Engine::current().random();
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * random.nextSigned());
    p.origin = source_;
    p.offset = {c.sourcePositionVariance.x * random.nextSigned(), c.sourcePositionVariance.y * random.nextSigned()};
    p.systemAtBirth = systemAnchor();
    // Rates of change over the particle's life; a particle that dies at once needs none.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    Color4F start = varied(c.startColor, c.startColorVariance, random);
    Color4F end = varied(c.endColor, c.endColorVariance, random);
    p.color = start;
    // Alpha going from 1 to 0 over 2 seconds gives -0.5 a second.
    p.colorPerSecond = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                        (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * random.nextSigned());
    // With kSameAsStart the size stays constant, endSizeVariance is ignored and no random number
    // is drawn for it.
    float endSize = c.endSize == ParticleConfig::kSameAsStart
                        ? startSize
                        : std::max(0.0f, c.endSize + c.endSizeVariance * random.nextSigned());
    p.size = startSize;
    p.sizePerSecond = (endSize - startSize) * perSecond;

    float startSpin = c.startSpin + c.startSpinVariance * random.nextSigned();
    float endSpin = c.endSpin + c.endSpinVariance * random.nextSigned();
    p.spin = startSpin;
    p.spinPerSecond = (endSpin - startSpin) * perSecond;

    float angle = (c.angle + c.angleVariance * random.nextSigned()) * kRadiansPerDegree;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVariance * random.nextSigned();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * random.nextSigned();
        p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * random.nextSigned();
    } else {
        float startRadius = c.startRadius + c.startRadiusVariance * random.nextSigned();
        float endRadius = c.endRadius + c.endRadiusVariance * random.nextSigned();
        p.angle = angle;
        p.radius = startRadius;
        // A radius going from 100 to 0 over 4 seconds gives -25 a second.
        p.radiusPerSecond = (endRadius - startRadius) * perSecond;
        p.anglePerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * random.nextSigned()) * kRadiansPerDegree;
        // This replaces the offset made from sourcePositionVariance, so that variance has no
        // effect in radius mode, though its two draws are still taken.
        p.offset = Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        // Radial pushes away from the emission source, tangential turns around it.
        Vec2 radial;
        float distance = p.offset.length();
        // A particle exactly on the source has no direction; skipping the division keeps NaN out
        // of its velocity, and gravity still moves it.
        if (distance > 0) radial = p.offset / distance;
        // This is the radial direction turned a quarter counter-clockwise: (1, 0) gives (0, 1), so
        // a positive tangential acceleration pushes that way round.
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
        // The position step uses the velocity just updated; swapping these two lines would change
        // the flight paths.
        p.velocity += acceleration * dt;
        p.offset += p.velocity * dt;
    } else {
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.offset = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r = clamp01(p.color.r + p.colorPerSecond.r * dt);
    p.color.g = clamp01(p.color.g + p.colorPerSecond.g * dt);
    p.color.b = clamp01(p.color.b + p.colorPerSecond.b * dt);
    p.color.a = clamp01(p.color.a + p.colorPerSecond.a * dt);
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.spin += p.spinPerSecond * dt;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        const float rate = config_.effectiveEmissionRate();
        // While the system is full no time is accumulated, so freed places are not filled by a
        // burst saved up in the meantime.
        if (rate > 0 && particles_.size() < size_t(config_.maxParticles)) {
            // The fraction carries over between frames: at 50 a second, a step of 0.05 adds 2.5,
            // so two particles are born and 0.5 remains.
            emitAccumulator_ += dt * rate;
            while (particles_.size() < size_t(config_.maxParticles) && emitAccumulator_ >= 1) {
                emitOne();
                emitAccumulator_ -= 1;
            }
        }
        elapsed_ += dt;
        // The check follows emission, so the frame that crosses the end still emits. A negative
        // duration never stops the system.
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    }

    // Age everything, the newly born included; the dead are swapped out (order does not matter).
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle moves into this slot and `i` stays put, so that one is aged in the
            // same pass instead of being missed.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }

    // Removal comes last because it may release the final reference to this system; nothing may
    // touch its members afterwards.
    if (autoRemove_ && isFinished() && parent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& m) {
    if (!texture_ || particles_.empty()) return;
    unsigned opacity = displayedOpacity();
    Color3B tint = displayedColor();
    // A trimmed picture fills only its stored part of each particle's square: its edges as
    // fractions of the square's half-size, from -1 (left, bottom) to 1 (right, top). Under a blend
    // that changes the target where the picture is clear the whole square is drawn, the texture
    // coordinates reaching past the stored texels to the clear texel kept at their edge.
    const Rect& stored = texture_->storedRect();
    const float fullW = float(texture_->pixelWidth()), fullH = float(texture_->pixelHeight());
    float xLeft = -1, xRight = 1, yTop = 1, yBottom = -1;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (DrawCulling::clearSourceKeepsTarget(DrawState{texture_.get(), blend_, nullptr})) {
        // For a picture 64 wide with texels stored from 16 to 48, the edges become -0.5 and 0.5.
        // Vertically the value is subtracted from 1, because picture rows count downwards while y
        // goes up.
        xLeft = -1 + 2 * stored.minX() / fullW;
        xRight = -1 + 2 * stored.maxX() / fullW;
        yTop = 1 - 2 * stored.minY() / fullH;
        yBottom = 1 - 2 * stored.maxY() / fullH;
    } else {
        // Texture coordinates 0 to 1 span only the stored texels, so the same 64-wide picture gets
        // u from -0.5 to 1.5 across the whole square.
        u0 = -stored.minX() / stored.size.width;
        u1 = (fullW - stored.minX()) / stored.size.width;
        vTop = -stored.minY() / stored.size.height;
        vBottom = (fullH - stored.minY()) / stored.size.height;
    }
    if (config_.textureFlippedY) {
        // The picture's top row is drawn at the bottom: its stored rows land mirrored.
        std::swap(yTop, yBottom);
        // Swapping and negating mirrors the span about the centre and keeps the top above the
        // bottom: 0.5 and -1 become 1 and -0.5.
        yTop = -yTop;
        yBottom = -yBottom;
        std::swap(vTop, vBottom);
    }

    quads_.resize(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        Vec2 centre = p.origin + p.offset;
        Vec2 shift = worldShift(p.systemAtBirth, m);
        float half = p.size * 0.5f;
        // Clockwise spin: +x turns towards −y.
        float radians = -p.spin * kRadiansPerDegree;
        // Half the size is folded into the sine and cosine, so corner takes edges in the -1 to 1
        // range directly.
        float c = std::cos(radians) * half, s = std::sin(radians) * half;
        auto corner = [&](float x, float y) {
            Vec2 local = centre + Vec2(c * x - s * y, s * x + c * y);
            // The shift is already in world units, so it is added after the transform; adding it
            // before would rotate and scale it again.
            return m.apply(local) + shift;
        };
        Color4F straight{p.color.r * tint.r / 255.0f, p.color.g * tint.g / 255.0f, p.color.b * tint.b / 255.0f,
                         p.color.a * float(opacity) / 255.0f};
        // Premultiplying comes after tint and opacity, so red, green and blue are scaled by the
        // final alpha.
        Color4B colour = straight.premultipliedBytes();
        QuadVertices& q = quads_[i];
        Vec2 bl = corner(xLeft, yBottom), br = corner(xRight, yBottom), tl = corner(xLeft, yTop), tr = corner(xRight, yTop);
        q.bl = Vertex{bl.x, bl.y, colour, u0, vBottom};
        q.br = Vertex{br.x, br.y, colour, u1, vBottom};
        q.tl = Vertex{tl.x, tl.y, colour, u0, vTop};
        q.tr = Vertex{tr.x, tr.y, colour, u1, vTop};
    }
    renderer.drawQuads(DrawState{texture_.get(), blend_, nullptr}, quads_.data(), quads_.size());
}

} // namespace engine
