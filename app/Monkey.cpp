#include "app/Monkey.h"

#include "app/GameSession.h"
#include "app/InputRouter.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/shell/SettingsButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

engine::Vec2 toWindow(GameSession& session, engine::Vec2 design) {
    engine::Size window = session.engine().director().winSize();
    return {design.x * window.width / 640.0f, design.y * window.height / 960.0f};
}

// " at 61.2 s"
std::string atTime(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, " at %.1f s", seconds);
    return text;
}

// Pictures smaller than this share of the canvas can be picked up; larger ones are backgrounds.
constexpr float kPieceArea = 640.0f * 960.0f / 12;
// What the screens ask a child to do, known by the names they give it, as a child knows it from
// what it is told: the ocean clean-up's tap on the pipe ("cork"), its pieces of rubbish
// ("garbage1" to "garbage8") and its message board.
constexpr const char* kAskedButton = "cork";
constexpr const char* kRubbish = "garbage";
constexpr const char* kMessageBoard = "messageBar";

// The buttons the screen asks for, kept apart while looking: they come before the rubbish.
struct Looking {
    Monkey::Sight sight;
    std::vector<engine::Vec2> askedButtons;
};

// The centre of a node's box in design points (drawn or not).
engine::Vec2 centreOf(const engine::Node& node, float scale) {
    const engine::Size size = node.contentSize();
    const engine::Rect box = node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    return {box.midX() * scale, box.midY() * scale};
}

// The jigsaw's pieces waiting in its bar ("bar") and the hidden markers of their places on the
// board ("markers"), matched by their tags: the board shows a child where each shape goes.
void lookAtPuzzle(const engine::Node& node, float scale, Monkey::Sight& sight) {
    const engine::Node* bar = node.childByName("bar");
    const engine::Node* markers = node.childByName("markers");
    if (bar && markers && bar->isVisible()) {
        for (const engine::Ref<engine::Node>& piece : bar->children()) {
            const engine::Node* marker = markers->childByTag(piece->tag());
            const engine::Vec2 at = centreOf(*piece, scale);
            const bool reachable = at.x >= 0 && at.x <= 640 && at.y >= 0 && at.y <= 960;
            if (piece->isVisible() && marker && reachable)
                sight.fits.emplace_back(at, centreOf(*marker, scale));
        }
    }
    for (const engine::Ref<engine::Node>& child : node.children())
        lookAtPuzzle(*child, scale, sight);
}

void lookAt(const engine::Node& node, float scale, Looking& looking) {
    Monkey::Sight& sight = looking.sight;
    if (!node.isVisible() || node.opacity() == 0) return;
    if (const auto* settings = dynamic_cast<const game::SettingsButton*>(&node)) {
        const engine::Node* toggle =
            settings->getSettingsMenu() ? settings->getSettingsMenu()->childByName("settings") : nullptr;
        const bool open = settings->getDropDownMenu() && settings->getDropDownMenu()->isVisible();
        if (open && toggle && toggle->isVisible()) sight.closers.push_back(centreOf(*toggle, scale));
    }
    const engine::Size size = node.contentSize();
    if (size.width > 0 && size.height > 0) {
        const engine::Rect box =
            node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        const engine::Vec2 centre = centreOf(node, scale);
        const bool onScreen = centre.x >= 0 && centre.x <= 640 && centre.y >= 0 && centre.y <= 960;
        const float area = box.size.width * box.size.height * scale * scale;
        if (onScreen) {
            const std::string& name = node.name();
            if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
                if (item->isEnabled()) sight.buttons.push_back(centre);
                if (item->isEnabled() && (name == "no" || name == "close")) sight.waysOut.push_back(centre);
                if (item->isEnabled() && name == "yes") sight.confirms.push_back(centre);
                if (item->isEnabled() && name == kAskedButton) looking.askedButtons.push_back(centre);
            } else if (dynamic_cast<const engine::Sprite*>(&node) && (name == "ok" || name == "close")) {
                // The buttons of the message box and the grown-ups' gate drawn over the scene.
                sight.buttons.push_back(centre);
                sight.waysOut.push_back(centre);
            } else if (dynamic_cast<const engine::Sprite*>(&node) && name == "number") {
                sight.buttons.push_back(centre); // the gate's answers, which a child guesses
            } else if (dynamic_cast<const engine::Sprite*>(&node)) {
                if (area < kPieceArea) sight.pieces.push_back(centre);
                if (area < kPieceArea && name.rfind(kRubbish, 0) == 0) sight.wanted.push_back(centre);
                if (name == kMessageBoard) sight.boards.push_back(centre);
            }
        }
    }
    for (const engine::Ref<engine::Node>& child : node.children())
        lookAt(*child, scale, looking);
}

} // namespace

