/*
 * Runs particle effects from their definition to the quads handed over for drawing, and checks
 * them by numbers instead of pixels. A definition is either a property list written as a resource
 * and loaded by ParticleSystem::create, or a ParticleConfig filled in by hand and given to
 * createWithConfig. The system then joins the running scene, the test steps time through the
 * DrawingTestEngine, and particle counts, world positions and captured submissions are compared
 * with values worked out from rate, lifespan and speed. Warnings are counted as the difference in
 * warningCount() around a single call, so earlier ones do not matter.
 */
#include "tests/engine/drawnode/DrawingTestEngine.h"
#include "tests/engine/particles/ParticleFixtures.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleDefinition.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine::testing {
namespace {

// Slack for float rounding only. It is far smaller than the gap between the places being told
// apart, such as (100, 100) and (150, 80).
constexpr float kClose = 1e-3f;

// The colour is straight alpha, as makePng writes it. The definition gives both a picture name and
// embedded data, so a test decides which one is used by writing a file of that name or leaving it
// out.
std::string embeddedPlist(const std::string& textureName, Color4B color) {
    ParticlePlist p = ParticlePlist::still(100, 10);
    p.strings["textureFileName"] = textureName;
    p.strings["textureImageData"] = base64(gzip(makePng(4, 4, color.r, color.g, color.b, color.a)));
    return p.xml();
}

// A still emitter with no picture file: particles appear at the source and stay put.
Ref<ParticleSystem> stillSystem(int maxParticles = 100, float lifespan = 10, float emissionRate = 0) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    // Zero, the default here, does not mean no births: tests that leave it so still expect
    // particles within half a second. A test that needs its particle at once passes 60, one for
    // each frame.
    c.emissionRate = emissionRate;
    c.startSize = 8;
    c.startColor = c.endColor = Color4F::white();
    Ref<Texture> texture = solidTexture(2, 2, {255, 255, 255, 255});
    return ParticleSystem::createWithConfig(c, texture.get());
}

TEST(ParticleFile, EmbeddedPictureLoadsIntoTheCacheAndTheSystemEmits) {
    DrawingTestEngine t;
    t.writeResource("Effects/glow.plist", embeddedPlist("spark.png", {200, 100, 50, 128}));
    Scene* scene = t.runScene();
    Ref<ParticleSystem> system = ParticleSystem::create("Effects/glow.plist");
    ASSERT_TRUE(system);
    Texture* texture = system->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 4);
    // No spark.png was written, yet the embedded picture is cached under the definition's folder
    // joined with textureFileName, the key a real file there would have.
    EXPECT_EQ(t.engine().textureCache().textureForKey("Effects/spark.png"), texture);
    // Straight (200, 100, 50, 128) arrives premultiplied.
    ASSERT_EQ(texture->pixels().size(), 64u);
    // 200·128/255 is 100.4 and 100·128/255 is 50.2, stored as 100 and 50, while alpha stays 128.
    EXPECT_EQ(texture->pixels()[0], 100);
    EXPECT_EQ(texture->pixels()[1], 50);
    EXPECT_EQ(texture->pixels()[3], 128);

    system->setPosition(320, 480);
    scene->addChild(system.get());
    t.seconds(1);
    // The slack of one allows for a birth that falls just before or just after the last frame.
    EXPECT_NEAR(double(system->particleCount()), 10, 1); // 100 particles over a 10 s life
    // One call for the whole system, with its picture and the file's blend made premultiplied.
    const auto& subs = t.capturing()->submissions;
    // Many frames pass in that second and still one entry is expected, so the list must not add up
    // over frames.
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0].state.texture, texture);
    // The file's 770 and 1 are GL's SRC_ALPHA and ONE. The source factor turns into ONE because
    // the texture's colour already carries its alpha.
    EXPECT_EQ(subs[0].state.blend, (BlendFunc{blend::ONE, blend::ONE}));
    EXPECT_EQ(subs[0].quads.size(), system->particleCount());
}

