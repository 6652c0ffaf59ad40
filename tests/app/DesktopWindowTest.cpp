/*
 * Feeds SDL events to a DesktopWindow and checks how the GameSession behind it reacts, using SDL's
 * offscreen video driver. Events go into SDL's queue, handleEvents() drains it and passes them on,
 * and a session frame then lets the game act. One fixture covers input and focus, one covers audio
 * devices that come and go, and one covers full screen and the remembered size. The session uses
 * the window's GL context, so each fixture destroys the session before the window.
 */
#include "app/DesktopWindow.h"
#include "app/AppTestScene.h"
#include "app/DesktopMessageBox.h"
#include "app/GameSession.h"
#include "app/WindowMemory.h"
#include "engine/Engine.h"
#include "engine/audio/MixerSoundEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

namespace fs = std::filesystem;

// The expected sizes keep the design's shape within 92% of the usable height: 900 gives 828, and
// 828 * 640 / 960 = 552. For 1080x1920 on a height of 1024 it is 942, and the width of 529.9 is
// cut to 529. A display with room to spare does not enlarge the window, and an unknown display of
// 0x0 leaves the design size.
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

// The program's own small screen in `window`, without sound.
std::unique_ptr<GameSession> startTestScene(DesktopWindow& window, const fs::path& dir) {
    GameSession::Setup setup;
    setup.writableDir = dir.string();
    // Without sound the session has no mixer, which the audio event test below checks.
    setup.sound = false;
    setup.scene = AppTestScene::kName;
    // The session borrows the window's context and does not own it, so the window has to outlive
    // the session.
    setup.gl = &window.gl();
    std::string error;
    std::unique_ptr<GameSession> session = GameSession::start(setup, error);
    // A failed start is reported here but still returns null; the fixtures stop on that with their
    // own ASSERT.
    EXPECT_TRUE(session) << error;
    return session;
}

// SDL events pushed into the offscreen window, as a desktop would send them.
class DesktopWindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint must be in place before SDL starts its video system in open(). Override
        // priority also beats an SDL_VIDEODRIVER environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        dir_ = fs::temp_directory_path() / ("coral-window-" + std::to_string(::getpid()));
        std::string error;
        window_ = DesktopWindow::open({640, 960}, false, true, error);
        ASSERT_TRUE(window_) << error;
        session_ = startTestScene(*window_, dir_);
        ASSERT_TRUE(session_);
        // One frame before any event, so the scene is running when the first touch arrives.
        session_->frame(1.0f / 60);
        int dw = 0, dh = 0;
        window_->gl().windowSize(dw, dh);
        // mouse() needs the window's height to turn design points, counted from the bottom, into
        // window rows.
        height_ = float(dh);
    }
    void TearDown() override {
        session_.reset();
        window_.reset();
        fs::remove_all(dir_);
    }
    // Queues one event, lets the window handle it and runs one frame. The ASSERT leaves only this
    // helper when handleEvents() returns false, so an event that ends the loop needs its own code,
    // as in the closing test.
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
        // Flips the axis: in a window 960 high, design y 100 becomes row 860.
        e.button.y = int(height_ - y);
        return e;
    }
    // SDL gives finger positions as fractions of the window from the top left, so the design point
    // (320, 480) becomes (0.5, 0.5) and (100, 100) becomes about (0.156, 0.896).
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

// The click in the middle opens a box through the "alert" button. The box then serves as the
// probe: a pair of events marked as coming from touch leaves it open, and the same pair from a
// real mouse closes it.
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

// The first finger down keeps the touch until it lifts. Finger 3 is accepted afterwards, which
// shows that the lift of finger 1 released the claim.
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
        // An open box makes the back key visible, since closing the box is what the key does
        // first.
        session_->messageBox().show("", "box");
        push(key(code));
        EXPECT_FALSE(session_->messageBox().isShowing()) << SDL_GetKeyName(code);
    }
    session_->messageBox().show("", "box");
    push(key(SDLK_SPACE));
    EXPECT_TRUE(session_->messageBox().isShowing());
}

// Regaining focus ends the background state in both rounds, also after minimising, with no
// separate restore event.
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
    // Pushed by hand because push() insists that the loop goes on, while here handleEvents() must
    // return false.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window_->handleEvents(*session_, true));
}

TEST_F(DesktopWindowEvents, AudioDevicesComingAndGoingLeaveTheGameRunning) {
    // This session plays no sound: the events change nothing and break nothing.
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    push(removed);
    EXPECT_EQ(session_->mixer(), nullptr);
    EXPECT_TRUE(session_->engine().director().isAnimating());
}

