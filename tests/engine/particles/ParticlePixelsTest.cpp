// A particle system drawn into a real render target: its picture, tinted by the particle colour and
// blended with the file's factors made premultiplied.

#include "tests/engine/drawnode/GLDrawingTest.h"
#include "tests/engine/particles/ParticleFixtures.h"

#include "engine/particles/ParticleSystem.h"

namespace engine::testing {
namespace {

class ParticlePixels : public GLDrawingTest {};

TEST_F(ParticlePixels, EmbeddedPictureDrawsAsSquaresOfTheParticleColourAndSize) {
    ParticlePlist p = ParticlePlist::still(60, 60); // one particle a second
    p.numbers["startParticleSize"] = 8;
    p.numbers["startColorGreen"] = 0.5; // colour (1, 0.5, 1) at alpha 0.5, added to the canvas
    p.numbers["finishColorGreen"] = 0.5;
    p.numbers["startColorAlpha"] = 0.5;
    p.numbers["finishColorAlpha"] = 0.5;
    p.strings["textureFileName"] = "dot.png";
    p.strings["textureImageData"] = base64(gzip(makePng(4, 4, 255, 255, 255, 255)));
    t().writeResource("fx/dot.plist", p.xml());

    Scene* scene = t().runScene();
    Ref<ParticleSystem> system = ParticleSystem::create("fx/dot.plist");
    ASSERT_NE(system->texture(), nullptr);
    system->setPosition(20, 30);
    scene->addChild(system.get());
    t().seconds(1.1f);
    ASSERT_EQ(system->particleCount(), 1u);

    Ref<RenderTexture> canvas = RenderTexture::create(64, 64);
    canvas->beginWithClear(0, 0, 0, 1);
    canvas->drawNode(*system);
    canvas->end();
    Image image = canvas->readPixels();
    // (SRC_ALPHA, ONE) on straight colour is (ONE, ONE) on premultiplied: adds (0.5, 0.25, 0.5).
    const Color4B lit{128, 64, 128, 255};
    EXPECT_TRUE(colorNear(image.pixelFromBottom(16, 26), lit));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(23, 33), lit));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(15, 30), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(20, 34), {0, 0, 0, 255}));
}

} // namespace
} // namespace engine::testing
