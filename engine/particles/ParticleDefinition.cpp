/*
 * Reads a particle property list into a config and a texture. loadFromFile checks the path, reads
 * and parses the bytes, then hands the dictionary to fromDictionary, which looks for the picture
 * first and builds the config only when it has one. configFromDictionary copies the keys, then
 * caps large values and replaces unknown blend factors, gathering the affected keys so that each
 * kind of correction makes one warning.
 */
#include "engine/particles/ParticleDefinition.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/EmbeddedTexture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine {
namespace {

// Limits far above any real effect: a file asking for more would take the memory or the frame.
constexpr int kMostParticles = 5000;
constexpr float kLongestLife = 60;      // seconds, lifespan and its variance each
constexpr float kLargestSize = 2048;    // points, sizes and their variances each

// A number that is not finite reads as absent, so no NaN reaches the particles.
float finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The fallback serves both an absent key and a value that is not finite, so a NaN duration gives
// kEndless rather than 0.
float number(const ValueMap& d, const std::string& key, float fallback = 0) {
    auto it = d.find(key);
    return it == d.end() ? fallback : finite(it->second.asFloat(), fallback);
}

// Tools disagree on a few names; the first present key wins.
float number(const ValueMap& d, std::initializer_list<const char*> keys) {
    // The first key present decides even when its value is not finite: the result is then 0 and
    // the later names are not tried.
    for (const char* key : keys)
        if (auto it = d.find(key); it != d.end()) return finite(it->second.asFloat(), 0);
    return 0;
}

// Brings `value` within [-limit, limit] and notes the key when it had to.
template <typename T>
void cap(T& value, T limit, const char* key, std::vector<std::string>& capped) {
    // The limit works on both sides, so a lifespan of 90 becomes 60 and one of -90 becomes -60. A
    // NaN would pass through std::clamp unchanged, which is why floats must have gone through
    // finite() before they get here.
    if (value <= limit && value >= -limit) return;
    value = std::clamp(value, -limit, limit);
    capped.emplace_back(key);
}

// A factor GL accepts on that side, else the default with the reason noted.
void checkFactor(uint32_t& factor, bool source, uint32_t fallback, const char* key, std::vector<std::string>& bad) {
    if (source ? BlendFunc::isSourceFactor(factor) : BlendFunc::isDestinationFactor(factor)) return;
    bad.push_back(std::string(key) + " " + std::to_string(factor));
    factor = fallback;
}

// The prefix "startColor" reads startColorRed, startColorGreen and so on. A missing channel is 0,
// so a colour without an Alpha key is fully transparent.
Color4F color(const ValueMap& d, const std::string& prefix) {
    return {number(d, prefix + "Red"), number(d, prefix + "Green"), number(d, prefix + "Blue"),
            number(d, prefix + "Alpha")};
}

std::string folderOf(const std::string& path) {
    // The slash stays in the result so that a name can be appended directly: "fx/fire.plist" gives
    // "fx/", and a bare "fire.plist" gives an empty folder.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The picture named in the file, from a file or from the embedded data; null with the reason.
Ref<Texture> findTexture(const ValueMap& d, const std::string& definitionPath, std::string& error) {
    Engine& engine = Engine::current();
    TextureCache& cache = engine.textureCache();
    const std::string name = valueString(d, "textureFileName");
    const std::string folder = folderOf(definitionPath);

    std::vector<std::string> candidates;
    if (!name.empty()) {
        // For "spark.png" named in "fx/fire.plist" the order is "fx/spark.png", then "spark.png".
        // With no folder the two would be the same path, so only one is added.
        if (!folder.empty()) candidates.push_back(folder + name);
        candidates.push_back(name);
    }
    for (const std::string& path : candidates) {
        // A refused path is only skipped: the next candidate, and after it the embedded data, can
        // still supply the picture.
        if (!FileUtils::isAcceptableResourcePath(path)) continue;
        if (Texture* t = cache.textureForKey(path)) return t;
        if (engine.files().resourceExists(path))
            if (Texture* t = cache.addImage(path)) return t;
    }

    const std::string data = valueString(d, "textureImageData");
    if (data.empty()) {
        // candidates.front() exists here because a name that is not empty always adds at least one
        // candidate.
        error = name.empty() ? "it names no picture" : "its picture " + candidates.front() + " is missing";
        return nullptr;
    }
    // Embedded pictures are cached under the name they would have beside the file.
    const std::string key = folder + (name.empty() ? definitionPath + ":textureImageData" : name);
    // Looking in the cache before decoding lets a second load of the same definition skip the
    // base64, inflate and image steps.
    if (Texture* t = cache.textureForKey(key)) return t;
    Ref<Texture> decoded = textureFromEmbeddedData(data, key, error);
    // Only a decoded picture is cached. After a failure `error` holds the reason and the next load
    // tries again.
    if (decoded) cache.addTexture(key, decoded);
    return decoded;
}

} // namespace

ParticleConfig ParticleDefinition::configFromDictionary(const ValueMap& d, const std::string& source) {
    ParticleConfig c;
    // A negative count becomes 0, which makes effectiveEmissionRate 0, so the system emits
    // nothing. No key sets emissionRate here, so the rate is derived: 250 particles living 5
    // seconds give 50 a second.
    c.maxParticles = std::max(0, valueInt(d, "maxParticles"));
    c.duration = number(d, "duration", ParticleConfig::kEndless);
    // Only an emitterType of 1 selects radius mode; any other value means gravity.
    c.mode = valueInt(d, "emitterType") == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
    c.lifespan = number(d, "particleLifespan");
    c.lifespanVariance = number(d, "particleLifespanVariance");
    c.angle = number(d, "angle");
    c.angleVariance = number(d, "angleVariance");
    c.sourcePositionVariance = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};

