// The makeup screen's set-up: its parts in place, the stages it hosts, the stored mermaid, the face
// choice, an item file without the items the screen looks up, and the entry after the jigsaw.

#include "tests/game/makeup/MakeupSceneFixture.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/ScreenRoutes.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/Routes.h"
#include "game/shell/SettingsButton.h"

namespace game::testing {
namespace {


// A screen with neither the dress-up nor the final stage. It is not in a running scene yet, so a
// test can look at it before its entry begins.
Ref<MakeupScene> buildAlone() { return MakeupScene::create(); }

// Gives the layer a scene to stand in but does not run it; the entry starts when the harness runs
// the scene.
Ref<engine::Scene> sceneOf(Ref<MakeupScene> layer) {
    Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// Follows the screen through two phases: what is in place as soon as create() returns, and what
// changes once its scene runs. Nothing before h.run() waits for a frame, so all of that has to be
// done by create() itself.
TEST(MakeupSceneBuild, SavesItsSceneSendsItsMessagesPreloadsAndWaitsForTheEntrySlide) {
    GameHarness h;
    Ref<RecordingDressup> dressup = RecordingDressup::create();
    Ref<RecordingFinal> final = RecordingFinal::create();
    Ref<MakeupScene> screen = MakeupScene::create({dressup, final});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(h.store().getString(keys::kScene), "MakeupScene");
    // The whole list is compared, so the order counts and one message more would fail.
    EXPECT_EQ(h.messageMethods(),
              (std::vector<std::string>{"destroyFBBanner", "loadAdMobBanner", "showAdMobInterstitial"}));
    for (const char* sound : {"mfx/itempick.mp3", "mfx/itemapply.mp3", "mfx/spray.mp3", "mfx/shimmer.mp3",
                              "mfx/tap2.mp3", "Voice overs/1.mp3", "Voice overs/9.mp3"})
        EXPECT_EQ(h.countSounds("preloadEffect", sound), 1) << sound;

    // The parts at their depths.
    EXPECT_EQ(screen->dialogs()->localZOrder(), 30);
    EXPECT_EQ(screen->dialogs()->tag(), 777);
    EXPECT_EQ(screen->settings()->localZOrder(), MakeupScene::kSettingsZ);
    EXPECT_EQ(final->localZOrder(), 9);
    EXPECT_FALSE(final->isVisible());
    EXPECT_EQ(final->owner, screen.get());
    EXPECT_EQ(dressup->localZOrder(), 5);
    EXPECT_FALSE(dressup->isVisible());
    // The order counts here too: the stage has its owner and its items before initScreen, and its
    // sub-items are shown last.
    EXPECT_EQ(dressup->calls, (std::vector<std::string>{"setOwner", "setItems", "keepInSightX", "initScreen", "displaySubItems"}));
    EXPECT_EQ(dressup->items.size(), screen->itemList().items().size()) << "its own copy of the list";
    EXPECT_FALSE(screen->settings()->getNextMenu()->isVisible());
    EXPECT_FALSE(screen->childByName("navigationMenu")->isVisible());
    EXPECT_EQ(screen->childByName("background")->localZOrder(), -2);
    EXPECT_EQ(screen->childByName("body")->localZOrder(), 1);
    EXPECT_EQ(screen->childByName("face")->localZOrder(), 3);
    EXPECT_EQ(screen->childByName("pageDots")->localZOrder(), 15);
    EXPECT_EQ(screen->pages().pageCount(), 8);
    // Dots stand 35 apart. The eighth is at 197.5 + 245 = 442.5, which puts the middle of the row
    // at 320, half of a 640-point screen.
    EXPECT_TRUE(near(screen->pages().dot(1)->position(), {197.5f, 15}));
    EXPECT_TRUE(near(screen->pages().dot(8)->position(), {197.5f + 35 * 7, 15}));
    EXPECT_TRUE(near(screen->sideBar().node()->position(), {SideBar::kHiddenX, 0}));
    // The strip starts six screen widths to the left, at -3840, and the entry slides it to 0.
    EXPECT_TRUE(near(screen->pages().strip()->position(), {-6 * 640.0f, 0}));
    // Every item the screen looks up is in the game's file.
    for (int code : {101, 102, 103, 104, 117, 118, 119, 124, 125, 127})
        EXPECT_NE(screen->itemList().getItemNode(code), nullptr) << code;

    h.run(sceneOf(screen));
    EXPECT_FALSE(screen->isTouchEnabled());
    // Stops 0.05 s short of the end of the slide, where touch still has to be off. The 0.1 s after
    // it ends 0.05 s past the slide, where touch is on and the strip is home.
    h.advance(PageBar::kEntrySlide - 0.05);
    EXPECT_FALSE(screen->isTouchEnabled()) << "still sliding in";
    h.advance(0.1);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(near(screen->pages().strip()->position(), {0, 0}));
    // The 1 passed in is what an absent key reads as, so this holds as long as no showing has been
    // counted.
    EXPECT_EQ(h.store().getInt(keys::kFinalAdCount, 1), 1) << "no final advertisement on the first entry";
}

TEST(MakeupSceneBuild, StandsWithoutItsStages) {
    GameHarness h;
    Ref<MakeupScene> screen = buildAlone();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->dressupStage(), nullptr);
    EXPECT_EQ(screen->finalStage(), nullptr);
    h.run(sceneOf(screen));
    h.advance(1.5);
    // The whole way through the stages, with nothing to show in them.
    screen->nextButtonClicked();
    // Each change of stage gets 0.6 s before its result is read. With both stages null the screen
    // still has to keep track of where it is and turn touch on again when it comes back.
    h.advance(0.6);
    EXPECT_TRUE(screen->isInDressup());
    screen->backButtonClicked();
    h.advance(0.6);
    EXPECT_FALSE(screen->isInDressup());
    EXPECT_TRUE(screen->isTouchEnabled());
}

// A screen's own scene is the one the game builds: through the table of routes, with both stages.
TEST(MakeupSceneBuild, ItsOwnSceneComesFromTheTableOfRoutesWithBothStages) {
    GameHarness h;
    // The screen that makes this call has no stages, yet the one found in the scene has both. So
    // createScene() does not wrap its own layer; it gets a new screen by way of the routes.
    Ref<engine::Scene> scene = buildAlone()->createScene();
    ASSERT_NE(scene, nullptr);
    auto* screen = dynamic_cast<MakeupScene*>(scene->childByName("MakeupScene"));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->dressupStage(), nullptr);
    EXPECT_NE(screen->finalStage(), nullptr);

