/*
 * Plays short scripts and random gestures against a live game session, then checks the exit code,
 * the frame count and the JSON-lines logs left behind. The fixture opens one AutomationLog in a
 * temporary folder and hands its address to the session setup, so the session and the script
 * runner work with the same output folder. A test that needs another screen changes setup_ first,
 * then starts a session, plays, and reads the logs last. The frame callbacks pass a fixed step of
 * 1/60 s, so frame counts and log times can be compared with exact numbers.
 */
#include "app/ScriptRunner.h"
#include "app/AppTestScene.h"
#include "app/AutomationLog.h"
#include "app/GameSession.h"
#include "app/Monkey.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/ScreenRoutes.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> readLines(const fs::path& path) { return test::readJsonLines(path); }

// Sessions without a window or a sound device: the null renderer and the recording sound engine.
class SessionTest : public ::testing::Test {
protected:
    // The log has to be open before a session starts, because the setup carries a pointer to it. A
    // failed assertion here is fatal, so Google Test skips the test body.
    void SetUp() override {
        setup_.writableDir = (root_ / "data").string();
        setup_.resourceDir = CORAL_TEST_RESOURCE_DIR;
        setup_.sound = false;
        setup_.scene = AppTestScene::kName;
        std::string error;
        ASSERT_TRUE(log_.open((root_ / "out").string(), error)) << error;
        setup_.log = &log_;
    }

    // Returns null on failure after recording it with EXPECT, since ASSERT macros need a void
    // function. Callers therefore check the pointer with ASSERT_TRUE before using it.
    std::unique_ptr<GameSession> start() {
        std::string error;
        auto session = GameSession::start(setup_, error);
        EXPECT_TRUE(session) << error;
        return session;
    }
    ScriptRunner::Outcome play(GameSession& session, const std::string& text) {
        // The comma expression runs one frame, drops its result and answers true, so the callback
        // itself does not ask the runner to stop. The name "test.txt" becomes the prefix of the
        // error messages checked below.
        ScriptRunner runner(
            session, [&] { return session.frame(1.0f / 60), true; }, log_.folder(), "test.txt");
        return runner.run(Script::parse(text));
    }

    // The order of the members matters: root_ is initialised from folder_, so folder_ must stand
    // above it. Destruction runs the other way, so the log goes before the folder that holds its
    // files.
    const test::TempFolder folder_{"coral-session"};
    const fs::path root_ = folder_.path();
    GameSession::Setup setup_;
    AutomationLog log_;
};

TEST_F(SessionTest, AScriptTapsAMenuItemAndTheLogsTellWhatHappened) {
    auto session = start();
    ASSERT_TRUE(session);
    // Message, alert, a tap that closes the box, next.
    auto outcome =
        play(*session, "wait 1\ntap 320 600\ntap 320 480\ndump menu\ntap 10 10\ntap 320 360\nwait 1\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    // 60 frames, two for each tap, 60 more.
    EXPECT_EQ(outcome.frames, 60 + 2 + 2 + 2 + 2 + 60);

    auto messages = readLines(root_ / "out" / "messages.jsonl");
    // One record for four taps: the first tap hits the message item, the second opens the alert,
    // the third closes it and the fourth leads to the next scene.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["method"], "testTapped");
    EXPECT_EQ(messages[0]["args"]["count"], 1);
    EXPECT_EQ(messages[0]["args"]["even"], false);
    // The wait takes frames 1 to 60 and the tap frames 61 and 62. The message carries the time of
    // frame 61, hence 61/60 s.
    EXPECT_NEAR(messages[0]["time"].get<double>(), 61.0 / 60, 1e-6);

    auto alerts = readLines(root_ / "out" / "alerts.jsonl");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["text"], "Picture saved to Photos!");
    EXPECT_EQ(alerts[0]["title"], "");

    auto scenes = readLines(root_ / "out" / "scenes.jsonl");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["scene"], "AppTestScene");
    EXPECT_EQ(scenes[0]["transition"], "none");
    EXPECT_EQ(scenes[1]["transition"], "fade");

    auto sounds = readLines(root_ / "out" / "sounds.jsonl");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["op"], "playEffect");
    EXPECT_EQ(sounds[0]["file"], "mfx/btn.mp3");
    EXPECT_EQ(sounds[0]["id"], 1);

    std::ifstream dumpFile(root_ / "out" / "menu.json");
    nlohmann::json dump = nlohmann::json::parse(dumpFile);
    EXPECT_EQ(dump["scene"], "AppTestScene");
    EXPECT_EQ(dump["root"]["children"][0]["name"], "AppTestScene");
}