Monkey::Sight Monkey::look(const engine::Node& scene, float designScale) {
    Looking looking;
    lookAt(scene, designScale, looking);
    if (!looking.askedButtons.empty()) looking.sight.wanted = looking.askedButtons;
    lookAtPuzzle(scene, designScale, looking.sight);
    return looking.sight;
}

std::string Monkey::Report::screensReached() const {
    std::string list;
    for (size_t i = 0; i < screens.size(); ++i)
        list += (list.empty() ? "" : ", ") + screens[i] + atTime(reachedAt[i]);
    return list;
}

std::string Monkey::placeOf(const engine::Node& scene, const std::string& screenName) {
    for (const engine::Ref<engine::Node>& layer : scene.children()) {
        if (layer->name() != screenName) continue;
        for (const engine::Ref<engine::Node>& child : layer->children()) {
            const std::string& name = child->name();
            const bool stage = name.size() > 5 && name.compare(name.size() - 5, 5, "Stage") == 0;
            if (stage && child->isVisible()) return screenName + "/" + name;
        }
        break;
    }
    return screenName;
}

engine::Vec2 Monkey::pickAny(const std::vector<engine::Vec2>& points) {
    return points[std::min(points.size() - 1, size_t(uniform(0, float(points.size()))))];
}

engine::Vec2 Monkey::pickNew(const std::vector<engine::Vec2>& points) {
    constexpr size_t kRemembered = 24;
    constexpr float kNear = 40;
    engine::Vec2 chosen = pickAny(points);
    if (uniform(0, 1) < 0.8f) {
        std::vector<engine::Vec2> fresh;
        for (engine::Vec2 p : points) {
            const bool near = std::any_of(touched_.begin(), touched_.end(), [&](engine::Vec2 t) {
                return std::abs(t.x - p.x) < kNear && std::abs(t.y - p.y) < kNear;
            });
            if (!near) fresh.push_back(p);
        }
        if (!fresh.empty()) chosen = pickAny(fresh);
    }
    touched_.push_back(chosen);
    if (touched_.size() > kRemembered) touched_.pop_front();
    return chosen;
}

engine::Vec2 Monkey::answer(const Sight& sight) {
    // Mostly no; yes seldom (it leaves the screen, the game, or starts the makeover again); now
    // and then another button, the sheet around the dialog's among them.
    const float roll = uniform(0, 1);
    if (roll < 0.04f && !sight.confirms.empty()) return pickAny(sight.confirms);
    if (roll < 0.85f) return pickAny(sight.waysOut);
    std::vector<engine::Vec2> others;
    for (engine::Vec2 b : sight.buttons) {
        if (std::find(sight.confirms.begin(), sight.confirms.end(), b) == sight.confirms.end())
            others.push_back(b);
    }
    return others.empty() ? pickAny(sight.waysOut) : pickNew(others);
}