    // Has to wait until the first scene is built, because from here on the same call gives null. A
    // caller must be ready for that.
    Routes::uninstall(&h.routes());
    EXPECT_EQ(buildAlone()->createScene(), nullptr) << "no table, no screen";
}

TEST(MakeupSceneBuild, DressesTheStoredMermaidAndReadsAnyOtherNumberAsTheFirst) {
    struct Case {
        int stored;
        int shown;
    };
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{0, 1}, Case{9, 1}}) {
        SCOPED_TRACE(c.stored);
        // The number has to be in the store before the screen is built, so it goes in with the
        // options. Each case has a harness of its own, and no choice carries over to the next.
        GameHarness h(GameHarness::Options().withStore([&](engine::KeyValueStore& s) {
            s.setInt(keys::kCharacter, c.stored);
        }));
        Ref<MakeupScene> screen = buildAlone();
        const std::string folder = "MakeupScene/Characters/" + std::to_string(c.shown) + "/";
        // The search covers the running scene only, so the same body picture is found once h.run()
        // has been called.
        EXPECT_EQ(h.findByTexture(folder + "body.png"), nullptr) << "not in a running scene yet";
        h.run(sceneOf(screen));
        EXPECT_NE(h.findByTexture(folder + "body.png"), nullptr);
        EXPECT_NE(h.findByTexture(folder + "face.png"), nullptr);
        EXPECT_NE(h.findByTexture(folder + "eyebrows.png"), nullptr);
        EXPECT_NE(h.findByTexture(folder + "hair.png"), nullptr);
        Sprite* fullBody = screen->itemList().getItem(102);
        // The number occurs twice in this path, as the folder and at the end of the file name:
        // mermaid 3 has Characters/3/full body3.png.
        EXPECT_EQ(fullBody, h.findByTexture(folder + "full body" + std::to_string(c.shown) + ".png"));
        EXPECT_FALSE(fullBody->isVisible());
        EXPECT_EQ(screen->itemList().getItemNode(101)->getSelectedSubItemNum(), c.shown)
            << "her own face is the face chosen";
    }
}

using MakeupFaceTest = MakeupSceneTest;