// The game with its real sound engine on SDL's dummy device, which a test can unplug: the device
// opener fails while it is out, as it would with no sound card left.
class DesktopWindowAudio : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The dummy driver accepts sound without any hardware, so the real mixer can run on a
        // machine that has no sound card.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        dir_ = fs::temp_directory_path() / ("coral-window-audio-" + std::to_string(::getpid()));
        std::string error;
        window_ = DesktopWindow::open({640, 960}, false, true, error);
        ASSERT_TRUE(window_) << error;
        GameSession::Setup setup;
        setup.resourceDir = CORAL_TEST_RESOURCE_DIR;
        setup.writableDir = dir_.string();
        setup.scene = "MainMenuScene";
        setup.gl = &window_->gl();
        // plugged_ is read anew at each attempt to open a device. While it is false the condition
        // stops there and SDL is not asked at all. The lambda captures this fixture, so the
        // session must end before the fixture does.
        setup.openAudioDevice = [this] { return plugged_ && engine::MixerSoundEngine::openDefaultDevice(); };
        session_ = GameSession::start(setup, error);
        ASSERT_TRUE(session_) << error;
        ASSERT_NE(session_->mixer(), nullptr) << "no dummy audio device";
    }
    void TearDown() override {
        session_.reset();
        window_.reset();
        fs::remove_all(dir_);
    }
    // Runs no frame, so the checks that follow see what handleEvents() did by itself.
    void audioEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        ASSERT_TRUE(window_->handleEvents(*session_, true));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(session_->frame(1.0f / 60));
    }
    bool plugged_ = true;
    fs::path dir_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<GameSession> session_;
};

TEST_F(DesktopWindowAudio, TheGameRunsSilentlyWithoutADeviceAndTheMusicResumesWhenOneReturns) {
    frames(30);
    engine::MixerSoundEngine& mixer = *session_->mixer();
    ASSERT_TRUE(mixer.isBackgroundMusicPlaying()) << "the main menu plays its music";
    // A copy of the track name, to compare with whatever plays after the device has gone and come
    // back.
    const std::string music = mixer.currentMusic();

    // The flag changes before the event is sent, so an attempt to open a device while the event is
    // handled already fails.
    plugged_ = false;
    audioEvent(SDL_AUDIODEVICEREMOVED);
    EXPECT_FALSE(mixer.hasDevice());
    const double before = session_->engine().director().totalTime();
    frames(120);
    // 120 frames of 1/60 s make 2 seconds of game time; the limit of 1.9 leaves room for rounding
    // in the sum.
    EXPECT_GT(session_->engine().director().totalTime(), before + 1.9) << "the game stopped with the sound";
    EXPECT_TRUE(session_->engine().director().isAnimating());

    // The device is available again before SDL announces it, so the attempt made for that event
    // can succeed and the music can resume.
    plugged_ = true;
    audioEvent(SDL_AUDIODEVICEADDED);
    EXPECT_TRUE(mixer.hasDevice());
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    EXPECT_EQ(mixer.currentMusic(), music);
    frames(10);
}

