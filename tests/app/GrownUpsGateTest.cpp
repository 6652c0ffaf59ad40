/*
 * Tests a gate that asks for a number written in words and opens a page only when that number is
 * tapped. The fixture puts the gate and a message box over a running scene, with touches and back
 * keys going in through one router. Results come out through two callbacks, which record opened
 * pages and asked questions in vectors. A question has to be asked before its numbers and button
 * centres are read, and closed before the next one can be asked.
 */
#include "app/GrownUpsGate.h"
#include "app/AppTestScene.h"
#include "app/DesktopMessageBox.h"
#include "app/InputRouter.h"
#include "app/NumberWords.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace app {
namespace {

constexpr const char* kPage = "https://example.org/page";

// Member order matters here: gate_ and input_ are built from h_, and input_ also takes the
// addresses of box_ and gate_, so it is declared after all three and destroyed before them.
class GrownUpsGateTest : public ::testing::Test {
protected:
    // Both callbacks capture this and write to vectors declared after gate_. That works because
    // they first run from a test body, when every member exists. The scene is run and stepped once
    // so that it is live before the first touch.
    GrownUpsGateTest()
        : h_(test::GameHarness::Options().withGl()), gate_(7, h_.director().winSize()),
          input_(h_.engine(), &box_, &gate_) {
        // Pages land in a list instead of a browser, so a test can tell which were opened and how
        // often.
        gate_.setOpener([this](const std::string& url) { opened_.push_back(url); });
        gate_.setObserver([this](const std::string& title, const std::string& text) {
            asked_.push_back(title + "|" + text);
        });
        h_.run(AppTestScene::scene());
        h_.step();
    }
    // A tap at window points.
    void tapAt(engine::Vec2 point) {
        // Press and lift are each followed by a step, so the scene runs a frame with the finger
        // down and another after it has lifted.
        input_.down(point);
        h_.step();
        input_.up(point);
        h_.step();
    }
    // Picks the first button whose number is not the answer, or -1 if there is none. It reads the
    // current question, so call it after ask.
    int wrongNumber() const {
        for (int n : gate_.numbers()) {
            if (n != gate_.answer()) return n;
        }
        return -1;
    }
    // Draws the scene first and the gate second into the same renderer, so the gate lies on top,
    // and captures only then. The renderer is dereferenced unchecked, which relies on the withGl()
    // option in the constructor.
    engine::Image frame() {
        engine::GLRenderer& gl = *h_.glRenderer();
        h_.director().drawScene(gl);
        gate_.draw(gl, h_.director().winSize());
        return gl.captureFrame();
    }

