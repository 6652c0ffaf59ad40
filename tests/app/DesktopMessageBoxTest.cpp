/*
 * Checks the message box that is drawn over the running scene, both by its pixels and by where
 * taps go. Input enters through an InputRouter that knows the engine and the box, and the harness
 * counts the messages that reach the game. A touch belongs to whichever of the two was in front
 * when it began, and further boxes wait in a queue until the current one is closed.
 */
#include "app/DesktopMessageBox.h"
#include "app/AppTestScene.h"
#include "app/InputRouter.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Pixels as the window shows them: the scene, then the box over it.
engine::Image frame(test::GameHarness& h, DesktopMessageBox& box) {
    engine::GLRenderer& gl = *h.glRenderer();
    h.director().drawScene(gl);
    box.draw(gl, h.director().winSize());
    return gl.captureFrame();
}

::testing::AssertionResult near(engine::Color4B c, int r, int g, int b) {
    // Eight steps of tolerance per channel absorb rounding and blending differences between GL
    // drivers.
    if (std::abs(c.r - r) <= 8 && std::abs(c.g - g) <= 8 && std::abs(c.b - b) <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

class DesktopMessageBoxTest : public ::testing::Test {
protected:
    DesktopMessageBoxTest() : h_(test::GameHarness::Options().withGl()), input_(h_.engine(), &box_) {
        h_.run(AppTestScene::scene());
        h_.step();
    }
    // Steps a frame after the press and again after the release, so the scene handles them in
    // separate frames.
    void tap(engine::Vec2 design) {
        input_.down(h_.toWindow(design));
        h_.step();
        input_.up(h_.toWindow(design));
        h_.step();
    }

    // Members are built in this order: input_ takes the engine from h_ and the address of box_, so
    // it has to come after both.
    test::GameHarness h_;
    DesktopMessageBox box_;
    InputRouter input_;
    const engine::Vec2 messageButton_{320, 600};
};

TEST_F(DesktopMessageBoxTest, DrawsOverTheSceneWhichKeepsRunning) {
    ASSERT_NE(h_.glRenderer(), nullptr);
    // The middle of the window is the coral "alert" button before the box comes.
    EXPECT_TRUE(near(frame(h_, box_).pixelFromBottom(320, 480), 255, 127, 142));

    box_.show("", "Picture saved to Photos!");
    ASSERT_TRUE(box_.isShowing());
    EXPECT_EQ(box_.text(), "Picture saved to Photos!");
    engine::Node* bubble = h_.findByName("bubble");
    ASSERT_NE(bubble, nullptr);
    // The bubble moves by a running action, so a higher position half a second later shows that
    // showing the box did not pause the director.
    float before = bubble->position().y;
    h_.advance(0.5);
    EXPECT_GT(bubble->position().y, before) << "the scene stops behind the box";
    EXPECT_EQ(bubble->numberOfRunningActions(), 1u);

    engine::Image shown = frame(h_, box_);
    // The pearl sheet in the middle, the coral OK button on it, the dimmed water around.
    EXPECT_TRUE(near(shown.pixelFromBottom(100, 480), 255, 243, 230));
    engine::Vec2 ok = box_.okButtonCentre();
    EXPECT_TRUE(near(shown.pixelFromBottom(int(ok.x) - 60, int(ok.y)), 255, 127, 142));
    engine::Color4B water = frame(h_, box_).pixelFromBottom(20, 20);
    // The comma operator dismisses the box before the second frame is drawn, so the same pixel is
    // compared with and without the dimming.
    engine::Color4B clear = (box_.dismiss(), frame(h_, box_).pixelFromBottom(20, 20));
    EXPECT_LT(water.g, clear.g) << "the scene behind the box is dimmed";
}

// The release must be swallowed along with the press. Otherwise the button underneath would fire
// as the box closes; the second, identical tap shows that it does work.
TEST_F(DesktopMessageBoxTest, TakesTheTapThatDismissesIt) {
    box_.show("Title", "Text");
    tap(messageButton_);
    EXPECT_FALSE(box_.isShowing());
    EXPECT_EQ(h_.countMessages("testTapped"), 0) << "the game saw the tap that closed the box";
    tap(messageButton_);
    EXPECT_EQ(h_.countMessages("testTapped"), 1);
}

// The game saw the press, so it must also get the release, or its button would stay held. The box
// opened in between neither takes that release nor closes because of it.
TEST_F(DesktopMessageBoxTest, ATouchBegunBeforeTheBoxEndsInTheGame) {
    input_.down(h_.toWindow(messageButton_));
    h_.step();
    box_.show("", "Picture saved to Photos!");
    input_.up(h_.toWindow(messageButton_));
    h_.step();
    EXPECT_EQ(h_.countMessages("testTapped"), 1);
    EXPECT_TRUE(box_.isShowing());
}

// The back key closes "first" and brings up "second"; a tap away from the button then closes that
// one. The observer hears of both in the order they were queued.
TEST_F(DesktopMessageBoxTest, BoxesWaitTheirTurnAndTheBackKeyClosesThem) {
    std::vector<std::string> told;
    box_.setObserver(
        [&](const std::string& title, const std::string& text) { told.push_back(title + "|" + text); });
    box_.show("", "first");
    box_.show("", "second");
    EXPECT_EQ(box_.text(), "first");
    EXPECT_EQ(box_.waiting(), 1u);
    input_.back();
    EXPECT_EQ(box_.text(), "second");
    tap({100, 100});
    EXPECT_FALSE(box_.isShowing());
    EXPECT_EQ(told, (std::vector<std::string>{"|first", "|second"}));
    EXPECT_EQ(box_.overlay(h_.director().winSize()), nullptr);
}

TEST_F(DesktopMessageBoxTest, LaysOutForTheWindowItIsDrawnIn) {
    box_.show("", "Picture saved to Photos!");
    engine::Node* small = box_.overlay({640, 960});
    ASSERT_NE(small, nullptr);
    // The width is copied out before overlay() is called again, so the comparison does not depend
    // on the first node still being there.
    float smallWidth = small->childByName("sheet")->contentSize().width;
    engine::Node* large = box_.overlay({1080, 1920});
    ASSERT_NE(large, nullptr);
    EXPECT_GT(large->childByName("sheet")->contentSize().width, smallWidth);
    EXPECT_EQ(large->contentSize(), engine::Size(1080, 1920));
}

} // namespace
} // namespace app