// A real (offscreen) window rather than the hidden headless surface.
class DesktopWindowScreen : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        dir_ = fs::temp_directory_path() / ("coral-window-screen-" + std::to_string(::getpid()));
        // WindowMemory uses this folder before any session has started, so it is made here.
        fs::create_directories(dir_);
    }
    void TearDown() override {
        session_.reset();
        window_.reset();
        fs::remove_all(dir_);
    }
    // Called by the tests and not by SetUp, because each needs its own remembered state or
    // full-screen choice. The ASSERTs leave only this function when they fail.
    void open(WindowMemory::State remembered = {}, bool fullscreen = false) {
        std::string error;
        window_ = DesktopWindow::open({640, 960}, fullscreen, false, error, remembered);
        ASSERT_TRUE(window_) << error;
        session_ = startTestScene(*window_, dir_);
        ASSERT_TRUE(session_);
    }
    void push(SDL_Event event) {
        SDL_PushEvent(&event);
        // False here, unlike in the other fixtures: this is the state in which a script plays, and
        // the full-screen keys must work all the same.
        ASSERT_TRUE(window_->handleEvents(*session_, false));
    }
    SDL_Event key(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        return e;
    }
    bool windowIsFullscreen() const {
        // SDL_WINDOW_FULLSCREEN_DESKTOP is made of several bits, one of them shared with exclusive
        // full screen. The whole mask is compared, since a test for non-zero would accept that
        // mode too.
        return (SDL_GetWindowFlags(window_->gl().window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    fs::path dir_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<GameSession> session_;
};

TEST_F(DesktopWindowScreen, F11AndAltEnterSwitchFullScreenEvenWhileAScriptPlays) {
    open();
    ASSERT_FALSE(window_->isFullscreen());
    // Each key is pressed twice, once to enter full screen and once to leave it. Both the window's
    // own flag and SDL's flags are checked, so the two cannot drift apart unnoticed.
    for (SDL_Event e : {key(SDLK_F11), key(SDLK_RETURN, KMOD_LALT), key(SDLK_KP_ENTER, KMOD_RALT)}) {
        push(e);
        EXPECT_TRUE(window_->isFullscreen());
        EXPECT_TRUE(windowIsFullscreen());
        push(e);
        EXPECT_FALSE(window_->isFullscreen());
        EXPECT_FALSE(windowIsFullscreen());
    }
    push(key(SDLK_RETURN));
    EXPECT_FALSE(window_->isFullscreen()) << "Enter alone is not the switch";
    SDL_Event repeated = key(SDLK_F11);
    // SDL marks the repeats of a held key this way; without the check a held F11 would flip back
    // and forth.
    repeated.key.repeat = 1;
    push(repeated);
    EXPECT_FALSE(window_->isFullscreen()) << "a held key switches once";
}

TEST_F(DesktopWindowScreen, FullScreenIsLetterboxedAndTouchesStillLandOnTheDesignPoints) {
    open({}, true);
    ASSERT_TRUE(window_->isFullscreen());
    // The viewport is read further down, so a frame has to be drawn first.
    session_->frame(1.0f / 60);
    int w = 0, h = 0;
    window_->gl().windowSize(w, h);
    SDL_DisplayMode display{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0);
    EXPECT_EQ(w, display.w) << "full screen is the whole display";
    EXPECT_EQ(h, display.h);
    // The canvas keeps its shape in the middle of the screen, with bars beside or above it.
    int dw = 0, dh = 0;
    // The viewport is in drawable pixels, while mouse events use window units; the two can differ
    // on a high-density display.
    window_->gl().drawableSize(dw, dh);
    engine::Rect drawn = session_->glRenderer()->viewportPixels();
    EXPECT_NEAR(drawn.size.width / drawn.size.height, 640.0f / 960.0f, 0.01f);
    EXPECT_NEAR(drawn.midX(), float(dw) / 2, 1.0f);
    EXPECT_NEAR(drawn.midY(), float(dh) / 2, 1.0f);
    EXPECT_TRUE(drawn.size.width < float(dw) || drawn.size.height < float(dh));
    // The middle of the screen is the middle of the canvas, whatever the screen's shape.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    // Set directly instead of through a helper, because with bars on the screen window units no
    // longer match design points.
    down.button.x = w / 2;
    down.button.y = h / 2;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    // Press and release are queued together and handled in one pass without a frame between them,
    // so a very quick click must register too.
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    ASSERT_TRUE(window_->handleEvents(*session_, true));
    EXPECT_TRUE(session_->messageBox().isShowing())
        << "the tap at the screen's middle missed the alert button";
}

// The size event 500x700 is stored, F11 sets the full-screen flag, and 1024x768 arrives while full
// screen is on and is ignored. The state is therefore {500, 700, true}, and it must come back from
// the file unchanged.
TEST_F(DesktopWindowScreen, TheWindowsSizeAndFullScreenAreRememberedBetweenRuns) {
    WindowMemory memory(dir_.string());
    EXPECT_EQ(memory.load(), WindowMemory::State{});
    open();
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 500;
    resized.window.data2 = 700;
    push(resized);
    push(key(SDLK_F11));
    // A size change of the full screen is not the window's size.
    resized.window.data1 = 1024;
    resized.window.data2 = 768;
    push(resized);
    EXPECT_EQ(window_->state(), (WindowMemory::State{500, 700, true}));
    ASSERT_TRUE(memory.save(window_->state()));
    EXPECT_EQ(memory.load(), (WindowMemory::State{500, 700, true}));

    // The session goes first because it draws with the window's context.
    session_.reset();
    window_.reset();
    // Reopened with full screen off, so the window's real size can be compared with the remembered
    // one.
    open({500, 700, false});
    int w = 0, h = 0;
    window_->gl().windowSize(w, h);
    EXPECT_EQ(w, 500);
    EXPECT_EQ(h, 700);
}

// save() writes odd values without complaint and load() does the checking. One bad dimension
// discards the whole size, so {-5, 900} reads as nothing, while a height just above kLargest drops
// 640 as well but keeps the full-screen flag.
TEST(WindowMemory, ABrokenOrOddFileReadsAsNothingRemembered) {
    fs::path dir = fs::temp_directory_path() / ("coral-window-memory-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::setLogQuiet(true);
    WindowMemory memory(dir.string());
    std::ofstream(dir / WindowMemory::kFile) << "not a property list";
    EXPECT_EQ(memory.load(), WindowMemory::State{});
    ASSERT_TRUE(memory.save({-5, 900, false}));
    EXPECT_EQ(memory.load(), WindowMemory::State{});
    ASSERT_TRUE(memory.save({640, WindowMemory::kLargest + 1, true}));
    EXPECT_EQ(memory.load(), (WindowMemory::State{0, 0, true}));
    // With no folder to write to, save() reports failure by its return value.
    EXPECT_FALSE(WindowMemory("").save({640, 960, false}));
    engine::setLogQuiet(false);
    fs::remove_all(dir);
}

} // namespace
} // namespace app
