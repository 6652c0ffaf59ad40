// The spa's two data files read badly written: missing keys, tags outside the tool table, tools and
// items whose pictures are missing. The screen runs on a copy of the built resources (links to
// every entry) with its own two files.

#include "tests/game/spa/SpaSceneFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Stands in for the game's SpaBarItems.plist, each entry spoilt in its own way: tag 42 is outside
// the tool table, tag 77 names a picture that is not there, one hint has neither Tag nor Position,
// and the other asks for page 9. Tags 3 and 2 are well formed, because what they lack is in the
// item file. The string after the inner array stands where a further list of tools could. The
// tests use these tags, positions and counts literally, so an added entry changes their sums.
constexpr const char* kBarItems = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<array>
  <array>
    <dict>
      <key>Image</key><string>SpaScene/Tools/sponge.png</string>
      <key>Position</key><string>{200,80}</string>
      <key>Tag</key><integer>42</integer>
      <key>Page Number</key><integer>1</integer>
      <key>HasShadow</key><true/>
      <key>Shadow Name</key><string>SpaScene/Tools/shadow1.png</string>
      <key>Shadow Position</key><string>{200,30}</string>
    </dict>
    <dict>
      <key>Image</key><string>SpaScene/Tools/claybrush.png</string>
      <key>Position</key><string>{360,80}</string>
      <key>Tag</key><integer>3</integer>
      <key>Page Number</key><integer>1</integer>
    </dict>
    <dict>
      <key>Image</key><string>SpaScene/shower.png</string>
      <key>Position</key><string>{520,80}</string>
      <key>Tag</key><integer>2</integer>
      <key>Page Number</key><integer>1</integer>
    </dict>
    <dict>
      <key>Image</key><string>SpaScene/Tools/no such tool.png</string>
      <key>Position</key><string>{280,120}</string>
      <key>Tag</key><integer>77</integer>
      <key>Page Number</key><integer>1</integer>
    </dict>
    <dict>
      <key>Image</key><string>SpaScene/Tools/hint.png</string>
      <key>Page Number</key><integer>1</integer>
    </dict>
    <dict>
      <key>Image</key><string>SpaScene/Tools/hint.png</string>
      <key>Tag</key><integer>5</integer>
      <key>Page Number</key><integer>9</integer>
    </dict>
  </array>
  <string>not a list of tools</string>
</array>
</plist>
)";

// Three entries, of which two are dictionaries and so become items. The first has every key but
// Name left out, to show the defaults; the second is complete and maskable but its picture does
// not exist.
constexpr const char* kSpaData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<array>
  <dict>
    <key>Name</key><string>Nothing but a name</string>
  </dict>
  <dict>
    <key>Name</key><string>Lost picture</string>
    <key>Item Code</key><integer>102</integer>
    <key>Image</key><string>SpaScene/Facial/no such mask.png</string>
    <key>Position</key><string>{186,230}</string>
    <key>Tag</key><integer>1</integer>
    <key>Page Number</key><integer>1</integer>
    <key>Maskable</key><true/>
  </dict>
  <string>not an item</string>
</array>
</plist>
)";

// Runs the ordinary spa fixture on a private resource folder. Googletest builds a new fixture for
// each test, so every test gets its own folder and deletes it at the end.
class SpaDataTest : public SpaSceneTest {
protected:
    // makeResources() runs while the base class's argument is worked out, before any part of this
    // object exists. That is why it and folder() are static and the path is not a data member.
    SpaDataTest() : SpaSceneTest(GameHarness::Options().withResources(makeResources())) {}
    ~SpaDataTest() override {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the whole test program.
        fs::remove_all(folder(), ignored);
    }

