/*
 * Gathers a program's sources and float uniforms without touching the GPU; the handle stored later
 * through setGpuHandle decides whether destruction has anything to release.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/StandardShaders.h"

namespace engine {

Ref<ShaderProgram> ShaderProgram::createWithFragmentFile(const std::string& resourcePath) {
    std::optional<std::string> source = Engine::current().files().readResourceText(resourcePath);
    if (!source || source->empty()) {
        logWarning("fragment shader " + resourcePath + " is missing or empty");
        return nullptr;
    }
    Ref<ShaderProgram> program = createWithSources(shaders::kVertex, *source);
    program->name_ = resourcePath;
    return program;
}

Ref<ShaderProgram> ShaderProgram::createWithSources(const std::string& vertexSource,
                                                    const std::string& fragmentSource) {
    // Nothing is compiled here, so bad GLSL still gives a non-null program.
    return Ref<ShaderProgram>(new ShaderProgram(vertexSource, fragmentSource));
}

void ShaderProgram::setUniformFloat(const std::string& name, float value) { floats_[name] = value; }

float ShaderProgram::uniformFloat(const std::string& name) const {
    auto it = floats_.find(name);
    // Looked up with find, as operator[] would add the unset name to what floatUniforms() hands
    // out.
    return it == floats_.end() ? 0.0f : it->second;
}

ShaderProgram::~ShaderProgram() {
    if (gpuHandle_ != 0) {
        // The last reference may go after the engine has; then nothing is released here.
        if (Engine* e = Engine::currentOrNull()) e->renderer().releaseProgram(*this);
    }
}

} // namespace engine
