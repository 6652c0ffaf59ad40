// The title screen's sea grass, swaying in the current. The engine's standard vertex shader hands
// over the picture's coordinate (v_texCoord, v = 0 on the top row) and the premultiplied vertex
// colour (v_fragmentColor); u_time is the seconds the grass has swayed this run.
//
// Each column of the picture is shifted sideways by two slow waves, and more the higher it is
// above the bottom edge (the roots stay put, the tips swing most). Samples that fall outside the
// picture give nothing, so the edges never smear. The waves are parabolic arcs, not sines: a
// swing as smooth, never more than 0.06 off a sine, for a few multiplications a pixel where a
// software rasteriser's sine costs a long polynomial.
precision mediump float;

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_time;

const float kSway = 0.018;   // widest swing of a tip, as a share of the picture's width
const float kRipple = 0.006; // the quicker, smaller wave on top
const float kTurn = 0.15915494; // 1 / 2π: a phase in radians as turns

// A sine-shaped wave of the phase (radians): two parabolic arcs a turn, peaks of ±1.
float wave(float phase) {
    float x = fract(phase * kTurn + 0.5) * 2.0 - 1.0; // -1..1 over a turn, 0 where the sine is 0
    return 4.0 * x * (1.0 - abs(x));
}

void main() {
    float height = 1.0 - v_texCoord.y;
    float bend = height * height;
    float sway = wave(u_time * 1.3 + v_texCoord.x * 6.0) * kSway
               + wave(u_time * 2.9 + v_texCoord.x * 17.0 + height * 3.0) * kRipple;
    vec2 uv = vec2(v_texCoord.x + sway * bend, v_texCoord.y);
    float inside = step(0.0, uv.x) * step(uv.x, 1.0);
    gl_FragColor = texture2D(u_texture, uv) * v_fragmentColor * inside;
}
