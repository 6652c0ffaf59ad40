// The camera of the final stage in pixels: what the photo file holds, what the sheet shows, the
// menus around it, two photos in a row, a write that fails and a second tap while writing.

#include "tests/game/final/FinalStageFixture.h"

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "game/shell/BackdropRounds.h"
#include "tests/support/Picture.h"

#include <cmath>
#include <cstdlib>

namespace game::testing {
namespace {

using engine::Color4F;

const Color4F kRed{1, 0, 0, 1};
const Color4F kBlue{0, 0, 1, 1};

// The mean difference of one channel value between a captured screen and a photo file of its size.
double meanDifference(const engine::Image& screen, const test::Picture& photo) {
    double sum = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            engine::Color4B a = screen.pixel(x, y);
            const uint8_t* b = photo.at(x, y);
            sum += std::abs(a.r - b[0]) + std::abs(a.g - b[1]) + std::abs(a.b - b[2]);
        }
    return sum / (3.0 * screen.width * screen.height);
}

bool near(engine::Color4B c, int r, int g, int b, int tolerance = 40) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

class FinalScenePhotoTest : public FinalStageTest {
protected:
    FinalScenePhotoTest() : FinalStageTest(test::GameHarness::Options().withGl()) {}
    void SetUp() override {
        if (!h.glRenderer()) GTEST_SKIP() << "no headless GL here";
        owner->paintDisc(kRed);
        startStage();
    }

    // Taps the camera and lets the file be written (its answer comes at the next frame).
    void takePhoto() {
        h.tapNode(menuItem("camera"));
        h.step();
    }
    void closePhoto() {
        engine::Node* cross = h.findByName("close");
        ASSERT_NE(cross, nullptr);
        h.tapNode(cross);
    }
    // The screen's pixel under the photo's centre, where the disc shows in it.
    engine::Color4B photoCentre() { return h.capture().pixelFromBottom(320, 450 + 30); }
    bool photoShown() const { return owner->childByTag(FinalScene::kPhotoTag) != nullptr; }
};

TEST_F(FinalScenePhotoTest, TheFileShowsTheStageInItsFrameWithoutEitherMenu) {
    // What the camera should draw: the stage with the frame over it and neither menu.
    engine::Image withMenus = h.capture();
    owner->settings()->setVisible(false);
    stage->finalMenu()->setVisible(false);
    engine::Ref<engine::Sprite> frame = BackdropRounds::photoFrame();
    stage->addChild(frame, 20);
    engine::Image expected = h.capture();
    frame->removeFromParent();
    owner->settings()->setVisible(true);
    stage->finalMenu()->setVisible(true);

    stage->cameraButtonClicked(); // in the same frame, so nothing has moved since
    h.step();
    test::Picture photo(photoFile());
    ASSERT_EQ(photo.w, 640);
    ASSERT_EQ(photo.h, 960);
    EXPECT_LT(meanDifference(expected, photo), 3.0) << "the JPEG of the screen as the camera sees it";
    EXPECT_GT(meanDifference(withMenus, photo), meanDifference(expected, photo) + 1.0);
    // The camera button's place at the bottom shows the stage, not the button.
    engine::Node* camera = menuItem("camera");
    engine::Vec2 at = test::GameHarness::centreOf(camera);
    engine::Color4B inPhoto{photo.fromBottom(int(at.x), int(at.y))[0], photo.fromBottom(int(at.x), int(at.y))[1],
                            photo.fromBottom(int(at.x), int(at.y))[2], 255};
    engine::Color4B stageThere = expected.pixelFromBottom(int(at.x), int(at.y));
    EXPECT_TRUE(near(inPhoto, stageThere.r, stageThere.g, stageThere.b, 24));
    // The frame was only in the picture.
    EXPECT_EQ(h.findByTexture("FinalScene/frame.png"), nullptr);
}

TEST_F(FinalScenePhotoTest, AWrittenFileBringsTheFlashTheSheetThePhotoAndTheAnnouncement) {
    size_t from = h.bridge().messages().size();
    takePhoto();
    EXPECT_EQ(effects("mfx/camera.mp3"), 1);
    EXPECT_TRUE(std::filesystem::exists(photoFile()));

    engine::Node* sheet = owner->childByTag(FinalScene::kSheetTag);
    auto* photo = dynamic_cast<engine::Sprite*>(owner->childByTag(FinalScene::kPhotoTag));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(sheet->localZOrder(), 22);
    EXPECT_EQ(photo->localZOrder(), 22);
    EXPECT_EQ(photo->texturePath(), h.dataDir() + "CoralParlour.jpg");
    EXPECT_FLOAT_EQ(photo->rotation(), 4);
    EXPECT_FLOAT_EQ(photo->scale(), 0.85f);
    EXPECT_NE(h.findByName("flash"), nullptr);
    ASSERT_EQ(h.messageBox().alerts().size(), 1u);
    EXPECT_EQ(h.messageBox().alerts()[0].title, "");
    EXPECT_EQ(h.messageBox().alerts()[0].text, "Picture saved to Photos!");
    EXPECT_EQ(sentSince(from), (std::vector<std::string>{"saveScreenShot", "logEvent ScreenShot Button Clicked"}));

    // The sheet shows the photo: the red disc, under the dimming sheet.
    engine::Color4B centre = photoCentre();
    EXPECT_GT(centre.r, centre.b + 60);
    h.advance(0.2);
    EXPECT_EQ(h.findByName("flash"), nullptr) << "the flash fades and goes";
}

TEST_F(FinalScenePhotoTest, BothMenusHideWhileThePhotoShowsAndTheCloseButtonBringsThemBack) {
    EXPECT_TRUE(settingsShown() && finalMenuShown());
    takePhoto();
    ASSERT_TRUE(photoShown());
    for (double later : {0.0, 3.0}) {
        h.advance(later);
        EXPECT_FALSE(settingsShown()) << later << " s after";
        EXPECT_FALSE(stage->finalMenu()->isVisible()) << later << " s after";
        EXPECT_FALSE(stage->finalMenu()->isEnabled()) << later << " s after";
    }
    size_t from = h.bridge().messages().size();
    closePhoto();
    EXPECT_TRUE(settingsShown());
    EXPECT_TRUE(finalMenuShown());
    EXPECT_EQ(owner->childByTag(FinalScene::kSheetTag), nullptr);
    EXPECT_FALSE(photoShown());
    EXPECT_EQ(sentSince(from), (std::vector<std::string>{"showChartBoost"}));
    EXPECT_EQ(effects("mfx/btn.mp3"), 1);
}

TEST_F(FinalScenePhotoTest, TheSecondPhotoShowsTheSecondFile) {
    takePhoto();
    engine::Color4B first = photoCentre();
    EXPECT_GT(first.r, first.b + 60);
    closePhoto();

    owner->paintDisc(kBlue);
    h.step();
    takePhoto();
    ASSERT_TRUE(photoShown());
    engine::Color4B second = photoCentre();
    EXPECT_GT(second.b, second.r + 60) << "the new file, not the first picture kept by the cache";
    EXPECT_EQ(h.countMessages("saveScreenShot"), 2);
}

TEST_F(FinalScenePhotoTest, TheFrameIsNeverOnScreen) {
    // The frame's own colour at the left edge, which the stage's background never has there.
    test::Picture framePicture(h.resourceDir() + "FinalScene/frame.png");
    ASSERT_FALSE(framePicture.empty());
    const uint8_t* edge = framePicture.at(4, 480);
    ASSERT_GT(edge[3], 200);
    EXPECT_FALSE(near(h.capture().pixel(4, 480), edge[0], edge[1], edge[2], 12));
    // Every frame from the tap to the sheet, and after it is closed.
    h.tapNode(menuItem("camera"));
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(h.findByTexture("FinalScene/frame.png"), nullptr) << "frame " << frame;
        EXPECT_FALSE(near(h.capture().pixel(4, 480), edge[0], edge[1], edge[2], 12)) << "frame " << frame;
        h.step();
    }
    ASSERT_TRUE(photoShown());
    closePhoto();
    EXPECT_EQ(h.findByTexture("FinalScene/frame.png"), nullptr);
}