    test::GameHarness h_;
    DesktopMessageBox box_;
    GrownUpsGate gate_;
    InputRouter input_;
    std::vector<std::string> opened_, asked_;
    // In design points, unlike the gate's centres, so it goes through toWindow before tapAt.
    const engine::Vec2 messageButton_{320, 600};
};

TEST(NumberWords, WritesNumbersAsAGrownUpReadsThem) {
    // Words cover 0 to 99, with a hyphen between tens and units. The last two cases lie just past
    // either end of that range and come back as digits.
    const std::pair<int, const char*> cases[] = {{0, "zero"},         {11, "eleven"},      {14, "fourteen"},
                                                 {20, "twenty"},      {47, "forty-seven"}, {90, "ninety"},
                                                 {99, "ninety-nine"}, {100, "100"},        {-3, "-3"}};
    for (const auto& [number, words] : cases)
        EXPECT_EQ(NumberWords::english(number), words) << number;
}

TEST_F(GrownUpsGateTest, AsksForANumberInWordsAmongFourDifferentButtons) {
    ASSERT_TRUE(gate_.ask(kPage));
    EXPECT_TRUE(gate_.isShowing());
    EXPECT_EQ(gate_.question(), "Tap the number " + NumberWords::english(gate_.answer()));
    EXPECT_EQ(gate_.question().find_first_of("0123456789"), std::string::npos) << "the number is in words";
    // A set drops duplicates, so four entries left mean four different buttons.
    std::set<int> numbers(gate_.numbers().begin(), gate_.numbers().end());
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers.count(gate_.answer()), 1u);
    for (int n : numbers) {
        // Both limits are inclusive.
        EXPECT_GE(n, GrownUpsGate::kLowest);
        EXPECT_LE(n, GrownUpsGate::kHighest);
    }
    EXPECT_EQ(asked_, (std::vector<std::string>{std::string("For grown-ups|") + gate_.question()}));
    // The refused request must not reach the observer either, so the list of questions stays at
    // one.
    EXPECT_FALSE(gate_.ask("https://example.org/other")) << "a second page while one is asked for";
    EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(GrownUpsGateTest, EachQuestionIsNewAndTheSeedReplaysThemAll) {
    // One gate shares the fixture's seed of 7 and the other has its own, so the first must match
    // gate_ round by round while the second must drift away.
    GrownUpsGate again(7, h_.director().winSize()), other(8, h_.director().winSize());
    std::set<std::string> questions, otherQuestions;
    std::set<long> answerPlaces;
    int lastAnswer = -1;
    for (int i = 0; i < 12; ++i) {
        // All three gates are asked once a round, which keeps their sequences in step. Closing is
        // needed because ask refuses while a question shows; the question, numbers and answer stay
        // readable afterwards.
        for (GrownUpsGate* g : {&gate_, &again, &other}) {
            g->ask(kPage);
            g->close();
        }
        EXPECT_EQ(again.question(), gate_.question());
        EXPECT_EQ(again.numbers(), gate_.numbers());
        EXPECT_NE(gate_.answer(), lastAnswer) << "the same question twice in a row";
        lastAnswer = gate_.answer();
        questions.insert(gate_.question());
        otherQuestions.insert(other.question());
        const auto& n = gate_.numbers();
        // Stores the answer's index among the buttons, 0 to 3, to show that its place changes
        // between rounds.
        answerPlaces.insert(std::find(n.begin(), n.end(), gate_.answer()) - n.begin());
    }
    // Twelve rounds may repeat up to two questions, as long as no two neighbours are the same.
    EXPECT_GE(questions.size(), 10u);
    EXPECT_GT(answerPlaces.size(), 1u) << "the right button always in the same place";
    EXPECT_NE(questions, otherQuestions) << "another seed asks the same questions";
}

TEST_F(GrownUpsGateTest, OnlyTheRightNumberOpensThePage) {
    gate_.ask(kPage);
    // A wrong number closes the gate just as the close button and the back key do, so each round
    // has to ask again. The list of opened pages is never cleared, so the last check also proves
    // that the first three rounds opened nothing.
    tapAt(gate_.numberCentre(wrongNumber()));
    EXPECT_FALSE(gate_.isShowing());
    EXPECT_TRUE(opened_.empty());

    gate_.ask(kPage);
    tapAt(gate_.closeCentre());
    EXPECT_FALSE(gate_.isShowing());
    EXPECT_TRUE(opened_.empty());

    gate_.ask(kPage);
    input_.back();
    EXPECT_FALSE(gate_.isShowing());
    EXPECT_TRUE(opened_.empty());

    gate_.ask(kPage);
    tapAt(gate_.numberCentre(gate_.answer()));
    EXPECT_FALSE(gate_.isShowing());
    EXPECT_EQ(opened_, (std::vector<std::string>{kPage}));
}

TEST_F(GrownUpsGateTest, AButtonActsOnlyWhenTheFingerLiftsOnIt) {
    gate_.ask(kPage);
    // The press starts on the right number and ends on a wrong one. Neither may act: the first
    // would open the page, the second would close the gate.
    input_.down(gate_.numberCentre(gate_.answer()));
    h_.step();
    input_.up(gate_.numberCentre(wrongNumber()));
    h_.step();
    tapAt({5, 5}); // off the sheet
    EXPECT_TRUE(gate_.isShowing());
    EXPECT_TRUE(opened_.empty());
}

TEST_F(GrownUpsGateTest, TouchesAndTheBackKeyReachNothingElseWhileItShows) {
    box_.show("", "Picture saved to Photos!");
    gate_.ask(kPage);
    // Three things could take this tap: the gate, the message box under it and the scene's button
    // under both. While the gate shows, the lower two must not notice it.
    tapAt(h_.toWindow(messageButton_));
    EXPECT_EQ(h_.countMessages("testTapped"), 0);
    EXPECT_TRUE(box_.isShowing()) << "the tap went through the gate to the message box";
    input_.back();
    EXPECT_FALSE(gate_.isShowing());
    EXPECT_TRUE(box_.isShowing()) << "one back key closes one thing";
    // The second back key closes the message box, and only then does the same tap reach the scene
    // and send its message.
    input_.back();
    tapAt(h_.toWindow(messageButton_));
    EXPECT_EQ(h_.countMessages("testTapped"), 1);
}

TEST_F(GrownUpsGateTest, DrawsItsSheetAndButtonsOverTheSceneWhichKeepsRunning) {
    ASSERT_NE(h_.glRenderer(), nullptr);
    gate_.ask(kPage);
    engine::Node* bubble = h_.findByName("bubble");
    ASSERT_NE(bubble, nullptr);
    float before = bubble->position().y;
    h_.advance(0.5);
    EXPECT_GT(bubble->position().y, before) << "the scene stops behind the gate";

    engine::Image shown = frame();
    // Allows 8 levels of difference a channel, so small rounding or blending differences do not
    // fail the test.
    auto near = [](engine::Color4B c, engine::Color3B want) {
        return std::abs(c.r - want.r) <= 8 && std::abs(c.g - want.g) <= 8 && std::abs(c.b - want.b) <= 8;
    };
    // The pearl sheet between the buttons, a coral number button a little off its label, the close
    // button's deeper coral at its edge.
    engine::Vec2 a = gate_.numberCentre(gate_.numbers()[0]), b = gate_.numberCentre(gate_.numbers()[1]);
    EXPECT_TRUE(near(shown.pixelFromBottom(int((a.x + b.x) / 2), int(a.y)), {255, 243, 230}));
    for (int n : gate_.numbers()) {
        engine::Vec2 c = gate_.numberCentre(n);
        EXPECT_TRUE(near(shown.pixelFromBottom(int(c.x) - 70, int(c.y)), {255, 127, 142})) << n;
    }
    engine::Vec2 close = gate_.closeCentre();
    EXPECT_TRUE(near(shown.pixelFromBottom(int(close.x) - 30, int(close.y)), {196, 71, 92}));
    gate_.close();
    // A closed gate has no overlay, so callers must be ready for null.
    EXPECT_EQ(gate_.overlay(h_.director().winSize()), nullptr);
}

TEST_F(GrownUpsGateTest, ButtonsFollowTheWindowItIsDrawnIn) {
    gate_.ask(kPage);
    engine::Vec2 small = gate_.numberCentre(gate_.answer());
    // Asking for the overlay at a new size also moves the centres that numberCentre reports, so a
    // centre read earlier is stale after a resize.
    ASSERT_NE(gate_.overlay({1080, 1920}), nullptr);
    engine::Vec2 large = gate_.numberCentre(gate_.answer());
    EXPECT_GT(large.x, small.x);
    EXPECT_GT(large.y, small.y);
    engine::Node* sheet = gate_.overlay({1080, 1920})->childByName("sheet");
    ASSERT_NE(sheet, nullptr);
    int found = 0;
    for (const engine::Ref<engine::Node>& child : sheet->children()) {
        // Number buttons share one name and carry their number as the tag, so both are needed to
        // find the answer's button.
        if (child->name() == "number" && child->tag() == gate_.answer()) {
            // The child's position is relative to the sheet. Converted to world space it must
            // agree with numberCentre, or touches would miss the drawn button.
            engine::Vec2 centre = sheet->convertToWorldSpace(child->position());
            EXPECT_NEAR(centre.x, large.x, 1.0f);
            EXPECT_NEAR(centre.y, large.y, 1.0f);
            ++found;
        }
    }
    // Without this count the loop would pass even if no button matched.
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace app
