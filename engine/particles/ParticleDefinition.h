#pragma once

#include "engine/core/Ref.h"
#include "engine/files/Value.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"

#include <optional>
#include <string>

namespace engine {

// A particle-definition property list read into a config and its picture: the dictionary format
// that phone particle tools write (maxParticles, angle, startColorRed, textureFileName, ...).
// The picture is the file named by textureFileName, looked up beside the definition first and then
// from the resource root, else the picture embedded as textureImageData (base64 of gzip of a PNG or
// TIFF), which is then kept in the texture cache under that name.
struct ParticleDefinition {
    ParticleConfig config;
    Ref<Texture> texture;

    // Nothing, after one log line, when the file is missing, unreadable, not a dictionary or
    // without a usable picture.
    static std::optional<ParticleDefinition> loadFromFile(const std::string& resourcePath);
    // The same from a dictionary already read; `resourcePath` names the file, for its folder and for
    // the log line.
    static std::optional<ParticleDefinition> fromDictionary(const ValueMap& dictionary, const std::string& resourcePath);
    // The numbers alone, without looking for a picture. Counts, lifetimes and sizes beyond sane
    // limits are capped, numbers that are not finite read as absent, and blend factors GL does not
    // know give the normal blend, each with one log line naming `source`.
    static ParticleConfig configFromDictionary(const ValueMap& dictionary,
                                               const std::string& source = "a particle definition");
};

} // namespace engine
