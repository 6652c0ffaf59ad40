// Draw calls: consecutive quads that share texture, blend and program go out together.

#include "GLTestFixture.h"

#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardShaders.h"

#include <GLES2/gl2.h>

namespace engine::testing {
namespace {

class BatchingTest : public GLTest {};

// Sprites given by a pattern: one letter a sprite, the letter picking its picture/blend/program.
struct BatchCase {
    const char* name;
    // a and b choose a picture; A is picture a with additive blending and P is picture a with its
    // own program. The expected calls are the runs of equal letters, as in aaa bbbb aa b for 4,
    // unless a run outgrows one batch.
    std::string pattern;
    size_t expectedCalls;
};

TEST_F(BatchingTest, DrawCallsFollowChangesOfTextureBlendAndProgram) {
    Ref<Texture> a = solid({255, 0, 0, 255});
    Ref<Texture> b = solid({0, 255, 0, 255});
    Ref<ShaderProgram> program = ShaderProgram::createWithSources(shaders::kVertex, shaders::kTexturedFragment);
    std::string alternating;
    for (int i = 0; i < 500; ++i) alternating += "ab";

    const BatchCase cases[] = {
        {"1,000 sprites of one picture", std::string(1000, 'a'), 1},
        {"alternating two pictures", alternating, 1000},
        {"runs of pictures", "aaabbbbaab", 4},
        {"a blend change splits a run", "aaaAaaa", 3},
        {"a program change splits a run", "aaPPaa", 3},
        {"more quads than one index buffer holds", std::string(GLRenderer::kMaxQuadsPerBatch + 10, 'a'), 2},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> root = Node::create();
        // Column and row repeat together only after 1800 sprites, the first common multiple of 600
        // and 900. Whole-number division then shifts the next round by a quarter pixel, so sprite
        // 1800 stands at (0.25, 0) and not on sprite 0.
        for (size_t i = 0; i < c.pattern.size(); ++i) {
            char k = c.pattern[i];
            // No two in one place: an opaque sprite wholly over another would leave it out.
            Ref<Sprite> s = spriteAt(k == 'b' ? b.get() : a.get(), float(i % 600) + float(i / 1800) * 0.25f,
                                     float(i % 900));
            if (k == 'A') s->setBlendFunc(BlendFunc::additive());
            if (k == 'P') s->setShaderProgram(program);
            root->addChild(s.get());
        }
        drawFrame(*root);
        FrameStats stats = renderer().stats();
        EXPECT_EQ(stats.drawCalls, c.expectedCalls);
        // Guards the call count: sprites left out as hidden could lower it or join runs without
        // any batching.
        EXPECT_EQ(stats.quads, c.pattern.size());
    }
}

TEST_F(BatchingTest, TrianglesBatchApartFromQuadsAndCountAsTriangles) {
    Vertex tri[6];
    for (Vertex& v : tri) v.color = {255, 255, 255, 255};
    tri[1].x = 10; tri[2].y = 10; tri[3].x = 20; tri[4].x = 30; tri[5].x = 20; tri[5].y = 10;
    Ref<Texture> a = solid({255, 0, 0, 255});
    QuadVertices quad = spriteAt(a, 50, 50)->makeQuad(AffineTransform::identity());
    renderer().beginFrame(Size(kWidth, kHeight), {0, 0, 0, 255});
    // The same state twice in a row makes one call. The quad needs a second, and the last
    // triangles a third, because joining them to the first batch would draw them before the quad.
    // Vertices 3 + 3 + 6 make 4 triangles.
    renderer().drawTriangles(DrawState{}, tri, 3);
    renderer().drawTriangles(DrawState{}, tri + 3, 3);
    renderer().drawQuads(DrawState{a.get(), BlendFunc::premultiplied(), nullptr}, &quad, 1);
    renderer().drawTriangles(DrawState{}, tri, 6);
    renderer().endFrame();
    FrameStats stats = renderer().stats();
    EXPECT_EQ(stats.drawCalls, 3u);
    EXPECT_EQ(stats.triangles, 4u);
    EXPECT_EQ(stats.quads, 1u);
}

TEST_F(BatchingTest, TexturesUploadOnFirstDrawAndCountWhileResident) {
    // A baseline, as other textures may already be resident.
    size_t before = renderer().stats().textureBytes;
    Ref<Texture> picture = solid({1, 2, 3, 255}, 16, 8);
    EXPECT_EQ(picture->gpuHandle(), 0u);
    EXPECT_FALSE(picture->pixels().empty());
    Ref<Node> root = Node::create();
    root->addChild(spriteAt(picture, 0, 0).get());
    drawFrame(*root);
    EXPECT_NE(picture->gpuHandle(), 0u);
    EXPECT_TRUE(picture->pixels().empty()) << "the CPU copy goes once the GPU has the picture";
    // 16 by 8 pixels at 4 bytes each, 512 bytes.
    EXPECT_EQ(renderer().stats().textureBytes, before + 16 * 8 * 4);
    root->removeAllChildren();
    // The sprite refers to the picture too, so it must be gone before the local Ref is dropped;
    // only the last reference frees the GPU bytes.
    engine().drainReleases();
    picture = nullptr;
    EXPECT_EQ(renderer().stats().textureBytes, before);
}

TEST_F(BatchingTest, PictureTooLargeForTheGpuDrawsNothingAndWarnsOnce) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // One texel wider than the GPU allows, and a single row high to keep the memory small.
    Ref<Texture> huge = solid({255, 0, 0, 255}, maxSize + 1, 1);
    Ref<Node> root = Node::create();
    Ref<Sprite> s = spriteAt(huge, 0, 0);
    // The order matters: setScale sets both axes and setScaleY then replaces the vertical one.
    // With a limit of 4096 the sprite would be about 4 wide and 8 high and cover the pixel read
    // below, so black there means it was not drawn.
    s->setScale(0.001f);
    s->setScaleY(8);
    root->addChild(s.get());
    int warnings = warningCount();
    setLogQuiet(true);
    drawFrame(*root);
    // The second frame meets the same picture again and must not add a warning.
    drawFrame(*root);
    setLogQuiet(false);
    EXPECT_EQ(warningCount(), warnings + 1);
    EXPECT_EQ(renderer().stats().drawCalls, 0u);
    EXPECT_TRUE(colorNear(renderer().captureFrame().pixelFromBottom(0, 0), {0, 0, 0, 255}));
}

TEST_F(BatchingTest, FilteringIsChosenPerTexture) {
    // Two texels, black and white, stretched over 64 pixels: nearest gives a hard edge, linear a ramp.
    const uint8_t texels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    for (Texture::Filter filter : {Texture::Filter::Nearest, Texture::Filter::Linear}) {
        Ref<Texture> t = Texture::createFromStraightRgba("ramp", 2, 1, texels);
        t->setFilter(filter);
        Ref<Sprite> s = spriteAt(t, 0, 0);
        s->setScaleX(32);
        s->setScaleY(4);
        Ref<Node> root = Node::create();
        root->addChild(s.get());
        drawFrame(*root);
        Image frame = renderer().captureFrame();
        // The texel centres lie at 16 and 48, so linear gives (24.5 - 16) / 32 · 255, about 68.
        // With nearest the black texel reaches to 32, so pixel 24 is still 0.
        uint8_t quarter = frame.pixelFromBottom(24, 1).r;
        if (filter == Texture::Filter::Nearest) EXPECT_EQ(quarter, 0);
        else EXPECT_NEAR(quarter, 68, 4); // pixel centre 24.5 of 64 lies 0.27 of the way between the texel centres
    }
}

} // namespace
} // namespace engine::testing