TEST_F(SessionTest, TheTapThatClosesTheMessageBoxDoesNotReachTheGame) {
    auto session = start();
    ASSERT_TRUE(session);
    // The first tap opens the box. The second lands on the message item's point but is used up
    // closing the box, so only the third reaches the item and exactly one message is logged.
    auto outcome = play(*session, "tap 320 480\ntap 320 600\ntap 320 600\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(readLines(root_ / "out" / "messages.jsonl").size(), 1u);
}

TEST_F(SessionTest, DragsMoveOnceAFrameAndQuitStops) {
    auto session = start();
    ASSERT_TRUE(session);
    auto outcome = play(*session, "drag 0 0 100 100 0.5\nkey back\nquit\nwait 10\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    // Half a second of dragging at 60 frames a second gives the 30, and single frames make up the
    // rest, 33 in all. The wait after quit would have added 600 more.
    EXPECT_EQ(outcome.frames, 1 + 30 + 1 + 1);
}

TEST_F(SessionTest, ABadLineStopsWithItsNumber) {
    auto session = start();
    ASSERT_TRUE(session);
    auto outcome = play(*session, "wait 1\n\nfly away\n");
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.message.rfind("test.txt:3: ", 0), 0u) << outcome.message;
    EXPECT_EQ(outcome.frames, 0) << "a bad script must not start playing";
}

TEST_F(SessionTest, AShotWithoutDrawingFailsWithItsLine) {
    auto session = start();
    ASSERT_TRUE(session);
    auto outcome = play(*session, "wait 0.1\nshot nothing\n");
    // This script parses, so the failure comes while it plays: exit code 1, against 2 for a script
    // that cannot be read.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.message.rfind("test.txt:2: shot", 0), 0u) << outcome.message;
}

TEST_F(SessionTest, AnUnknownScreenIsRefusedWithTheKnownNames) {
    setup_.scene = "NoSuchScene";
    std::string error;
    // A refused start gives a null session and fills the error text, which has to hold both the
    // requested name and a registered one.
    EXPECT_FALSE(GameSession::start(setup_, error));
    EXPECT_NE(error.find("NoSuchScene"), std::string::npos);
    EXPECT_NE(error.find(AppTestScene::kName), std::string::npos) << error;
}

TEST_F(SessionTest, BackgroundStopsTheAnimationAndForegroundStartsIt) {
    auto session = start();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->frame(1.0f / 60));
    session->enterBackground();
    EXPECT_FALSE(session->engine().director().isAnimating());
    // The time is sampled in the background to show that a refused frame returns false and also
    // leaves the clock where it was.
    double t = session->engine().director().totalTime();
    EXPECT_FALSE(session->frame(1.0f / 60));
    EXPECT_EQ(session->engine().director().totalTime(), t);
    session->enterForeground();
    EXPECT_TRUE(session->frame(1.0f / 60));
}

TEST(Monkey, TheSameSeedPlaysTheSameGestures) {
    Monkey a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        Monkey::Gesture x = a.next(), y = b.next(), z = c.next();
        EXPECT_EQ(int(x.kind), int(y.kind));
        EXPECT_EQ(x.from, y.from);
        EXPECT_EQ(x.to, y.to);
        EXPECT_EQ(x.frames, y.frames);
        // Different seeds may agree on single gestures, so one difference anywhere in the 50 is
        // enough. The equal seeds must agree on every gesture.
        differs = differs || x.from != z.from || x.kind != z.kind;
        EXPECT_GE(x.from.x, 0);
        EXPECT_LE(x.from.x, 640);
        EXPECT_GE(x.to.y, 0);
        EXPECT_LE(x.to.y, 960);
    }
    EXPECT_TRUE(differs);
}

// A screen that quits the game one second after it starts, as the exit dialog's yes does.
class QuittingLayer : public engine::Layer {
public:
    void onEnter() override {
        engine::Layer::onEnter();
        // The timer is set on entry, so a screen made for a restarted session counts its own
        // second from the start.
        scheduleOnce([](float) { engine::Engine::current().director().end(); }, 1.0f, "quit");
    }
};

TEST_F(SessionTest, TheMonkeyStartsTheGameAgainWhenItQuitsAndPlaysItsWholeTime) {
    // Screens are registered in the shared route table rather than in the fixture, so this one
    // takes a name of its own.
    game::ScreenRoutes::shared().addScreen("QuittingScene", [] {
        auto scene = engine::Scene::create();
        engine::Ref<engine::Layer> layer(new QuittingLayer());
        layer->setName("QuittingScene");
        scene->addChild(layer);
        return scene;
    });
    setup_.scene = "QuittingScene";
    Monkey monkey(3);
    // The first callback makes a session from the current setup_, at the start and again after the
    // game quits. The second advances that session by one frame.
    auto report = monkey.play(
        5.0, [&](std::string& error) { return GameSession::start(setup_, error); },
        [](GameSession& session) { return session.frame(1.0f / 60), true; });
    EXPECT_EQ(report.exitCode, 0) << report.message;
    EXPECT_EQ(report.frames, 300);
    // The 300 frames are 5 s at 60 a second, counted across restarts. A session lasts about one
    // second, so at least four restarts must fit in.
    EXPECT_GE(report.restarts, 4);
    EXPECT_GT(report.gestures, 0);
}

TEST_F(SessionTest, TheMonkeyFailsOnAnError) {
    game::ScreenRoutes::shared().addScreen("FailingScene", [] {
        auto scene = AppTestScene::scene();
        scene->scheduleOnce([](float) { engine::logError("something broke"); }, 0.5f, "fail");
        return scene;
    });
    setup_.scene = "FailingScene";
    // The logged error is expected, so log output is silenced for this run and switched back on
    // before the checks. The error comes at 0.5 s, well inside the 2 s of play.
    engine::setLogQuiet(true);
    auto report = Monkey(1).play(
        2.0, [&](std::string& error) { return GameSession::start(setup_, error); },
        [](GameSession& session) { return session.frame(1.0f / 60), true; });
    engine::setLogQuiet(false);
    EXPECT_NE(report.exitCode, 0);
    EXPECT_NE(report.message.find("error"), std::string::npos);
}

} // namespace
} // namespace app
