#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A GLSL ES program. Attribute locations are fixed: position 0, colour 1, texture coordinate 2
// (a_position, a_color, a_texCoord; see StandardShaders.h). Float uniforms are kept by name and sent
// every time the renderer draws with the program, so they can be set any time, even before a GL
// context exists. The renderer compiles on first use; a program that does not compile logs once and
// draws with the standard program instead.
class ShaderProgram : public RefCounted {
public:
    // The engine's standard vertex shader with a fragment shader from a resource file; null (and a
    // log line) when the file is missing or empty.
    static Ref<ShaderProgram> createWithFragmentFile(const std::string& resourcePath);
    static Ref<ShaderProgram> createWithSources(const std::string& vertexSource,
                                                const std::string& fragmentSource);

    void setUniformFloat(const std::string& name, float value);
    float uniformFloat(const std::string& name) const;
    const std::unordered_map<std::string, float>& floatUniforms() const { return floats_; }

    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }

    // For log lines: the resource path, or "" for programs made from sources.
    const std::string& name() const { return name_; }

    // The renderer's program object (0 until first drawn with).
    uint32_t gpuHandle() const { return gpuHandle_; }
    void setGpuHandle(uint32_t h) { gpuHandle_ = h; }

    ~ShaderProgram() override;

private:
    ShaderProgram(std::string vertex, std::string fragment)
        : vertex_(std::move(vertex)), fragment_(std::move(fragment)) {}

    std::string vertex_;
    std::string fragment_;
    std::string name_;
    std::unordered_map<std::string, float> floats_;
    uint32_t gpuHandle_ = 0;
};

} // namespace engine
