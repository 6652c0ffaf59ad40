/*
 * Compiles and links a vertex and a fragment source into a GL program, and looks up its uniforms
 * through a cache. When a stage or the link fails, build logs the reason, deletes the GL objects
 * made so far and returns null. On success the returned object owns the program id and deletes it
 * in its destructor. Building, first lookups and destruction all call GL, so the owning context
 * must be current.
 */
#include "engine/render/GLProgram.h"

#include "engine/core/Log.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating zero, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(size_t(length) + 1, '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

GLuint compile(GLenum stage, const std::string& source, const std::string& label) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logWarning("shader " + label + ": the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GLProgram> GLProgram::build(const std::string& label, const std::string& vertexSource,
                                            const std::string& fragmentSource) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, label);
    if (!vertex) return nullptr;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, withDefaultPrecision(fragmentSource), label);
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect only at linking, so they come before it. Fixed slots 0, 1 and 2 let one
    // vertex layout serve every program built here.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it along with the program, so this
    // is right whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logWarning("shader " + label + " does not link: " + infoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<GLProgram> p(new GLProgram(program));
    p->projection_ = glGetUniformLocation(program, "u_projection");
    GLint sampler = glGetUniformLocation(program, "u_texture");
    if (sampler >= 0) {
        // glUniform1i writes to the program in use, so this one must be current first. It stays
        // current afterwards, replacing whichever program the caller had in use.
        glUseProgram(program);
        glUniform1i(sampler, 0);
    }
    return p;
}

GLProgram::GLProgram(uint32_t id) : id_(id) {}

GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

int GLProgram::uniformLocation(const std::string& name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int location = glGetUniformLocation(id_, name.c_str());
    // A name the program lacks is cached as -1 too, so it is not asked for again; GL ignores
    // uniform writes to -1.
    locations_.emplace(name, location);
    return location;
}

std::string GLProgram::withDefaultPrecision(const std::string& source) {
    // GLSL ES fragment shaders have no default float precision. A #version directive must precede
    // other code, so a source with one is left untouched.
    if (source.find("precision") != std::string::npos || source.find("#version") != std::string::npos)
        return source;
    return "precision mediump float;\n" + source;
}

} // namespace engine