TEST_F(FinalScenePhotoTest, AFailedWriteShowsNothingAndLeavesTheCameraUsable) {
    // A folder where the photo should go makes the final rename fail.
    std::filesystem::create_directories(photoFile() / "blocked");
    size_t from = h.bridge().messages().size();
    takePhoto();
    EXPECT_FALSE(photoShown());
    EXPECT_EQ(owner->childByTag(FinalScene::kSheetTag), nullptr);
    EXPECT_EQ(h.findByName("flash"), nullptr);
    EXPECT_TRUE(h.messageBox().alerts().empty());
    EXPECT_TRUE(sentSince(from).empty());
    EXPECT_FALSE(stage->isSavingPhoto());
    EXPECT_TRUE(settingsShown());
    EXPECT_TRUE(finalMenuShown());

    std::filesystem::remove_all(photoFile());
    takePhoto();
    EXPECT_TRUE(photoShown());
    EXPECT_EQ(h.countMessages("saveScreenShot"), 1);
    EXPECT_EQ(effects("mfx/camera.mp3"), 2);
}

TEST_F(FinalScenePhotoTest, ASecondTapWhileThePhotoIsWrittenDoesNothing) {
    // The second tap comes from the stage's own camera or from the settings menu's, which hands it on.
    struct Case {
        const char* second;
        std::function<void()> tap;
    };
    const std::vector<Case> cases{
        {"final camera", [this] { stage->cameraButtonClicked(); }},
        {"settings camera", [this] { owner->settings()->cameraButtonInMakeupSceneClicked(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        int sounds = effects("mfx/camera.mp3");
        stage->cameraButtonClicked();
        EXPECT_TRUE(stage->isSavingPhoto());
        c.tap();
        h.step();
        EXPECT_EQ(effects("mfx/camera.mp3"), sounds + 1);
        int photos = 0;
        for (engine::Node* child : owner->children()) photos += child->tag() == FinalScene::kPhotoTag;
        EXPECT_EQ(photos, 1);
        // And while the photo shows, the camera is not taken again either.
        c.tap();
        h.step();
        EXPECT_EQ(effects("mfx/camera.mp3"), sounds + 1);
        closePhoto();
    }
    EXPECT_EQ(h.countMessages("saveScreenShot"), 2);
}

} // namespace
} // namespace game::testing
