/*
 * Holds one web address back until a question is answered. ask() stores the address and draws the
 * question; touches then go through hit() to choose() or close(), and only a right choose() hands
 * the address to the opener. The same rectangles in window points serve hit testing and the
 * placing of pictures, which overlay() builds when they are first needed.
 */
#include "app/GrownUpsGate.h"

#include "app/NumberWords.h"
#include "app/OverlayArt.h"
#include "app/TextPicture.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// The sheet and what is on it, in design points from the sheet's bottom-left corner.
constexpr float kSheetWidth = 540, kSheetHeight = 500;
constexpr float kButtonWidth = 190, kButtonHeight = 110;
constexpr float kColumns[] = {150, 390};
constexpr float kRows[] = {250, 110}; // top row first
constexpr float kCloseSize = 84, kCloseInset = 16;
constexpr float kPadTop = 36, kGap = 14, kTextWrap = 380;

} // namespace

GrownUpsGate::GrownUpsGate(uint32_t seed, engine::Size window) : random_(seed), window_(window) {}

bool GrownUpsGate::ask(const std::string& url) {
    if (showing_) {
        engine::logWarning("grown-ups' gate: already asking; not opening " + url);
        return false;
    }
    url_ = url;
    drawQuestion();
    showing_ = true;
    pressed_ = kNone;
    pictures_ = nullptr;
    // Places the touch areas from the last known window size, so numberCentre() and touches work
    // before the first overlay() call.
    layOut(window_);
    // Told last, when the observer can already read the new numbers and their places.
    if (observer_) observer_(kTitle, question_);
    return true;
}

void GrownUpsGate::drawQuestion() {
    // 99 - 11 + 1 = 89 values, so remainders 0 to 88 give 11 to 99. Each draw advances the stream:
    // adding or removing one changes the later questions of a seeded run.
    const uint32_t span = uint32_t(kHighest - kLowest + 1);
    auto draw = [&] { return kLowest + int(random_.next() % span); };
    // Never the same number twice in a row: a question seen once is not answered by memory.
    const int last = answer_;
    // answer_ starts at 0, outside the range, so the first question accepts its first draw.
    do {
        answer_ = draw();
    } while (answer_ == last);
    question_ = "Tap the number " + NumberWords::english(answer_);
    // The answer with its digits the other way round is among the choices, so knowing the digits
    // without reading the words is not enough.
    std::array<int, kChoices> numbers{answer_, 0, 0, 0};
    int count = 1;
    auto taken = [&](int n) {
        return std::find(numbers.begin(), numbers.begin() + count, n) != numbers.begin() + count;
    };
    // 47 gives 74. 40 gives 4, below kLowest, and 55 gives itself, already taken; the loop below
    // then fills that place with a random number.
    int reversed = (answer_ % 10) * 10 + answer_ / 10;
    if (reversed >= kLowest && !taken(reversed)) numbers[count++] = reversed;
    while (count < kChoices) {
        int n = draw();
        if (!taken(n)) numbers[count++] = n;
    }
    // A Fisher-Yates shuffle; without it the answer would always be top left.
    for (int i = kChoices - 1; i > 0; --i)
        std::swap(numbers[size_t(i)], numbers[size_t(random_.next() % uint32_t(i + 1))]);
    numbers_ = numbers;
}

void GrownUpsGate::layOut(engine::Size window) {
    const float s = OverlayArt::scale(window);
    const engine::Vec2 corner{window.width / 2 - kSheetWidth * s / 2,
                              window.height / 2 - kSheetHeight * s / 2};
    sheetRect_ = {corner, {kSheetWidth * s, kSheetHeight * s}};
    for (size_t i = 0; i < kChoices; ++i) {
        // i % 2 picks the column and i / 2 the row, so 0 and 1 are the top pair. numbers_ shares
        // this index.
        engine::Vec2 centre{kColumns[i % 2], kRows[i / 2]};
        placeRects_[i] = {corner + (centre - engine::Vec2(kButtonWidth / 2, kButtonHeight / 2)) * s,
                          {kButtonWidth * s, kButtonHeight * s}};
    }
    // 540 - 16 - 84 = 440 and 500 - 16 - 84 = 400, the top right corner, since y grows upwards.
    const float closeX = kSheetWidth - kCloseInset - kCloseSize,
                closeY = kSheetHeight - kCloseInset - kCloseSize;
    closeRect_ = {corner + engine::Vec2(closeX, closeY) * s, {kCloseSize * s, kCloseSize * s}};
}

engine::Vec2 GrownUpsGate::numberCentre(int number) const {
    for (size_t i = 0; i < kChoices; ++i) {
        if (numbers_[i] == number) return {placeRects_[i].midX(), placeRects_[i].midY()};
    }
    return {-1, -1};
}