Monkey::Gesture Monkey::next(const Sight& sight, double secondsOnScreen) {
    enum Choice {
        Button,
        TapWanted,
        CloseBoard,
        FitPiece,
        CloseMenu,
        TapPiece,
        DragPiece,
        Swipe,
        DoubleTap,
        TapAnywhere,
        DragAnywhere,
        Back,
        Rest,
        kChoices
    };
    const bool buttons = !sight.buttons.empty(), pieces = !sight.pieces.empty(),
               dialog = !sight.waysOut.empty(), wanted = !sight.wanted.empty() && !dialog,
               board = !sight.boards.empty() && !dialog, fits = !sight.fits.empty() && !dialog,
               openMenu = !sight.closers.empty() && !dialog;
    // A new screen is played with before its buttons are pressed (most lead away from it); a
    // dialog is answered, and only tapped: a finger sliding over it lifts on whatever button it
    // ends on, yes as often as not.
    const float buttonShare = dialog ? 0.6f : secondsOnScreen < kPlayBeforeButtons ? 0.04f : 0.22f;
    const bool slides = !dialog;
    const float shares[kChoices] = {buttons ? buttonShare : 0,
                                    wanted ? 0.5f : 0,
                                    board ? 0.5f : 0,
                                    fits ? 0.3f : 0,
                                    openMenu ? 0.3f : 0,
                                    pieces && slides ? 0.24f : 0,
                                    pieces && slides ? 0.16f : 0,
                                    slides ? 0.30f : 0,
                                    slides ? 0.04f : 0,
                                    0.05f,
                                    slides ? 0.04f : 0,
                                    0.01f,
                                    0.03f};
    float total = 0;
    for (float share : shares)
        total += share;
    float roll = uniform(0, total);
    int choice = 0;
    while (choice < kChoices - 1 && roll >= shares[choice])
        roll -= shares[choice++];

    const engine::Vec2 anywhere{uniform(0, 640), uniform(0, 960)};
    Gesture g;
    switch (Choice(choice)) {
    case Button:
        g.kind = Gesture::Kind::Tap;
        g.from = g.to = dialog ? answer(sight) : pickNew(sight.buttons);
        break;
    case TapWanted:
        g.kind = Gesture::Kind::Tap;
        g.from = g.to = pickAny(sight.wanted);
        break;
    case CloseBoard:
        g.kind = Gesture::Kind::DoubleTap;
        g.from = g.to = pickAny(sight.boards);
        break;
    case FitPiece: {
        // Carried to its place, not quite on the spot.
        const auto& fit =
            sight.fits[std::min(sight.fits.size() - 1, size_t(uniform(0, float(sight.fits.size()))))];
        g.kind = Gesture::Kind::Drag;
        g.from = fit.first;
        g.to = fit.second + engine::Vec2{uniform(-12, 12), uniform(-12, 12)};
        g.frames = int(uniform(20, 60));
        break;
    }
    case CloseMenu:
        g.kind = Gesture::Kind::Tap;
        g.from = g.to = pickAny(sight.closers);
        break;
    case TapPiece:
        g.kind = Gesture::Kind::Tap;
        g.from = g.to = pickNew(sight.pieces);
        break;
    case DragPiece:
        // A piece carried to where the face is, wiggled a little on the way.
        g.kind = Gesture::Kind::Drag;
        g.from = pickNew(sight.pieces);
        g.to = {uniform(180, 460), uniform(380, 760)};
        g.frames = int(uniform(20, 90));
        break;
    case Swipe: {
        // Quick and mostly sideways, mostly over the bottom bar and mostly on to the next page
        // (the finger going left).
        g.kind = Gesture::Kind::Drag;
        const float y = uniform(0, 1) < 0.7f ? uniform(15, 110) : uniform(0, 960);
        const bool leftwards = uniform(0, 1) < 0.8f;
        g.from = {leftwards ? uniform(420, 620) : uniform(20, 220), y};
        g.to = {leftwards ? g.from.x - uniform(200, 400) : g.from.x + uniform(200, 400),
                y + uniform(-30, 30)};
        g.frames = int(uniform(6, 18));
        break;
    }
    case DoubleTap:
        g.kind = Gesture::Kind::DoubleTap;
        g.from = g.to = anywhere;
        break;
    case TapAnywhere:
        g.kind = Gesture::Kind::Tap;
        g.from = g.to = anywhere;
        break;
    case DragAnywhere:
        g.kind = Gesture::Kind::Drag;
        g.from = anywhere;
        g.to = {std::clamp(anywhere.x + uniform(-300, 300), 0.0f, 640.0f),
                std::clamp(anywhere.y + uniform(-400, 400), 0.0f, 960.0f)};
        g.frames = int(uniform(6, 60));
        break;
    case Back:
        g.kind = Gesture::Kind::Back;
        break;
    case Rest:
    case kChoices:
        g.kind = Gesture::Kind::Rest;
        g.frames = int(uniform(20, 120));
        break;
    }
    return g;
}