TEST(ParticleFile, PictureFileBesideTheDefinitionWinsOverEmbeddedData) {
    DrawingTestEngine t;
    // Size and colour both differ from the embedded 4 by 4 red picture, so either check below
    // tells which of the two was taken.
    auto png = makePng(2, 2, 0, 255, 0, 255);
    t.writeResource("Effects/spark.png", std::string(png.begin(), png.end()));
    t.writeResource("Effects/glow.plist", embeddedPlist("spark.png", {255, 0, 0, 255}));
    auto rootPng = makePng(3, 3, 0, 0, 255, 255);
    t.writeResource("shared.png", std::string(rootPng.begin(), rootPng.end()));
    // There is no shared.png in Effects and nothing is embedded, so the name can only be found
    // from the resource root.
    ParticlePlist fromRoot = ParticlePlist::still(10, 1);
    fromRoot.strings["textureFileName"] = "shared.png";
    t.writeResource("Effects/other.plist", fromRoot.xml());

    Ref<ParticleSystem> beside = ParticleSystem::create("Effects/glow.plist");
    ASSERT_NE(beside->texture(), nullptr);
    EXPECT_EQ(beside->texture()->path(), "Effects/spark.png");
    EXPECT_EQ(beside->texture()->pixelWidth(), 2);
    EXPECT_EQ(beside->texture()->pixels()[1], 255); // green: the file, not the embedded red

    Ref<ParticleSystem> root = ParticleSystem::create("Effects/other.plist");
    ASSERT_NE(root->texture(), nullptr);
    EXPECT_EQ(root->texture()->path(), "shared.png");
}

// One faulty definition and the label that names it in a failure message.
struct BrokenFile {
    const char* what;
    std::string contents; // empty: no file at all
};

