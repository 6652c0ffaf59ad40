// The makeup screen's stage changes: on from dress-up to the final stage with the jigsaw pushed
// over it, the settings menu's next and camera buttons by the stored "Scene", the restart and
// main-menu dialogs, and the screen as the game's table of routes builds it.

#include "tests/game/makeup/MakeupSceneFixture.h"

#include "engine/actions/DelayTime.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/shell/DialogHelper.h"
#include "game/shell/SettingsButton.h"

namespace game::testing {
namespace {

using MakeupStagesTest = MakeupSceneTest;

engine::MenuItem* nextItem(MakeupScene* screen) {
    return dynamic_cast<engine::MenuItem*>(screen->settings()->getNextMenu()->childByTag(SettingsButton::kNextTag));
}

TEST_F(MakeupStagesTest, OnFromDressupTheVeilTheFinalStageTheChimeAndTheJigsawAQuarterSecondLater) {
    screen->nextButtonClicked();
    h.advance(0.6);
    ASSERT_TRUE(screen->isInDressup());
    screen->settings()->settingsButtonClicked();
    h.advance(0.4);
    ASSERT_TRUE(screen->settings()->getDropDownMenu()->isVisible());
    dressup->runAction(engine::DelayTime::create(10));
    const int clicks = effects("mfx/btn.mp3");

    screen->nextButtonClicked();
    EXPECT_FALSE(screen->isInDressup());
    EXPECT_EQ(h.store().getString(keys::kScene), "FinalScene");
    EXPECT_EQ(dressup->numberOfRunningActions(), 0u);
    EXPECT_EQ(effects("mfx/btn.mp3"), clicks + 2) << "its own click and the settings menu closing";
    EXPECT_NE(screen->childByName("veil"), nullptr);
    h.advance(0.45);
    EXPECT_EQ(final->count("enableScreen"), 0);
    EXPECT_FALSE(screen->settings()->getDropDownMenu()->isVisible()) << "the settings menu closed";
    h.advance(0.1);
    EXPECT_EQ(final->count("enableScreen"), 1);
    EXPECT_TRUE(final->isVisible());
    EXPECT_TRUE(screen->isInFinal());
    EXPECT_EQ(effects("mfx/chime.mp3"), 1);
    EXPECT_FALSE(named("background")->isVisible());
    EXPECT_NEAR(picture(102)->scale(), 0.9f, 1e-4f);
    EXPECT_NEAR(picture(102)->position().y, 450, 11) << "and it floats on";
    EXPECT_NEAR(named("face")->scale(), 0.324f, 1e-4f);
    EXPECT_EQ(dressup->calls.back(), "disable");
    EXPECT_FALSE(dressup->isVisible());
    EXPECT_TRUE(dressup->bubbles->isVisible());
    EXPECT_TRUE(dressup->shellPicture->isVisible());
    EXPECT_NEAR(dressup->shellPicture->scale(), 0.9f, 1e-4f);
    EXPECT_NEAR(dressup->shellPicture->position().y, 354, 1e-3f);
    EXPECT_FALSE(screen->childByName("navigationMenu")->isVisible());
    EXPECT_FALSE(h.director().isInTransition());
    h.advance(0.2);
    EXPECT_EQ(h.screenName(), "JigsawPuzzle") << "pushed with its fade";
    EXPECT_TRUE(h.director().isInTransition());
}

TEST_F(MakeupStagesTest, ASecondTapOfTheNavigationDuringTheVeilStartsNoSecondStageChange) {
    screen->nextButtonClicked();
    h.advance(0.6);
    Node* next = h.findByName("nextButton");
    ASSERT_NE(next, nullptr);
    h.tapNode(next);
    h.tapNode(next);
    h.advance(1.0);
    EXPECT_EQ(final->count("enableScreen"), 1);
    EXPECT_EQ(dressup->count("enable"), 1) << "dress-up is not set up again";
    EXPECT_TRUE(screen->isInFinal());
    EXPECT_FALSE(screen->isInDressup());
}

// The settings menu's next button acts by the stored "Scene": from the makeup stage it leads to the
// spa; in the final stage it shows the final screen (tag 1, then the starlight) or goes back (tag 2).
TEST_F(MakeupStagesTest, TheSettingsMenusNextButtonInTheFinalStageGoesOnAndBack) {
    h.store().setString(keys::kScene, "FinalScene");
    engine::MenuItem* next = nextItem(screen);
    ASSERT_NE(next, nullptr);
    goToPage(3);
    screen->settings()->nextButtonClicked(next);
    EXPECT_EQ(next->tag(), SettingsButton::kBackTag);
    Node* starlight = screen->childByTag(SettingsButton::kStarlightTag);
    ASSERT_NE(starlight, nullptr);
    EXPECT_FALSE(starlight->isVisible());
    h.advance(0.55);
    EXPECT_TRUE(starlight->isVisible());
    EXPECT_TRUE(screen->isInFinal());
    h.advance(0.3);
    h.director().popScene();
    h.advance(0.6);

    screen->settings()->nextButtonClicked(next);
    EXPECT_EQ(next->tag(), SettingsButton::kNextTag);
    EXPECT_EQ(screen->childByTag(SettingsButton::kStarlightTag), nullptr);
    EXPECT_EQ(h.store().getString(keys::kScene), "MakeupScene");
    EXPECT_FALSE(screen->settings()->getNextMenu()->isVisible());
    EXPECT_EQ(screen->pages().current(), 2) << "the page before";
    screen->pages().strip()->setVisible(false);
    h.advance(0.55);
    EXPECT_TRUE(screen->pages().strip()->isVisible()) << "the pages show behind the veil";
}

TEST_F(MakeupStagesTest, TheSettingsMenusNextButtonOnTheMakeupStageLeadsToTheSpa) {
    screen->settings()->nextButtonClicked(nextItem(screen));
    h.advance(1.1);
    EXPECT_EQ(h.screenName(), "SpaScene");
}

// The camera hides the bars for the photo and brings them back as they were: in dress-up the
// makeup bars stay hidden. In the final stage the final screen takes the photo.
TEST_F(MakeupStagesTest, TheCameraHidesTheBarsForThePhotoAndInTheFinalStageAsksTheFinalScreen) {
    struct Case {
        bool dressup;
        bool barsAfter;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.dressup);
        if (c.dressup) {
            screen->nextButtonClicked();
            h.advance(0.6);
        }
        screen->hideBarsForPhoto();
        EXPECT_FALSE(screen->pages().strip()->isVisible());
        EXPECT_FALSE(screen->pages().barPicture()->isVisible());
        screen->showBarsAfterPhoto();
        EXPECT_EQ(screen->pages().strip()->isVisible(), c.barsAfter);
        EXPECT_EQ(screen->pages().barPicture()->isVisible(), c.barsAfter);
        EXPECT_FALSE(screen->sideBar().node()->isVisible()) << "out of sight it stays hidden";
    }
    h.store().setString(keys::kScene, "FinalScene");
    screen->settings()->cameraButtonInMakeupSceneClicked();
    EXPECT_EQ(final->count("camera"), 1);
}

TEST_F(MakeupStagesTest, TheRestartDialogStartsANewMakeupScreenTheMainMenuDialogGoesHome) {
    screen->dialogs()->showRestartDialog();
    screen->dialogs()->restartClicked(nullptr);
    h.advance(1.1);
    EXPECT_EQ(h.screenName(), "MakeupScene");
    EXPECT_NE(h.runningScene()->childByName("MakeupScene"), screen) << "a new one";
    auto* fresh = dynamic_cast<MakeupScene*>(h.runningScene()->childByName("MakeupScene"));
    ASSERT_NE(fresh, nullptr);
    fresh->dialogs()->showMainMenuDialog();
    fresh->dialogs()->mainmenuClicked(nullptr);
    h.advance(1.1);
    EXPECT_EQ(h.screenName(), "MainMenuScene");
}

// What the program's --scene MakeupScene starts: the screen the table of routes builds.
TEST(MakeupSceneRoute, TheTableOfRoutesBuildsTheScreenWithTheStoredMermaid) {
    GameHarness h(GameHarness::Options().withStore([](engine::KeyValueStore& s) { s.setInt(keys::kCharacter, 3); }));
    ASSERT_TRUE(h.runScene("MakeupScene"));
    h.advance(1.5);
    EXPECT_EQ(h.screenName(), "MakeupScene");
    EXPECT_NE(h.findByTexture("MakeupScene/Characters/3/body.png"), nullptr);
    auto* screen = dynamic_cast<MakeupScene*>(h.runningScene()->childByName("MakeupScene"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isTouchEnabled());
}

} // namespace
} // namespace game::testing
