#pragma once

#include "engine/core/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A GLSL ES program. Attribute locations are fixed: position 0, colour 1, texture coordinate 2.
// Float uniforms are kept by name and sent when the program is next used, so they can be set any
// time, even before a GL context exists.
class ShaderProgram : public RefCounted {
public:
    // The engine's standard vertex shader with a fragment shader from a resource file; null (and a
    // log line) when the file is missing or does not compile.
    static Ref<ShaderProgram> createWithFragmentFile(const std::string& resourcePath);
    static Ref<ShaderProgram> createWithSources(const std::string& vertexSource,
                                                const std::string& fragmentSource);

    void setUniformFloat(const std::string& name, float value);
    float uniformFloat(const std::string& name) const;
    const std::unordered_map<std::string, float>& floatUniforms() const { return floats_; }

    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }

    // The renderer's program object (0 until linked), and whether uniforms changed since it looked.
    uint32_t gpuHandle() const { return gpuHandle_; }
    void setGpuHandle(uint32_t h) { gpuHandle_ = h; }

    ~ShaderProgram() override;

private:
    ShaderProgram(std::string vertex, std::string fragment)
        : vertex_(std::move(vertex)), fragment_(std::move(fragment)) {}

    std::string vertex_;
    std::string fragment_;
    std::unordered_map<std::string, float> floats_;
    uint32_t gpuHandle_ = 0;
};

} // namespace engine