TEST(ParticleFile, BrokenFilesGiveAnEmptySystemAndOneLogLine) {
    std::string good = embeddedPlist("spark.png", {255, 255, 255, 255});
    // The case that keeps 20 bytes still has the whole 10-byte gzip header, so decompression gets
    // started and then runs out of input.
    auto pngGzip = gzip(makePng(4, 4, 1, 2, 3, 255));
    // Builds a well-formed definition whose only trouble is its picture: nothere.png is never
    // written, and an empty argument leaves the textureImageData key out altogether.
    auto withData = [](const std::string& data) {
        ParticlePlist p = ParticlePlist::still(100, 1);
        p.strings["textureFileName"] = "nothere.png";
        if (!data.empty()) p.strings["textureImageData"] = data;
        return p.xml();
    };
    const std::vector<BrokenFile> cases = {
        {"missing file", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"root is a list", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
        {"not a property list", "particles, please"},
        {"missing picture, nothing embedded", withData("")},
        {"embedded data not base64", withData("@@@ not base64 @@@")},
        {"embedded gzip cut short", withData(base64(std::vector<uint8_t>(pngGzip.begin(), pngGzip.begin() + 20)))},
        {"embedded data not a picture", withData(base64(gzip({'n', 'o', 'p', 'e'})))},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case keeps a broken.plist written by an earlier one from being
        // found by the missing-file case.
        DrawingTestEngine t;
        if (!c.contents.empty()) t.writeResource("broken.plist", c.contents);
        Scene* scene = t.runScene();
        // Quiet mode must not stop the counting, since one warning is expected while it is on.
        setLogQuiet(true);
        int before = warningCount();
        Ref<ParticleSystem> system = ParticleSystem::create("broken.plist");
        int logged = warningCount() - before;
        setLogQuiet(false);
        // A broken file gives a real system, not null, so a caller can add it to a scene and run
        // it; it just never emits or draws.
        ASSERT_TRUE(system);
        EXPECT_EQ(logged, 1);
        scene->addChild(system.get());
        t.seconds(1);
        EXPECT_EQ(system->particleCount(), 0u);
        EXPECT_TRUE(t.capturing()->submissions.empty());
    }
}

// Premultiplied colour has been scaled by alpha once already, so a SRC_ALPHA source would scale it
// a second time and becomes ONE. The other factors in these cases come back as they went in.
TEST(ParticleBlend, FileFactorsAreAdaptedToPremultipliedColours) {
    struct Case {
        BlendFunc file, drawn;
    };
    const Case cases[] = {
        {{blend::SRC_ALPHA, blend::ONE}, {blend::ONE, blend::ONE}},
        {{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA}, {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}},
        {{blend::ONE, blend::ONE_MINUS_SRC_ALPHA}, {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}},
        {{blend::DST_COLOR, blend::ZERO}, {blend::DST_COLOR, blend::ZERO}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParticleSystem::premultipliedBlendFor(c.file), c.drawn);
}

// Numbers no real effect has are brought within limits, and factors GL does not know give the
// normal blend, each file with one log line; sane files log nothing.
TEST(ParticleFile, AbsurdNumbersAndUnknownBlendFactorsAreCappedWithOneLogLine) {
    // One dictionary, the exact number of warnings it may cause, and a check on the resulting
    // config. The count is for the whole dictionary: the case with four entries out of range still
    // expects one.
    struct Case {
        const char* what;
        ValueMap entries;
        int warnings;
        std::function<bool(const ParticleConfig&)> holds;
    };
    // Values that are not finite are treated apart from those that are merely too large: they
    // become 0 and log nothing.
    const double nan = std::nan("");
    // 0x0308 is SRC_ALPHA_SATURATE, which OpenGL ES 2 takes as a source factor but not as a
    // destination, so the number turns up both among the known factors and among the unknown ones.
    const Case cases[] = {
        {"sane", {{"maxParticles", Value(40)}, {"particleLifespan", Value(2.0)}}, 0,
         [](const ParticleConfig& c) { return c.maxParticles == 40 && c.lifespan == 2.0f; }},
        {"too many particles", {{"maxParticles", Value(2147483647)}, {"particleLifespan", Value(1.0)}}, 1,
         [](const ParticleConfig& c) { return c.maxParticles == 5000 && c.effectiveEmissionRate() <= 5000 * 60; }},
        {"endless lives and giant sizes",
         {{"particleLifespan", Value(1e30)}, {"particleLifespanVariance", Value(-1e30)},
          {"startParticleSize", Value(1e9)}, {"finishParticleSizeVariance", Value(3e38)}},
         1,
         [](const ParticleConfig& c) {
             // The limit applies to the magnitude and keeps the sign, so a variance of -1e30
             // becomes -60. 3e38 still fits a float, so it is capped as a large number and not
             // dropped as infinite.
             return c.lifespan == 60 && c.lifespanVariance == -60 && c.startSize == 2048 && c.endSizeVariance == 2048;
         }},
        {"not finite", {{"particleLifespan", Value(nan)}, {"speed", Value(HUGE_VAL)}}, 0,
         [](const ParticleConfig& c) { return c.lifespan == 0 && c.speed == 0; }},
        {"unknown factors", {{"blendFuncSource", Value(12345)}, {"blendFuncDestination", Value(0x0308)}}, 1,
         [](const ParticleConfig& c) { return c.blend == BlendFunc::premultiplied(); }},
        {"known factors", {{"blendFuncSource", Value(0x0308)}, {"blendFuncDestination", Value(0x0307)}}, 0,
         [](const ParticleConfig& c) { return c.blend == (BlendFunc{blend::SRC_ALPHA_SATURATE, blend::ONE_MINUS_DST_COLOR}); }},
        {"negative factor", {{"blendFuncSource", Value(-1)}}, 1,
         [](const ParticleConfig& c) { return c.blend.src == blend::ONE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLogQuiet(true);
        int before = warningCount();
        // Neither an engine nor a file is needed: the dictionary is passed in directly, and no
        // test.plist exists.
        ParticleConfig config = ParticleDefinition::configFromDictionary(c.entries, "test.plist");
        int logged = warningCount() - before;
        setLogQuiet(false);
        EXPECT_EQ(logged, c.warnings);
        EXPECT_TRUE(c.holds(config));
    }
}

// A capped file runs in bounded memory: 5000 particles at most, however long it runs.
TEST(ParticleFile, AHugeParticleCountRunsCapped) {
    DrawingTestEngine t;
    // The stream prints a double with six digits, so the file says 2.14748e+09, which still fits
    // an int and is cut by the cap, not by overflow.
    ParticlePlist p = ParticlePlist::still(2147483647, 1);
    p.strings["textureImageData"] = base64(gzip(makePng(2, 2, 255, 255, 255, 255)));
    p.numbers["blendFuncSource"] = 99999;
    t.writeResource("huge.plist", p.xml());
    Scene* scene = t.runScene();
    setLogQuiet(true);
    Ref<ParticleSystem> system = ParticleSystem::create("huge.plist");
    setLogQuiet(false);
    scene->addChild(system.get());
    // With lives of 1 s the capped system is full after the first second, and the next second
    // replaces the particles that die. A count above 4000 shows that the cap limits the emission
    // without choking it.
    t.seconds(2);
    EXPECT_GT(system->particleCount(), 4000u);
    EXPECT_LE(system->particleCount(), 5000u);
    ASSERT_FALSE(t.capturing()->submissions.empty());
    EXPECT_EQ(t.capturing()->submissions.back().state.blend.src, blend::ONE) << "the unknown source factor";
}

TEST(ParticleEmission, MovingTheSourceMovesOnlyWhereNewParticlesAreBorn) {
    DrawingTestEngine t;
    Scene* scene = t.runScene();
    Ref<ParticleSystem> system = stillSystem();
    system->setPosition(100, 100);
    scene->addChild(system.get());
    t.seconds(0.5f);
    size_t early = system->particleCount();
    ASSERT_GT(early, 0u);

    // The source is given relative to the system, so new particles appear at (100 + 50, 100 - 20)
    // = (150, 80).
    system->setSourcePosition({50, -20});
    t.seconds(0.5f);
    ASSERT_GT(system->particleCount(), early);
    size_t atOld = 0, atNew = 0;
    for (const Particle& p : system->particles()) {
        Vec2 w = system->particleWorldPosition(p);
        if (w.distance({100, 100}) < kClose) ++atOld;
        else if (w.distance({150, 80}) < kClose) ++atNew;
        else ADD_FAILURE() << "particle at " << w.x << ", " << w.y;
    }
    // Lives of 10 s mean that none of the early particles has died by now, so the two counts can
    // be compared exactly.
    EXPECT_EQ(atOld, early);
    EXPECT_EQ(atNew, system->particleCount() - early);

    // The drawn quad is centred where the particle is.
    const QuadVertices& q = t.capturing()->submissions.at(0).quads.at(0);
    // The midpoint of two opposite corners is the centre even of a rotated quad. Either place
    // passes, as the order of the quads is not what is tested.
    Vec2 centre{(q.bl.x + q.tr.x) / 2, (q.bl.y + q.tr.y) / 2};
    EXPECT_TRUE(centre.distance({100, 100}) < kClose || centre.distance({150, 80}) < kClose);
}

TEST(ParticleEmission, PositionTypeSaysWhetherLiveParticlesFollowTheSystemAndItsParent) {
    using PT = ParticleSystem::PositionType;
    struct Case {
        PT type;
        Vec2 afterParentMoves; // where a particle born at (110, 100) is after the parent moves by (50, 0)
        Vec2 afterSystemMoves; // ... and then the system moves by (0, 30) within the parent
    };
    // The particle is born at (100, 0) + (10, 100) = (110, 100). Free leaves it there in the
    // world, Relative carries it along with the parent but not with the system, and Grouped
    // carries it with both, to (160, 130).
    const Case cases[] = {
        {PT::Free, {110, 100}, {110, 100}},
        {PT::Relative, {160, 100}, {160, 100}},
        {PT::Grouped, {160, 100}, {160, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        DrawingTestEngine t;
        Scene* scene = t.runScene();
        Ref<Node> holder = Node::create();
        holder->setPosition(100, 0);
        scene->addChild(holder.get());
        // At 60 births a second the particle comes almost at once. The maximum of one and the life
        // of 100 s keep it the only one throughout the case.
        Ref<ParticleSystem> system = stillSystem(1, 100, 60);
        system->setPositionType(c.type);
        system->setPosition(10, 100);
        holder->addChild(system.get());
        t.frames(10);
        ASSERT_EQ(system->particleCount(), 1u);
        // The reference stays good because no frame runs after this point. For the same reason the
        // positions below must be worked out from the current transforms at each call, not stored
        // by an update.
        const Particle& p = system->particles()[0];
        EXPECT_NEAR(system->particleWorldPosition(p).distance({110, 100}), 0, kClose);
        holder->setPosition(150, 0);
        EXPECT_NEAR(system->particleWorldPosition(p).distance(c.afterParentMoves), 0, kClose);
        system->setPosition(10, 130);
        EXPECT_NEAR(system->particleWorldPosition(p).distance(c.afterSystemMoves), 0, kClose);
    }
}

TEST(ParticleEmission, FinishedSystemRemovesItselfOnlyWhenAsked) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        DrawingTestEngine t;
        Scene* scene = t.runScene();
        ParticleConfig c;
        c.maxParticles = 20;
        c.lifespan = 0.3f;
        // Births end at 0.5 s and the last particle dies by about 0.8 s. The checks at 0.4, 0.6
        // and 1.0 s therefore see the system emitting, dying out and empty.
        c.duration = 0.5f;
        Ref<Texture> texture = solidTexture(2, 2, {255, 255, 255, 255});
        Ref<ParticleSystem> system = ParticleSystem::createWithConfig(c, texture.get());
        system->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(system.get());
        t.seconds(0.4f);
        EXPECT_TRUE(system->isActive());
        EXPECT_GT(system->particleCount(), 0u);
        t.seconds(0.2f); // past the duration: no more births, the last ones still alive
        EXPECT_FALSE(system->isActive());
        EXPECT_GT(system->particleCount(), 0u);
        // Even with automatic removal the system stays in the scene until its last particle is
        // gone; leaving when the emission ends would cut those particles off.
        EXPECT_EQ(system->parent(), scene);
        t.seconds(0.4f);
        EXPECT_TRUE(system->isFinished());
        // The local Ref keeps the system alive after the scene has let it go, so it can still be
        // questioned here.
        EXPECT_EQ(system->parent() == scene, !autoRemove);
    }
}

TEST(ParticleEmission, StoppedSystemLetsItsParticlesDieAndEmitsNoMore) {
    DrawingTestEngine t;
    Scene* scene = t.runScene();
    Ref<ParticleSystem> system = stillSystem(100, 0.5f);
    scene->addChild(system.get());
    t.seconds(0.3f);
    ASSERT_GT(system->particleCount(), 0u);
    system->stopSystem();
    // Longer than the life of 0.5 s, so even a particle born just before the stop is dead by the
    // end.
    t.seconds(0.6f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->parent(), scene); // not asked to remove itself
    // The reset starts emission again on a system that was stopped and never left the scene.
    system->resetSystem();
    t.seconds(0.3f);
    EXPECT_GT(system->particleCount(), 0u);
}

TEST(ParticleMotion, GravityModeFliesAndFallsFromTheSource) {
    DrawingTestEngine t;
    Scene* scene = t.runScene();
    ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 10;
    c.emissionRate = 60; // born in the first frame
    c.speed = 50;
    c.angle = 0;
    c.gravity = {0, -100};
    Ref<Texture> texture = solidTexture(2, 2, {255, 255, 255, 255});
    Ref<ParticleSystem> system = ParticleSystem::createWithConfig(c, texture.get());
    system->setPosition(200, 500);
    scene->addChild(system.get());
    t.seconds(1);
    ASSERT_EQ(system->particleCount(), 1u);
    Vec2 w = system->particleWorldPosition(system->particles()[0]);
    // x = 50·t, y = −½·100·t² after about a second (one frame step of slack).
    EXPECT_NEAR(w.x, 250, 2);
    // From (200, 500) this is 500 - 50 = 450, and x is 200 + 50 = 250. By then the particle falls
    // at 100 a second, so one step of 1/60 s shifts y by about 1.7, within the slack of 2.
    EXPECT_NEAR(w.y, 450, 2);
}

TEST(ParticleMotion, RadiusModeCirclesTheSourceWhereEachParticleWasBorn) {
    DrawingTestEngine t;
    Scene* scene = t.runScene();
    ParticleConfig c;
    c.mode = ParticleConfig::Mode::Radius;
    c.maxParticles = 50;
    c.lifespan = 5;
    // Equal radii keep each particle exactly 40 from its centre for its whole life, so the
    // distance alone shows which centre it circles.
    c.startRadius = c.endRadius = 40;
    c.rotatePerSecond = 180;
    c.angleVariance = 180;
    Ref<Texture> texture = solidTexture(2, 2, {255, 255, 255, 255});
    Ref<ParticleSystem> system = ParticleSystem::createWithConfig(c, texture.get());
    system->setPosition(200, 200);
    // The centres are (210, 200) now and (100, 200) after the second call. They lie 110 apart,
    // more than two radii, so no particle can be counted for both.
    system->setSourcePosition({10, 0});
    scene->addChild(system.get());
    t.seconds(0.5f);
    size_t early = system->particleCount();
    system->setSourcePosition({-100, 0});
    t.seconds(0.5f);
    ASSERT_GT(system->particleCount(), early);
    size_t aroundOld = 0;
    for (const Particle& p : system->particles()) {
        Vec2 w = system->particleWorldPosition(p);
        float dOld = w.distance({210, 200}), dNew = w.distance({100, 200});
        EXPECT_TRUE(std::abs(dOld - 40) < 0.01f || std::abs(dNew - 40) < 0.01f);
        if (std::abs(dOld - 40) < 0.01f) ++aroundOld;
    }
    // Nothing has died within the first second of a 5 s life, so the particles around the old
    // centre are exactly those born before the source moved.
    EXPECT_EQ(aroundOld, early);
}

// Builds a new engine from the seed on each call, so no random state passes from one run to the
// next. Life, speed, angle and birthplace all vary, which makes a change in the random numbers
// drawn show in the positions.
std::vector<Vec2> positionsAfterOneSecond(uint32_t seed) {
    DrawingTestEngine t(nullptr, seed);
    Scene* scene = t.runScene();
    ParticleConfig c;
    c.maxParticles = 30;
    c.lifespan = 2;
    c.lifespanVariance = 1;
    c.speed = 80;
    c.speedVariance = 40;
    c.angleVariance = 180;
    c.sourcePositionVariance = {20, 20};
    Ref<Texture> texture = solidTexture(2, 2, {255, 255, 255, 255});
    Ref<ParticleSystem> system = ParticleSystem::createWithConfig(c, texture.get());
    scene->addChild(system.get());
    t.seconds(1);
    std::vector<Vec2> out;
    for (const Particle& p : system->particles()) out.push_back(system->particleWorldPosition(p));
    return out;
}

TEST(ParticleMotion, SeededRunsReplayExactly) {
    std::vector<Vec2> a = positionsAfterOneSecond(7), b = positionsAfterOneSecond(7), c = positionsAfterOneSecond(8);
    // Two empty lists would be equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // A different seed must give a different picture; otherwise the equality above would also hold
    // if the seed were ignored.
    EXPECT_NE(a, c);
}

} // namespace
} // namespace engine::testing