Monkey::Report Monkey::play(double seconds, const StartSession& start, const FrameStep& step) {
    Report report;
    const long total = std::lround(seconds * 60.0);
    const int errorsBefore = engine::errorCount();
    std::unique_ptr<GameSession> session = start(report.message);
    if (!session) {
        report.exitCode = 1;
        return report;
    }
    std::string place;
    long placeSince = 0;
    auto notePlace = [&] {
        engine::Scene* scene = session ? session->engine().director().runningScene() : nullptr;
        if (!scene) return;
        const std::string name = scene->screenName();
        if (name.empty()) return; // a transition between two screens
        const std::string here = placeOf(*scene, name);
        if (here == place) return;
        place = here;
        placeSince = report.frames;
        if (std::find(report.screens.begin(), report.screens.end(), here) == report.screens.end()) {
            report.screens.push_back(here);
            report.reachedAt.push_back(double(report.frames) / 60.0);
            engine::logInfo("monkey: reached " + here + atTime(report.reachedAt.back()));
        }
    };
    // One frame; a game that quit starts again. False when the run must stop.
    auto frame = [&]() -> bool {
        if (report.frames >= total) return false;
        if (!step(*session)) return false;
        ++report.frames;
        if (session->hasEnded()) {
            session.reset();
            ++report.restarts;
            session = start(report.message);
            if (!session) return false;
        }
        // Every frame, so a stage shown only briefly (the final one before the puzzle) counts.
        notePlace();
        return true;
    };
    bool going = true;
    // Down, one frame, up (unless the frame ended the run or the game started again).
    auto tap = [&](engine::Vec2 at) {
        InputRouter* input = &session->input();
        input->down(toWindow(*session, at));
        going = frame();
        if (going && input == &session->input()) input->up(toWindow(*session, at));
    };
    notePlace();
    while (going && report.frames < total) {
        engine::Scene* scene = session->engine().director().runningScene();
        const float designScale = 640.0f / session->engine().director().winSize().width;
        // A box or the gate drawn over the scene takes every touch: only it is seen then.
        const std::vector<engine::Node*> overlays = session->overlays();
        const engine::Node* shown = !overlays.empty() ? overlays.back() : scene;
        const Sight seen = shown ? look(*shown, designScale) : Sight{};
        Gesture g = next(seen, double(report.frames - placeSince) / 60.0);
        ++report.gestures;
        InputRouter* input = &session->input();
        switch (g.kind) {
        case Gesture::Kind::Tap:
            tap(g.from);
            break;
        case Gesture::Kind::DoubleTap:
            tap(g.from);
            for (int i = 0; i < 6 && going; ++i)
                going = frame();
            if (going) tap(g.from);
            break;
        case Gesture::Kind::Drag:
            input->down(toWindow(*session, g.from));
            for (int i = 1; i <= g.frames && going; ++i) {
                going = frame();
                if (!going || input != &session->input()) break;
                input->move(toWindow(*session, g.from + (g.to - g.from) * (float(i) / float(g.frames))));
            }
            if (going && input == &session->input()) input->up(toWindow(*session, g.to));
            break;
        case Gesture::Kind::Back:
            input->back();
            break;
        case Gesture::Kind::Rest:
            break;
        }
        // A pause after every gesture, as a child's finger would take.
        int pause = g.kind == Gesture::Kind::Rest ? g.frames : int(uniform(3, 45));
        for (int i = 0; i < pause && going; ++i)
            going = frame();
    }
    if (!session && report.exitCode == 0) report.exitCode = 1;
    int errors = engine::errorCount() - errorsBefore;
    if (errors > 0 && report.exitCode == 0) {
        report.exitCode = 1;
        report.message = std::to_string(errors) + " error(s) logged during the run";
    }
    return report;
}

} // namespace app
