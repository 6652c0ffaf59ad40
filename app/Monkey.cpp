#include "app/Monkey.h"

#include "app/GameSession.h"
#include "app/InputRouter.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

engine::Vec2 toWindow(GameSession& session, engine::Vec2 design) {
    engine::Size window = session.engine().director().winSize();
    return {design.x * window.width / 640.0f, design.y * window.height / 960.0f};
}

// Pictures smaller than this share of the canvas can be picked up; larger ones are backgrounds.
constexpr float kPieceArea = 640.0f * 960.0f / 12;

void lookAt(const engine::Node& node, float scale, Monkey::Sight& sight) {
    if (!node.isVisible() || node.opacity() == 0) return;
    const engine::Size size = node.contentSize();
    if (size.width > 0 && size.height > 0) {
        const engine::Rect box = node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        const engine::Vec2 centre{box.midX() * scale, box.midY() * scale};
        const bool onScreen = centre.x >= 0 && centre.x <= 640 && centre.y >= 0 && centre.y <= 960;
        const float area = box.size.width * box.size.height * scale * scale;
        if (onScreen) {
            if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
                if (item->isEnabled()) sight.buttons.push_back(centre);
            } else if (dynamic_cast<const engine::Sprite*>(&node) && area < kPieceArea) {
                sight.pieces.push_back(centre);
            }
        }
    }
    for (const engine::Ref<engine::Node>& child : node.children()) lookAt(*child, scale, sight);
}

} // namespace

Monkey::Sight Monkey::look(const engine::Node& scene, float designScale) {
    Sight sight;
    lookAt(scene, designScale, sight);
    return sight;
}

Monkey::Gesture Monkey::next(const Sight& sight) {
    Gesture g;
    float roll = uniform(0, 1);
    engine::Vec2 anywhere{uniform(0, 640), uniform(0, 960)};
    auto pick = [&](const std::vector<engine::Vec2>& points) {
        return points[std::min(points.size() - 1, size_t(uniform(0, float(points.size()))))];
    };
    if (roll < 0.25f && !sight.buttons.empty()) {
        g.kind = Gesture::Kind::Tap;
        g.from = g.to = pick(sight.buttons);
    } else if (roll < 0.50f && !sight.pieces.empty()) {
        // A piece carried to where the face is, wiggled a little on the way.
        g.kind = Gesture::Kind::Drag;
        g.from = pick(sight.pieces);
        g.to = {uniform(180, 460), uniform(380, 760)};
        g.frames = int(uniform(20, 90));
    } else if (roll < 0.58f) {
        // A swipe across a bar: quick and mostly sideways, near an edge or anywhere.
        g.kind = Gesture::Kind::Drag;
        const float y = uniform(0, 1) < 0.6f ? uniform(40, 220) : uniform(0, 960);
        const bool leftwards = uniform(0, 1) < 0.5f;
        g.from = {leftwards ? uniform(420, 620) : uniform(20, 220), y};
        g.to = {leftwards ? g.from.x - uniform(200, 400) : g.from.x + uniform(200, 400), y + uniform(-30, 30)};
        g.frames = int(uniform(6, 18));
    } else if (roll < 0.75f) {
        g.kind = Gesture::Kind::Tap;
        g.from = g.to = anywhere;
    } else if (roll < 0.87f) {
        g.kind = Gesture::Kind::Drag;
        g.from = anywhere;
        g.to = {std::clamp(anywhere.x + uniform(-300, 300), 0.0f, 640.0f),
                std::clamp(anywhere.y + uniform(-400, 400), 0.0f, 960.0f)};
        g.frames = int(uniform(6, 60));
    } else if (roll < 0.91f) {
        g.kind = Gesture::Kind::Back;
    } else {
        g.kind = Gesture::Kind::Rest;
        g.frames = int(uniform(30, 180));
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
        return true;
    };
    bool going = true;
    auto noteScreen = [&] {
        engine::Scene* scene = session ? session->engine().director().runningScene() : nullptr;
        if (!scene) return;
        std::string name = scene->screenName();
        if (name.empty()) return; // a transition between two screens
        if (std::find(report.screens.begin(), report.screens.end(), name) == report.screens.end())
            report.screens.push_back(name);
    };
    while (going && report.frames < total) {
        noteScreen();
        engine::Scene* scene = session->engine().director().runningScene();
        const float designScale = 640.0f / session->engine().director().winSize().width;
        Gesture g = next(scene ? look(*scene, designScale) : Sight{});
        ++report.gestures;
        InputRouter* input = &session->input();
        switch (g.kind) {
        case Gesture::Kind::Tap:
            input->down(toWindow(*session, g.from));
            going = frame();
            if (going && input == &session->input()) session->input().up(toWindow(*session, g.from));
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
