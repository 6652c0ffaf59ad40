#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// One linked GL program with its uniform locations looked up once by name. Attributes are bound
// before linking: a_position 0, a_color 1, a_texCoord 2. Needs a current GL context.
class GLProgram {
public:
    // Null, with the compiler's log in a warning naming `label`, when a stage does not compile or
    // the program does not link.
    static std::unique_ptr<GLProgram> build(const std::string& label, const std::string& vertexSource,
                                            const std::string& fragmentSource);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    uint32_t id() const { return id_; }
    // -1 when the program has no such (active) uniform.
    int uniformLocation(const std::string& name);
    int projectionLocation() const { return projection_; }

    // A GLSL ES fragment shader as written by hand may leave out the default float precision,
    // which ES requires; this adds it unless the source sets a precision or a #version itself.
    static std::string withDefaultPrecision(const std::string& fragmentSource);

private:
    explicit GLProgram(uint32_t id);
    uint32_t id_ = 0;
    int projection_ = -1;
    std::unordered_map<std::string, int> locations_;
};

} // namespace engine