    c.startColor = color(d, "startColor");
    c.startColorVariance = color(d, "startColorVariance");
    c.endColor = color(d, "finishColor");
    c.endColorVariance = color(d, "finishColorVariance");
    c.startSize = number(d, "startParticleSize");
    c.startSizeVariance = number(d, "startParticleSizeVariance");
    // An absent key leaves kSameAsStart, which emitOne compares exactly. Its value, -1, lies
    // within the size limits, so the capping below does not disturb it.
    c.endSize = number(d, "finishParticleSize", ParticleConfig::kSameAsStart);
    c.endSizeVariance = number(d, "finishParticleSizeVariance");
    c.startSpin = number(d, "rotationStart");
    c.startSpinVariance = number(d, "rotationStartVariance");
    c.endSpin = number(d, "rotationEnd");
    c.endSpinVariance = number(d, "rotationEndVariance");

    c.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    c.speed = number(d, "speed");
    c.speedVariance = number(d, "speedVariance");
    c.radialAcceleration = number(d, "radialAcceleration");
    c.radialAccelerationVariance = number(d, {"radialAccelVariance", "radialAccelerationVariance"});
    c.tangentialAcceleration = number(d, "tangentialAcceleration");
    c.tangentialAccelerationVariance = number(d, {"tangentialAccelVariance", "tangentialAccelerationVariance"});

    // The file's maxRadius is where a particle starts and minRadius where it ends, so in radius
    // mode it travels from the first to the second.
    c.startRadius = number(d, "maxRadius");
    c.startRadiusVariance = number(d, "maxRadiusVariance");
    c.endRadius = number(d, "minRadius");
    c.endRadiusVariance = number(d, "minRadiusVariance");
    c.rotatePerSecond = number(d, "rotatePerSecond");
    c.rotatePerSecondVariance = number(d, "rotatePerSecondVariance");

    // Testing for the key first keeps the config's default factor when the file gives none.
    if (d.count("blendFuncSource")) c.blend.src = uint32_t(valueInt(d, "blendFuncSource"));
    if (d.count("blendFuncDestination")) c.blend.dst = uint32_t(valueInt(d, "blendFuncDestination"));
    c.textureFlippedY = valueInt(d, "yCoordFlipped") == -1;

    std::vector<std::string> capped;
    cap(c.maxParticles, kMostParticles, "maxParticles", capped);
    cap(c.lifespan, kLongestLife, "particleLifespan", capped);
    cap(c.lifespanVariance, kLongestLife, "particleLifespanVariance", capped);
    cap(c.startSize, kLargestSize, "startParticleSize", capped);
    cap(c.startSizeVariance, kLargestSize, "startParticleSizeVariance", capped);
    cap(c.endSize, kLargestSize, "finishParticleSize", capped);
    cap(c.endSizeVariance, kLargestSize, "finishParticleSizeVariance", capped);
    if (!capped.empty()) {
        std::string names;
        for (const std::string& key : capped) names += (names.empty() ? "" : ", ") + key;
        logWarning(source + ": " + names + " brought within limits (at most " + std::to_string(kMostParticles) +
                   " particles, " + std::to_string(int(kLongestLife)) + " s of life, " +
                   std::to_string(int(kLargestSize)) + " points of size)");
    }
    std::vector<std::string> badFactors;
    const BlendFunc normal;
    // Each side is checked and replaced on its own, so a valid source factor survives a bad
    // destination factor.
    checkFactor(c.blend.src, true, normal.src, "blendFuncSource", badFactors);
    checkFactor(c.blend.dst, false, normal.dst, "blendFuncDestination", badFactors);
    if (!badFactors.empty()) {
        std::string names;
        for (const std::string& what : badFactors) names += (names.empty() ? "" : ", ") + what;
        logWarning(source + ": " + names + " is no blend factor; the normal blend is used");
    }
    return c;
}

std::optional<ParticleDefinition> ParticleDefinition::fromDictionary(const ValueMap& d, const std::string& path) {
    std::string error;
    // The picture is sought before the numbers are read, so a definition without one logs just
    // this warning and none about capped values or blend factors.
    Ref<Texture> texture = findTexture(d, path, error);
    if (!texture) {
        logWarning("particle file " + path + " shows nothing: " + error);
        return std::nullopt;
    }
    return ParticleDefinition{configFromDictionary(d, "particle file " + path), std::move(texture)};
}

std::optional<ParticleDefinition> ParticleDefinition::loadFromFile(const std::string& path) {
    if (!FileUtils::isAcceptableResourcePath(path)) {
        logWarning("particle file path refused: " + path);
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = Engine::current().files().readResource(path);
    if (!bytes) {
        logWarning("particle file missing: " + path);
        return std::nullopt;
    }
    std::optional<Value> root = FileUtils::parsePropertyList(*bytes);
    // The test for an empty result must come first, since root->type() needs a parsed value.
    if (!root || root->type() != Value::Type::Map) {
        logWarning("particle file " + path + " is not a readable dictionary");
        return std::nullopt;
    }
    return fromDictionary(root->asMap(), path);
}

} // namespace engine
