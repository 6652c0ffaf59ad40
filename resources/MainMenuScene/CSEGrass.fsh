// The title screen's sea grass, swaying in the current. The engine's standard vertex shader hands
// over the picture's coordinate (v_texCoord, v = 0 on the top row) and the premultiplied vertex
// colour (v_fragmentColor); u_time is the seconds the grass has swayed this run.
//
// Each column of the picture is shifted sideways by two slow waves, and more the higher it is
// above the bottom edge (the roots stay put, the tips swing most). Samples that fall outside the
// picture give nothing, so the edges never smear.
precision mediump float;

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_time;

const float kSway = 0.018;   // widest swing of a tip, as a share of the picture's width
const float kRipple = 0.006; // the quicker, smaller wave on top

void main() {
    float height = 1.0 - v_texCoord.y;
    float bend = height * height;
    float wave = sin(u_time * 1.3 + v_texCoord.x * 6.0) * kSway
               + sin(u_time * 2.9 + v_texCoord.x * 17.0 + height * 3.0) * kRipple;
    vec2 uv = vec2(v_texCoord.x + wave * bend, v_texCoord.y);
    float inside = step(0.0, uv.x) * step(uv.x, 1.0);
    gl_FragColor = texture2D(u_texture, uv) * v_fragmentColor * inside;
}
