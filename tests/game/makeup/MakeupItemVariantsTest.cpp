// Choosing variants of plain items: pictures, sounds, effects and the texture cache's purge.

#include "tests/game/makeup/MakeupFixture.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/store/KeyValueStore.h"

namespace game::testing {
namespace {

// Each test starts from a fresh load of plain.plist and finds its items by code. Sound counts run
// from the start of the test, so the tests either compare with an earlier count or expect running
// totals.
class MakeupVariantsTest : public MakeupTest {
protected:
    void SetUp() override {
        // Has to come first: load() needs the resource folder, the layer and the pages that this
        // makes.
        MakeupTest::SetUp();
        list_ = load("plain.plist");
    }
    MakeupItem& item(int code) {
        MakeupItem* found = list_.getItemNode(code);
        EXPECT_TRUE(found) << code;
        return *found;
    }
    int voiceOvers() {
        int n = 0;
        // Counts sounds played, not sounds preloaded, and only those whose path begins with the
        // folder.
        for (const auto& call : h().sound().calls()) n += call.op == "playEffect" && call.file.rfind("Voice overs/", 0) == 0;
        return n;
    }
    int particleChildren(engine::Node* node) {
        return int(std::count_if(node->children().begin(), node->children().end(), [](const Ref<engine::Node>& n) {
            return std::string(n->typeName()) == "ParticleSystem";
        }));
    }
    MakeupItemList list_;
};

TEST_F(MakeupVariantsTest, TheVariantShownAlreadyDoesNothingNoSoundNoPurge) {
    MakeupItem& tiara = item(150);
    auto& cache = h().engine().textureCache();
    const uint8_t texel[4] = {1, 2, 3, 255};
    // Nothing but the cache holds this texture, so it tells whether a purge has run: it stays as
    // long as there was none and is gone after one.
    cache.addTexture("probe", engine::Texture::createFromStraightRgba("probe", 1, 1, texel));
    tiara.applySubItem(1, true);
    EXPECT_EQ(effects(), 0);
    EXPECT_TRUE(cache.textureForKey("probe")) << "no purge";
    EXPECT_EQ(tiara.getItemSprite()->texturePath(), "tiara/1.png");

    tiara.applySubItem(2, true);
    EXPECT_EQ(tiara.getItemSprite()->texturePath(), "tiara/2.png");
    EXPECT_EQ(tiara.getSelectedSubItemNum(), 2);
    EXPECT_FALSE(cache.textureForKey("probe")) << "a change of variant lets go of what nothing shows";
    EXPECT_FALSE(cache.textureForKey("tiara/1.png"));
    EXPECT_TRUE(cache.textureForKey("tiara/2.png"));
    EXPECT_EQ(voiceOvers(), 1);
}

TEST_F(MakeupVariantsTest, TheTwoStateItemAlternatesWhateverIsAsked) {
    MakeupItem& pearl = item(108);
    const int warnings = engine::warningCount();
    struct Step { int asked; int shown; const char* sound; };
    // The item starts on variant 1 and shows 2, 1, 2, 1 while asked for 3, 3, 5 and 1. Only two
    // pearl pictures are drawn, so taking the number as asked would look for pearl/3.png, which
    // does not exist.
    for (const Step& s : {Step{3, 2, "mfx/gem.mp3"}, Step{3, 1, "mfx/undo.mp3"}, Step{5, 2, "mfx/gem.mp3"},
                          Step{1, 1, "mfx/undo.mp3"}}) {
        const int before = effects(s.sound);
        pearl.applySubItem(s.asked, false);
        EXPECT_EQ(pearl.getSelectedSubItemNum(), s.shown) << "asked " << s.asked;
        EXPECT_EQ(pearl.getItemSprite()->texturePath(), "pearl/" + std::to_string(s.shown) + ".png");
        EXPECT_EQ(effects(s.sound), before + 1) << "even without sound asked for";
    }
    EXPECT_EQ(engine::warningCount(), warnings) << "no picture of the variants asked for is looked for";
}

TEST_F(MakeupVariantsTest, MascaraVariantsAboveOneComeFromTheChosenStyleFolder) {
    h().store().setInt("Mascara", 2);
    MakeupItem& mascara = item(110);
    // With style 2 stored, variant 3 is file 3 - 1 = 2 in the folder of that style. The files
    // mascara/3.png and mascara/2/3.png exist too, so a wrong folder or a missed subtraction would
    // show up as another path, not as a missing picture.
    mascara.applySubItem(3, false);
    EXPECT_EQ(mascara.getItemSprite()->texturePath(), "mascara/2/2.png");
    mascara.applySubItem(1, false);
    EXPECT_EQ(mascara.getItemSprite()->texturePath(), "mascara/1.png");
}

TEST_F(MakeupVariantsTest, VoiceOversComeOnTheFirstThirdAndFifthApplicationOnly) {
    MakeupItem& tiara = item(150);
    std::vector<int> heard;
    // Variants 2 and 3 take turns because asking for the one already shown does nothing.
    // Voice-overs come on odd applications, so the running totals are 1, 1, 2, 2, 3, 3.
    for (int n : {2, 3, 2, 3, 2, 3}) {
        tiara.applySubItem(n, true);
        heard.push_back(voiceOvers());
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(tiara.voiceOverCount(), 6);

    // Variant 1 of an optional item plays the undo sound, and counts as an application.
    tiara.applySubItem(1, true);
    EXPECT_EQ(effects("mfx/undo.mp3"), 1);
    // This was the seventh application, an odd one again, so a voice-over came along with the undo
    // sound.
    EXPECT_EQ(voiceOvers(), 4);

    // Chime categories chime instead; without sound nothing plays and nothing is counted.
    MakeupItem& clip = item(140);
    clip.applySubItem(2, true);
    EXPECT_EQ(effects("mfx/chime1.mp3"), 1);
    // The chime stands in for the voice-over and leaves the item's count at 0. The count belongs
    // to the item: the tiara's is not touched by the clip.
    EXPECT_EQ(clip.voiceOverCount(), 0);
    tiara.applySubItem(2, false);
    EXPECT_EQ(voiceOvers(), 4);
    EXPECT_EQ(tiara.voiceOverCount(), 7);
}

TEST_F(MakeupVariantsTest, EarringsAddThreeEffectsForEachPairAndNoneForTheBareVariant) {
    MakeupItem& earrings = item(118);
    engine::Sprite* picture = earrings.getItemSprite();
    earrings.applySubItem(2, true);
    // One sparkle and two systems from MakeupScene/earings.plist, all of them direct children of
    // the picture.
    EXPECT_EQ(particleChildren(picture), 3);
    EXPECT_EQ(effects("mfx/earings.mp3"), 1);
    auto* sparkle = static_cast<engine::ParticleSystem*>(picture->childByTag(800));
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->definitionPath(), "fx/sparkle.plist");
    EXPECT_EQ(sparkle->position(), Vec2(8, 110)) << "half the picture's width, 110 up";
    int fromFile = 0;
    for (const Ref<engine::Node>& child : picture->children()) {
        if (std::string(child->typeName()) != "ParticleSystem") continue;
        auto* system = static_cast<engine::ParticleSystem*>(child.get());
        if (system->definitionPath() != "MakeupScene/earings.plist") continue;
        ++fromFile;
        EXPECT_TRUE(system->position() == Vec2(360, 360) || system->position() == Vec2(80, 360));
    }
    EXPECT_EQ(fromFile, 2);

    // The effects pile up: 3 from the first pair and 3 from this one make 6, and going back to the
    // bare variant takes none away.
    earrings.applySubItem(3, true);
    EXPECT_EQ(particleChildren(picture), 6) << "the first pair's effects stay";
    earrings.applySubItem(1, true);
    EXPECT_EQ(particleChildren(picture), 6) << "the bare variant adds nothing";
    EXPECT_EQ(effects("mfx/earings.mp3"), 2);
}

TEST_F(MakeupVariantsTest, TheHairsFirstVariantIsTheCharactersOwnHair) {
    for (const char* file : {"hair/1.png", "hair/2.png", "MakeupScene/Hair/Images/2.png", "MakeupScene/Hair/Images/5.png"}) {
        writePicture(file, 16);
    }
    // Built by hand with just the keys this test needs. It is not in the loaded list, so it has to
    // be placed with a call of its own to addDefaultItem().
    Ref<MakeupItem> hair = MakeupItem::create({{"Item Code", engine::Value(117)},
                                               {"Subitems Name Prefix", engine::Value("hair/")},
                                               {"isLocal", engine::Value(true)}});
    hair->addDefaultItem(layer_.get(), pages_[0]);
    struct Case { int character; const char* own; };
    for (const Case& c : {Case{1, "MakeupScene/Hair/Images/2.png"}, Case{2, "MakeupScene/Hair/Images/5.png"},
                          Case{4, "MakeupScene/Hair/Images/5.png"}}) {
        h().store().setInt("Caharacter", c.character);
        // Variant 2 goes first in each pass, as asking for variant 1 while it is shown would do
        // nothing. The character is stored after the item was built, so it has to be read when the
        // variant is applied.
        hair->applySubItem(2, false);
        EXPECT_EQ(hair->getItemSprite()->texturePath(), "hair/2.png");
        hair->applySubItem(1, false);
        EXPECT_EQ(hair->getItemSprite()->texturePath(), c.own) << "character " << c.character;
    }
}

TEST_F(MakeupVariantsTest, NewLensesShowThroughTheOldOnesFading) {
    MakeupItem& lenses = item(104);
    ASSERT_EQ(lenses.getItemSprite()->parent(), item(101).getItemSprite()) << "hosted by the face";
    lenses.applySubItem(2, false);
    ASSERT_EQ(lenses.getItemSprite()->children().size(), 1u);
    // The old picture has become a child of the sprite and fades there, centred on the 16-pixel
    // picture at (8, 8).
    auto* old = static_cast<engine::Sprite*>(lenses.getItemSprite()->children()[0].get());
    EXPECT_EQ(old->texturePath(), "lens/1.png");
    EXPECT_EQ(old->position(), Vec2(8, 8));
    // Half of a fade that lasts half a second: 255 / 2 is about 128, with 10 allowed for the
    // length of frames. After 0.25 + 0.3 = 0.55 s the fade is over and the child removed.
    h().advance(0.25);
    EXPECT_NEAR(old->opacity(), 128, 10);
    h().advance(0.3);
    EXPECT_TRUE(lenses.getItemSprite()->children().empty());
    EXPECT_EQ(lenses.getItemSprite()->texturePath(), "lens/2.png");
}

TEST_F(MakeupVariantsTest, ABareReleaseLowInTheBarIsNotPraisedAHighOneIsEveryOtherTime) {
    MakeupItem& face = item(101);
    engine::Sprite* applier = face.getApplier();
    // A height of 380 earns no praise and 381, used below, does, so the limit itself still counts
    // as low.
    applier->setPosition(200, 380);
    face.putBackApplier();
    EXPECT_EQ(face.voiceOverCount(), 0);
    EXPECT_EQ(voiceOvers(), 0);
    std::vector<int> heard;
    for (int i = 0; i < 3; ++i) {
        // The release before started a move home. Left running, it would carry the applier away
        // from the height set on the next line.
        applier->stopAllActions();
        applier->setPosition(200, 381);
        face.putBackApplier();
        heard.push_back(voiceOvers());
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2}));
    h().advance(0.35);
    EXPECT_EQ(applier->position(), Vec2(80, 60)) << "home after 0.3 s";
}

} // namespace
} // namespace game::testing