    // Carries the path from makeResources() to the destructor. There is one slot for the whole
    // program, so two of these fixtures must not be alive at the same time.
    static fs::path& folder() {
        static fs::path path;
        return path;
    }
    // The built tree, copied entry by entry (links out of the resources are refused), with this
    // test's two spa files in place of the game's.
    static std::string makeResources() {
        // mkdtemp writes the folder's final name over the six X's, so the pattern has to be a
        // string it may change.
        std::string pattern = (fs::temp_directory_path() / "coral-spa-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return {};
        folder() = pattern;
        for (const fs::directory_entry& entry : fs::directory_iterator(CORAL_TEST_RESOURCE_DIR)) {
            std::string name = entry.path().filename().string();
            if (name == "SpaBarItems.plist" || name == "SpaData.plist") continue;
            // Without a symlink option fs::copy follows a link and copies what it points to, so
            // the new folder holds real files even if the built tree holds links.
            fs::copy(entry.path(), folder() / name, fs::copy_options::recursive);
        }
        // Each unnamed stream is closed at the end of its own statement, so both files are
        // complete on disk before the path is handed to the harness.
        std::ofstream(folder() / "SpaBarItems.plist") << kBarItems;
        std::ofstream(folder() / "SpaData.plist") << kSpaData;
        return folder().string() + "/";
    }
};

TEST_F(SpaDataTest, MissingKeysReadAsTheirDefaultsAndAPageOutsideTheBarIsLeftOut) {
    Node* page = spa->pages().currentPage();
    Sprite* untagged = tool(0);
    ASSERT_NE(untagged, nullptr) << "no Tag reads as 0";
    EXPECT_TRUE(near(untagged->position(), {0, 0}));
    EXPECT_EQ(untagged->localZOrder(), 0);
    EXPECT_NE(h.findByName("homeMarkers")->childByTag(0), nullptr);
    // Both hint entries share one picture, so a count of one shows that the entry without a tag
    // was built and the one for page 9 was not.
    EXPECT_EQ(h.findAllByTexture("SpaScene/Tools/hint.png").size(), 1u) << "the tool of page 9 is left out";
    for (int k = 2; k <= SpaScene::kPageCount; ++k)
        EXPECT_EQ(spa->pages().page(k)->childCount(), 0u);
    // The tools are those with tags 42, 3, 2, 77 and 0; only 42 asks for a shadow, which makes 5 +
    // 1 = 6.
    EXPECT_EQ(page->childCount(), 6u) << "five tools and one shadow";

    ASSERT_EQ(items().size(), 2u) << "an entry that is not a dictionary is no item";
    SpaItem* bare = item("Nothing but a name");
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->getMaskable());
    EXPECT_FALSE(bare->getRemovable());
    EXPECT_EQ(bare->getItemCode(), 0);
    EXPECT_EQ(bare->getPageNum(), 0);
    EXPECT_TRUE(near(bare->position(), {0, 0}));
    EXPECT_EQ(bare->parent(), face());
}

TEST_F(SpaDataTest, ATagOutsideTheTableIsAPlainToolThatFollowsTheFingerAndGoesHome) {
    Sprite* plain = tool(42);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(SpaTool::kindOf(42), SpaTool::Kind::Plain);
    const Vec2 home = plain->position();
    // Counted before the pick, so that the difference further down covers picking, lifting and
    // carrying together.
    const int sounds = allEffects();
    pickAndLift(42);
    move({300, 520});
    // The finger is given in screen points but the tool's position is in its page's space, so the
    // point is converted before comparing.
    EXPECT_TRUE(near(plain->position(), spa->pages().currentPage()->convertToNodeSpace({300, 520})));
    for (SpaItem* i : items()) {
        EXPECT_FALSE(i->isPainted()) << i->getName();
        EXPECT_FALSE(i->isRubbed()) << i->getName();
    }
    EXPECT_EQ(allEffects() - sounds, 1) << "only the pick-up sound";
    EXPECT_FALSE(shadowOf(42)->isVisible());
    up({300, 520});
    h.advance(0.6);
    EXPECT_TRUE(near(plain->position(), home));
    EXPECT_TRUE(shadowOf(42)->isVisible());
}

// Both tools are swept over the face in one test, so the sound counts at the end are totals for
// the two passes: exactly one for each tool.
TEST_F(SpaDataTest, AnApplierWithoutItsItemAndAShowerOverALostPicturePaintAndRubNothing) {
    for (int tag : {3, 2}) {
        SCOPED_TRACE("tag " + std::to_string(tag));
        pickAndLift(tag);
        // Ten steps of 20 points run from x = 150 to 150 + 20 * 9 = 330, the point where the
        // finger then lifts.
        for (int i = 0; i < 10; ++i)
            move({150.0f + 20 * float(i), 500});
        up({330, 500});
        h.advance(0.6);
        EXPECT_TRUE(spa->isTouchEnabled());
        for (SpaItem* i : items())
            EXPECT_FALSE(i->isPainted()) << i->getName();
    }
    EXPECT_EQ(h.countSounds("playEffect", "mfx/maskapplying.mp3"), 1);
    EXPECT_EQ(h.countSounds("playEffect", "mfx/shower.mp3"), 1) << "the shower still runs";
}

TEST_F(SpaDataTest, AToolWithAMissingPictureIsAnEmptySpriteAndTheSpaRunsOn) {
    Sprite* lost = tool(77);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->texture(), nullptr);
    EXPECT_FLOAT_EQ(lost->contentSize().width, 0);
    // Five points to the right of the entry's Position {280,120}: a sprite of zero width has no
    // area there to be hit.
    down({285, 120});
    EXPECT_EQ(spa->heldTool().tool(), nullptr) << "nothing to pick beside its place";
    up({285, 120});
    for (int page = 2; page <= 6; ++page)
        goToPage(page);
    // The last page is reached without goToPage, which also asserts that touches are taken; page 7
    // refuses them.
    spa->showNextPage();
    h.advance(0.5);
    EXPECT_EQ(spa->pages().current(), SpaScene::kPageCount);
}

} // namespace
} // namespace game::testing