// Variant 3 dresses the full body in its second picture, the others in the first.
TEST_F(MakeupFaceTest, ChoosingAFaceSavesTheMermaidAndDressesHerParts) {
    struct Case {
        int face;
        int fullBodyVariant;
    };
    goToPage(1);
    tapAt(onScreen(tool(101)));
    h.advance(kSideBarSlid);
    ASSERT_TRUE(screen->sideBar().isShown());
    engine::TableView* table = screen->sideBar().table();
    // Each case picks another face than the one before, because a selected cell does nothing when
    // tapped. Faces count from 1 and cells from 0, so face 3 is cell 2.
    for (Case c : {Case{2, 1}, Case{3, 2}, Case{4, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.face);
        screen->tableCellTouched(table, table->cellAtIndex(size_t(c.face - 1)));
        h.advance(0.2);
        EXPECT_EQ(h.store().getInt(keys::kCharacter, 0), c.face);
        const std::string n = std::to_string(c.face);
        EXPECT_EQ(picture(101), h.findByTexture("MakeupScene/Faces/" + n + ".png"));
        EXPECT_EQ(picture(104), h.findByTexture("MakeupScene/Lenses/Images/" + n + ".png"));
        EXPECT_EQ(picture(117), h.findByTexture("MakeupScene/Body/Hair/" + n + ".png"));
        EXPECT_EQ(picture(117)->localZOrder(), 6);
        // The eyebrows are checked by their file alone, not through an item code as the parts
        // above are.
        EXPECT_NE(h.findByTexture("MakeupScene/Eyebrows/" + n + ".png"), nullptr);
        const std::string v = std::to_string(c.fullBodyVariant);
        EXPECT_EQ(picture(102), h.findByTexture("MakeupScene/FullBody/" + v + ".png"));
        // The shine has to take the same number as the full body, not the number of the face: face
        // 4 gives picture 1 for both.
        EXPECT_EQ(picture(103), h.findByTexture("MakeupScene/FullBody/Shine/" + v + ".png"));
    }
}

TEST_F(MakeupFaceTest, TheSelectedCellTappedAgainDoesNothingNotEvenTheBounce) {
    tapAt(onScreen(tool(104)));
    h.advance(kSideBarSlid);
    engine::TableView* table = screen->sideBar().table();
    // Cell 2 is variant 3. This first tap does the whole work, its one sound included, so that the
    // second can be measured against it.
    screen->tableCellTouched(table, table->cellAtIndex(2));
    h.advance(0.3);
    ASSERT_EQ(item(104)->getSelectedSubItemNum(), 3);
    ASSERT_EQ(effects("mfx/thumbnail.mp3"), 1);
    engine::TableViewCell* cell = table->cellAtIndex(2);
    // Compared with the count before the second tap and not with 0, so the check does not depend
    // on whether the first bounce has ended. A new bounce would raise the number.
    const size_t running = cell->children().front()->numberOfRunningActions();
    screen->tableCellTouched(table, cell);
    EXPECT_EQ(effects("mfx/thumbnail.mp3"), 1);
    EXPECT_EQ(cell->children().front()->numberOfRunningActions(), running) << "no bounce";
    EXPECT_EQ(item(104)->getSelectedSubItemNum(), 3);
}

// A small item file: the face, a lipstick and three plain shells of one category, and none of the
// other items the screen looks up.
class MakeupFixtureTest : public MakeupSceneTest {
protected:
    // Points the harness at a resource folder with the small item file. This has to be an option,
    // as the screen reads the file while it is being built.
    MakeupFixtureTest()
        : MakeupSceneTest(GameHarness::Options().withResources(CORAL_SOURCE_DIR "/tests/game/makeup/fixture/")) {}
    // Replaces the base set-up and calls start() itself, to catch what building the screen logs.
    // Logging has to be turned on before the screen is built, and fetching the text also ends the
    // capture, so later output is not in it.
    void SetUp() override {
        engine::setLogQuiet(false);
        ::testing::internal::CaptureStderr();
        start();
        log = ::testing::internal::GetCapturedStderr();
    }
    std::string log;
};

TEST_F(MakeupFixtureTest, AFileWithoutTheLookedUpItemsLeavesThemOutWithOneLineEach) {
    for (int code : {102, 103, 104, 117, 118, 119, 124, 125, 127}) {
        const std::string line = "no item " + std::to_string(code) + " in the item file";
        const size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << code;
        // The search goes on from one character past the first hit, so a second line for the same
        // code would be found.
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << code << " named once";
    }
    // The file does hold the face, so it must not be reported. The blank after the number ends the
    // code, so a longer one starting with 101 would not match.
    EXPECT_EQ(log.find("no item 101 "), std::string::npos);
    // The screen is used as ever: a face, and through dress-up and back.
    goToPage(1);
    tapAt(onScreen(tool(101)));
    h.advance(kSideBarSlid);
    engine::TableView* table = screen->sideBar().table();
    // Cell 1 is face 2. Choosing a face also dresses items such as 102 and 117, which this file
    // lacks, and the mermaid still has to be saved.
    screen->tableCellTouched(table, table->cellAtIndex(1));
    EXPECT_EQ(h.store().getInt(keys::kCharacter, 0), 2);
    screen->nextButtonClicked();
    h.advance(0.6);
    screen->backButtonClicked();
    h.advance(0.6);
    EXPECT_TRUE(screen->isTouchEnabled());
}

TEST_F(MakeupFixtureTest, APlainItemsChoiceIsFollowedByItsWholeCategoryAMaskableOnesByItselfAlone) {
    goToPage(3);
    tapAt(onScreen(tool(131)));
    h.advance(kSideBarSlid);
    engine::TableView* table = screen->sideBar().table();
    ASSERT_EQ(table->numberOfCells(), 3u);
    // Cell 2 is variant 3. Only shell 131 is in the bar, but 132 and 133 share its category and
    // have to change with it.
    screen->tableCellTouched(table, table->cellAtIndex(2));
    for (int code : {131, 132, 133}) EXPECT_EQ(item(code)->getSelectedSubItemNum(), 3) << code;

    goToPage(2);
    tapAt(onScreen(tool(105)));
    h.advance(kSideBarSlid);
    // The side bar fills the same table again for another item, so the pointer taken for the
    // shells still serves. Cell 1 gives the lipstick variant 2, and the shells keep variant 3.
    screen->tableCellTouched(table, table->cellAtIndex(1));
    EXPECT_EQ(item(105)->getSelectedSubItemNum(), 2);
    for (int code : {131, 132, 133}) EXPECT_EQ(item(code)->getSelectedSubItemNum(), 3) << code;
}

// The jigsaw pushed over the screen from the final stage pops: the tables are loaded again and the
// final advertisement comes once.
TEST_F(MakeupSceneTest, EnteredAgainAfterTheJigsawReloadsTheTablesAndShowsTheFinalAdOnce) {
    screen->nextButtonClicked();
    h.advance(0.6);
    // The first press led into dress-up. This one leads to the final stage, which pushes the
    // jigsaw by itself, so the wait of 0.5 + 0.25 + 0.05 = 0.8 s covers both steps.
    screen->nextButtonClicked();
    h.advance(0.5 + 0.25 + 0.05);
    ASSERT_EQ(h.screenName(), "JigsawPuzzle");
    h.advance(1.0);
    // The final advertisement counts its showings under "FinalAd Count" (1, 3, 5 ...).
    EXPECT_EQ(h.store().getInt(keys::kFinalAdCount, 1), 1);
    // Only the rise from here on is checked, whatever number of reloads the way through the stages
    // has caused.
    const int reloads = dressup->count("reloadTable");
    // Uncovers the same screen, which is entered again and not built anew. The counter goes from 1
    // to 3, which is a single showing, since it moves by 2.
    h.director().popScene();
    h.advance(0.1);
    EXPECT_EQ(h.screenName(), "MakeupScene");
    EXPECT_EQ(h.store().getInt(keys::kFinalAdCount, 1), 3);
    EXPECT_EQ(h.countMessages("showChartBoost"), 1);
    EXPECT_EQ(dressup->count("reloadTable"), reloads + 1);
    EXPECT_TRUE(screen->isTouchEnabled());
    // An empty scene pushed and popped makes the screen enter once more, this time not from the
    // jigsaw. The counter has to stay at 3, so the return from the jigsaw must not be remembered
    // after its first use.
    h.director().pushScene(engine::Scene::create());
    h.advance(0.1);
    h.director().popScene();
    h.advance(0.1);
    EXPECT_EQ(h.store().getInt(keys::kFinalAdCount, 1), 3) << "once";
}

} // namespace
} // namespace game::testing
