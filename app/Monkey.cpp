#include "app/Monkey.h"

#include "app/GameSession.h"
#include "app/InputRouter.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

engine::Vec2 toWindow(GameSession& session, engine::Vec2 design) {
    engine::Size window = session.engine().director().winSize();
    return {design.x * window.width / 640.0f, design.y * window.height / 960.0f};
}

} // namespace

Monkey::Gesture Monkey::next() {
    Gesture g;
    float roll = uniform(0, 1);
    engine::Vec2 anywhere{uniform(0, 640), uniform(0, 960)};
    if (roll < 0.55f) {
        g.kind = Gesture::Kind::Tap;
        g.from = g.to = anywhere;
    } else if (roll < 0.80f) {
        g.kind = Gesture::Kind::Drag;
        g.from = anywhere;
        g.to = {std::clamp(anywhere.x + uniform(-300, 300), 0.0f, 640.0f),
                std::clamp(anywhere.y + uniform(-400, 400), 0.0f, 960.0f)};
        g.frames = int(uniform(6, 60));
    } else if (roll < 0.87f) {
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
    while (going && report.frames < total) {
        Gesture g = next();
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
