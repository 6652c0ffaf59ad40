// Particle-definition files: the numbers, the picture embedded as base64 of gzip, and a system run
// for a few frames from what was read.

#include "fuzz/FuzzEngine.h"

#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = fuzz::quietEngine();
    std::optional<engine::Value> root = engine::FileUtils::parsePropertyList(fuzz::bytesOf(data, size));
    if (!root || root->type() != engine::Value::Type::Map) return 0;
    std::optional<engine::ParticleDefinition> definition =
        engine::ParticleDefinition::fromDictionary(root->asMap(), "Effects/fuzz.plist");
    if (definition) {
        engine::Ref<engine::ParticleSystem> system =
            engine::ParticleSystem::createWithConfig(definition->config, definition->texture.get());
        for (int frame = 0; frame < 8; ++frame) system->update(1.0f / 60);
    }
    engine.textureCache().removeAllTextures();
    return 0;
}
