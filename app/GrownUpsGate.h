#pragma once

#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Renderer;
}

namespace app {

// The grown-ups' gate the desktop shows before it opens a page outside the game. Drawn by the
// engine over the running scene like the message box (the game goes on behind it), it asks for a
// number written in words ("Tap the number forty-seven") among four numbered buttons in shuffled
// places: a reading adult answers at once, a child who cannot read yet guesses. The right button
// opens the page; a wrong one, the close button or the back key closes the gate and opens nothing.
// Each question is new, drawn from a stream of its own seeded by the run's seed, so a seeded run
// asks the same questions while the game's own random draws stay as they were.
class GrownUpsGate {
public:
    using Observer = std::function<void(const std::string& title, const std::string& text)>;
    using Opener = std::function<void(const std::string& url)>;
    static constexpr const char* kTitle = "For grown-ups";
    static constexpr int kChoices = 4;
    static constexpr int kLowest = 11, kHighest = 99;

    GrownUpsGate(uint32_t seed, engine::Size window);

    // Asks a new question before `url` may open. A gate already showing keeps its question and
    // this address is dropped (false).
    bool ask(const std::string& url);
    bool isShowing() const { return showing_; }
    const std::string& question() const { return question_; }
    int answer() const { return answer_; }
    // The numbers on the buttons, in the order of their places (top left, top right, bottom left,
    // bottom right).
    const std::array<int, kChoices>& numbers() const { return numbers_; }
    // Where the button with `number`, and the close button, are in window points.
    engine::Vec2 numberCentre(int number) const;
    engine::Vec2 closeCentre() const { return {closeRect_.midX(), closeRect_.midY()}; }

    // The right number opens the page; any other closes the gate.
    void choose(int number);
    void close();
    // Drops the gate and its pictures; the owner calls it while the renderer still runs.
    void clear() { close(); }

    // The gate's pictures laid out for `window` points; null while it does not show.
    engine::Node* overlay(engine::Size window);
    void draw(engine::Renderer& renderer, engine::Size window);

    // A touch in window points; true when the gate takes it (every touch while it shows).
    bool touchBegan(engine::Vec2 point);
    bool touchEnded(engine::Vec2 point);

    void setObserver(Observer observer) { observer_ = std::move(observer); }
    void setOpener(Opener opener) { opener_ = std::move(opener); }

private:
    static constexpr int kNone = -1, kClose = kChoices;
    void drawQuestion();
    void layOut(engine::Size window);
    void build(engine::Size window);
    // The button under `point`: a place, kClose or kNone.
    int hit(engine::Vec2 point) const;

    engine::Random random_;
    engine::Size window_;
    bool showing_ = false;
    std::string url_;
    std::string question_;
    int answer_ = 0;
    std::array<int, kChoices> numbers_{};
    std::array<engine::Rect, kChoices> placeRects_{};
    engine::Rect sheetRect_, closeRect_;
    int pressed_ = kNone;
    engine::Ref<engine::Node> pictures_;
    engine::Size builtFor_;
    Observer observer_;
    Opener opener_;
};

} // namespace app
