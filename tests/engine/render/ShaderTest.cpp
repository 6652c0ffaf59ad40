// Programs: the standard ones, a fragment shader from a resource file with a float uniform set per
// frame, and the fall-back when a shader does not compile.

#include "GLTestFixture.h"

#include "engine/render/ShaderProgram.h"

#include <iterator>

namespace engine::testing {
namespace {

class ShaderTest : public GLTest {
protected:
    // Draws a 4x4 opaque white picture at (10, 10) with `program`; the pixel at its centre.
    Color4B drawWith(ShaderProgram* program) {
        Ref<Sprite> s = spriteAt(white_, 10, 10);
        s->setShaderProgram(program);
        Ref<Node> root = Node::create();
        root->addChild(s.get());
        drawFrame(*root);
        return renderer().captureFrame().pixelFromBottom(12, 12);
    }
    Ref<Texture> white_ = solid({255, 255, 255, 255});
};

// Written as a game's shader would be: no precision line, the engine's varyings and sampler.
const char* kTimeShader = R"(varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_time;
void main() {
    vec4 picture = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    gl_FragColor = vec4(picture.r * u_time, picture.g * (1.0 - u_time), 0.0, picture.a);
}
)";

TEST_F(ShaderTest, FragmentFileWithAFloatUniformSetEachFrame) {
    writeResource("grass.fsh", kTimeShader);
    Ref<ShaderProgram> program = ShaderProgram::createWithFragmentFile("grass.fsh");
    ASSERT_TRUE(program);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(t);
        program->setUniformFloat("u_time", t);
        uint8_t v = uint8_t(t * 255 + 0.5f);
        EXPECT_TRUE(colorNear(drawWith(program), {v, uint8_t(255 - v), 0, 255}));
    }
}

TEST_F(ShaderTest, ShaderThatDoesNotCompileFallsBackToTheStandardProgram) {
    writeResource("broken.fsh", "void main() { gl_FragColor = nonsense; }\n");
    Ref<ShaderProgram> program = ShaderProgram::createWithFragmentFile("broken.fsh");
    ASSERT_TRUE(program);
    int warnings = warningCount();
    setLogQuiet(true);
    Color4B shown = drawWith(program);
    setLogQuiet(false);
    EXPECT_GT(warningCount(), warnings);
    EXPECT_TRUE(colorNear(shown, {255, 255, 255, 255}));
    // Logged once: later frames reuse the fall-back quietly.
    warnings = warningCount();
    drawWith(program);
    EXPECT_EQ(warningCount(), warnings);
}

// The game's own grass shader, as the content tree has it, builds against the standard vertex shader.
TEST_F(ShaderTest, GameGrassShaderBuildsAndDraws) {
    std::ifstream in(std::string(CORAL_SOURCE_DIR) + "/resources/MainMenuScene/CSEGrass.fsh");
    if (!in) GTEST_SKIP() << "the grass shader is not in this tree";
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writeResource("grass.fsh", source);
    Ref<ShaderProgram> program = ShaderProgram::createWithFragmentFile("grass.fsh");
    ASSERT_TRUE(program);
    program->setUniformFloat("u_time", 12.5f);
    int warnings = warningCount();
    Color4B shown = drawWith(program);
    EXPECT_EQ(warningCount(), warnings) << "the grass shader must compile and link";
    EXPECT_GT(shown.a, 0);
}

TEST_F(ShaderTest, MissingFragmentFileGivesNoProgram) {
    setLogQuiet(true);
    EXPECT_FALSE(ShaderProgram::createWithFragmentFile("absent.fsh"));
    setLogQuiet(false);
}

TEST_F(ShaderTest, StandardProgramsDrawPicturesTintedAndPlainColour) {
    Ref<Sprite> tinted = spriteAt(solid({255, 255, 255, 255}), 10, 10);
    tinted->setColor({255, 128, 0});
    Vertex tri[3];
    for (Vertex& v : tri) v.color = {0, 0, 200, 200};
    tri[0].x = 100; tri[0].y = 100;
    tri[1].x = 140; tri[1].y = 100;
    tri[2].x = 100; tri[2].y = 140;
    renderer().beginFrame(Size(kWidth, kHeight), {0, 0, 0, 255});
    tinted->visit(renderer(), AffineTransform::identity());
    renderer().drawTriangles(DrawState{}, tri, 3);
    renderer().endFrame();
    Image frame = renderer().captureFrame();
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(12, 12), {255, 128, 0, 255}));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(105, 105), {0, 0, 200, 255}));
}

} // namespace
} // namespace engine::testing
