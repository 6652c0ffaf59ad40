#include "app/DesktopWindow.h"
#include "app/AppTestScene.h"
#include "app/DesktopMessageBox.h"
#include "app/GameSession.h"
#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/render/GLContext.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(DesktopWindow, FitsTheDisplayKeepingTheShape) {
    struct Case {
        int designW, designH, usableW, usableH, w, h;
    };
    for (Case c : {Case{640, 960, 1920, 900, 552, 828}, Case{1080, 1920, 1280, 1024, 529, 942},
                   Case{640, 960, 3840, 2160, 640, 960}, Case{640, 960, 0, 0, 640, 960}}) {
        int w = 0, h = 0;
        DesktopWindow::fitToDisplay(c.designW, c.designH, c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.w) << c.designW << "x" << c.designH << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h);
    }
}

// SDL events pushed into the offscreen window, as a desktop would send them.
class DesktopWindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        dir_ = fs::temp_directory_path() / ("coral-window-" + std::to_string(::getpid()));
        std::string error;
        window_ = DesktopWindow::open({640, 960}, false, true, error);
        ASSERT_TRUE(window_) << error;
        GameSession::Setup setup;
        setup.writableDir = dir_.string();
        setup.sound = false;
        setup.scene = AppTestScene::kName;
        setup.gl = &window_->gl();
        session_ = GameSession::start(setup, error);
        ASSERT_TRUE(session_) << error;
        session_->frame(1.0f / 60);
        int dw = 0, dh = 0;
        window_->gl().windowSize(dw, dh);
        height_ = float(dh);
    }
    void TearDown() override {
        session_.reset();
        window_.reset();
        fs::remove_all(dir_);
    }
    void push(SDL_Event event) {
        SDL_PushEvent(&event);
        ASSERT_TRUE(window_->handleEvents(*session_, true));
        session_->frame(1.0f / 60);
    }
    // Window coordinates count from the top left; design points from the bottom left.
    SDL_Event mouse(Uint32 type, float x, float y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(x);
        e.button.y = int(height_ - y);
        return e;
    }
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 640.0f;
        e.tfinger.y = 1.0f - y / 960.0f;
        return e;
    }
    SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    SDL_Event key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        return e;
    }
    fs::path dir_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<GameSession> session_;
    float height_ = 0;
};

TEST_F(DesktopWindowEvents, TheLeftButtonIsTheFinger) {
    int before = session_->messageBox().isShowing();
    push(mouse(SDL_MOUSEBUTTONDOWN, 320, 480));
    push(mouse(SDL_MOUSEBUTTONUP, 320, 480));
    EXPECT_FALSE(before);
    EXPECT_TRUE(session_->messageBox().isShowing()) << "the click on 'alert' did not reach the game";
    // Mouse events that SDL makes from touches are not a second finger.
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID));
    push(mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(session_->messageBox().isShowing());
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    push(mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_FALSE(session_->messageBox().isShowing());
}

TEST_F(DesktopWindowEvents, OneFingerAtATime) {
    push(finger(SDL_FINGERDOWN, 1, 100, 100));
    // A second finger on the alert button is ignored, even when it lifts there.
    push(finger(SDL_FINGERDOWN, 2, 320, 480));
    push(finger(SDL_FINGERUP, 2, 320, 480));
    push(finger(SDL_FINGERUP, 1, 100, 100));
    EXPECT_FALSE(session_->messageBox().isShowing());
    push(finger(SDL_FINGERDOWN, 3, 320, 480));
    push(finger(SDL_FINGERUP, 3, 320, 480));
    EXPECT_TRUE(session_->messageBox().isShowing());
}

TEST_F(DesktopWindowEvents, EscapeBackspaceAndTheBackKeyAreTheBackKey) {
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        session_->messageBox().show("", "box");
        push(key(code));
        EXPECT_FALSE(session_->messageBox().isShowing()) << SDL_GetKeyName(code);
    }
    session_->messageBox().show("", "box");
    push(key(SDLK_SPACE));
    EXPECT_TRUE(session_->messageBox().isShowing());
}

TEST_F(DesktopWindowEvents, LosingFocusOrMinimisingIsTheBackground) {
    for (Uint8 away : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED)}) {
        push(windowEvent(away));
        EXPECT_TRUE(session_->isInBackground());
        EXPECT_FALSE(session_->engine().director().isAnimating());
        push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        EXPECT_FALSE(session_->isInBackground());
        EXPECT_TRUE(session_->engine().director().isAnimating());
    }
}

TEST_F(DesktopWindowEvents, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window_->handleEvents(*session_, true));
}

} // namespace
} // namespace app