void GrownUpsGate::choose(int number) {
    if (!showing_) return;
    // Taken out first because close() clears url_. The opener runs after close(), so it can call
    // ask() again without being refused.
    std::string url = std::move(url_);
    bool right = number == answer_;
    close();
    if (!right) {
        engine::logInfo("grown-ups' gate: wrong answer; nothing opens");
        return;
    }
    if (opener_) opener_(url);
}

void GrownUpsGate::close() {
    showing_ = false;
    pressed_ = kNone;
    url_.clear();
    pictures_ = nullptr;
}

// A place comes back as 0 to 3, an index into numbers_; kClose is 4, just past them.
int GrownUpsGate::hit(engine::Vec2 point) const {
    if (closeRect_.containsPoint(point)) return kClose;
    for (size_t i = 0; i < kChoices; ++i) {
        if (placeRects_[i].containsPoint(point)) return int(i);
    }
    return kNone;
}

bool GrownUpsGate::touchBegan(engine::Vec2 point) {
    if (!showing_) return false;
    // May be kNone: a touch beside the buttons is still taken, but its lift does nothing.
    pressed_ = hit(point);
    return true;
}

bool GrownUpsGate::touchEnded(engine::Vec2 point) {
    if (!showing_) return false;
    // A button acts when the finger lifts on the one it went down on.
    int pressed = std::exchange(pressed_, kNone);
    if (pressed == kNone || hit(point) != pressed) return true;
    if (pressed == kClose)
        close();
    else
        choose(numbers_[size_t(pressed)]);
    return true;
}

engine::Node* GrownUpsGate::overlay(engine::Size window) {
    if (!showing_) return nullptr;
    // Pictures are rebuilt after ask() dropped them or when the window size changed. The gate owns
    // them, so the returned pointer lasts only until the next ask(), close() or rebuild.
    if (!pictures_ || !(builtFor_ == window)) build(window);
    return pictures_.get();
}

void GrownUpsGate::draw(engine::Renderer& renderer, engine::Size window) {
    if (engine::Node* node = overlay(window)) {
        node->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
    }
}

void GrownUpsGate::build(engine::Size window) {
    using Art = OverlayArt;
    builtFor_ = window;
    window_ = window;
    layOut(window);
    const float s = Art::scale(window);
    auto px = [s](float designPoints) { return int(std::lround(designPoints * s)); };

    engine::Ref<engine::Node> root = Art::dimmedScreen("GrownUpsGate", window);
    engine::Ref<engine::Texture> sheetPicture = Art::sheet(px(kSheetWidth), px(kSheetHeight), s);
    engine::Ref<engine::Sprite> sheet = Art::picture(sheetPicture, {sheetRect_.midX(), sheetRect_.midY()});
    sheet->setName("sheet");
    root->addChild(sheet);
    // Sheet points: from its bottom-left corner, in window points.
    auto local = [&](engine::Vec2 window) { return window - sheetRect_.origin; };

    // y is the top edge of the next line, moving down. At scale 1 it starts at 500 - 36 = 464; a
    // title picture 40 high is centred at 444 and the question starts at 464 - 40 - 14 = 410.
    float y = kSheetHeight * s - float(px(kPadTop));
    const float mid = kSheetWidth * s / 2;
    struct Line {
        std::string text;
        int size;
        const char* name;
    };
    for (const Line& line : {Line{kTitle, px(34), "title"}, Line{question_, px(30), "question"}}) {
        engine::Ref<engine::Texture> picture =
            TextPicture::render(line.text, line.size, Art::kWaterDeep, px(kTextWrap));
        if (!picture) continue;
        engine::Ref<engine::Sprite> sprite =
            Art::picture(picture, {mid, y - float(picture->pixelHeight()) / 2});
        sprite->setName(line.name);
        sheet->addChild(sprite);
        y -= float(picture->pixelHeight() + px(kGap));
    }

    for (size_t i = 0; i < kChoices; ++i) {
        const engine::Rect& place = placeRects_[i];
        engine::Ref<engine::Sprite> button =
            Art::button(px(kButtonWidth), px(kButtonHeight), float(px(30)), std::to_string(numbers_[i]),
                        px(48), Art::kCoral, Art::kCoralDeep, s, local({place.midX(), place.midY()}));
        // The monkey finds the answers by this name and the way out by "close", so a renamed
        // button is lost to it.
        button->setName("number");
        button->setTag(numbers_[i]);
        sheet->addChild(button);
    }
    engine::Ref<engine::Sprite> closeButton =
        Art::button(px(kCloseSize), px(kCloseSize), float(px(kCloseSize)) / 2, "\u00d7", px(52),
                    Art::kCoralDeep, Art::kCoralDarker, s, local({closeRect_.midX(), closeRect_.midY()}));
    closeButton->setName("close");
    sheet->addChild(closeButton);
    pictures_ = root;
}

} // namespace app
