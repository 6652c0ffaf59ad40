#pragma once

namespace engine::shaders {

// The engine's standard GLSL ES 1.00 programs. Attributes: a_position (location 0, points of the
// current target), a_color (1, premultiplied, normalised bytes), a_texCoord (2). The vertex shader
// passes v_fragmentColor and v_texCoord on; the picture is sampled through u_texture (unit 0).
// u_projection maps the target's points to clip space.

inline constexpr const char* kVertex = R"(attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Textured, coloured quads: the picture times the vertex colour (both premultiplied).
inline constexpr const char* kTexturedFragment = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
}
)";

// Plain colour: dots, shapes and anything drawn without a picture.
inline constexpr const char* kColorFragment = R"(precision mediump float;
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

} // namespace engine::shaders
