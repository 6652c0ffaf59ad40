#pragma once

// The jigsaw under test: a plain scene first, the puzzle pushed over it (as the makeup screen does),
// so popping the puzzle has somewhere to return to. Positions are read from the live nodes in
// window points and handed to the harness as design points.

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/minigames/JigsawPuzzle.h"
#include "game/shell/MultiRes.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace jigsaw_test {

using engine::Vec2;

// Touches are taken 4.4 s after the puzzle starts (title at 3.2 s, grown, then 1 s); the last
// piece settles in its slot at 4.65 s.
constexpr double kUntilSettled = 5.0;

// The nine piece numbers in the order the puzzle draws them from `random`: each draw picks the
// entry at r mod (numbers left).
inline std::vector<int> shuffledOrder(engine::Random random) {
    std::vector<int> left = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> order;
    while (!left.empty()) {
        size_t index = random.next() % left.size();
        order.push_back(left[index]);
        left.erase(left.begin() + std::ptrdiff_t(index));
    }
    return order;
}

class JigsawHarness {
public:
    explicit JigsawHarness(test::GameHarness::Options options = {}) : h(std::move(options)) {
        base = engine::Scene::create();
        h.run(base);
    }

    // A new puzzle pushed over the plain scene, entered after one frame; the order its draws will
    // give is kept in `expectedOrder`.
    game::JigsawPuzzle* open() {
        expectedOrder = shuffledOrder(h.engine().random());
        scene = game::JigsawPuzzle::scene();
        puzzle = scene->children().empty() ? nullptr : static_cast<game::JigsawPuzzle*>(scene->children()[0].get());
        h.director().pushScene(scene);
        h.step(1);
        return puzzle;
    }

    game::JigsawPuzzle* openReady() {
        open();
        h.advance(kUntilSettled);
        return puzzle;
    }

    bool puzzleOnStage() { return h.director().runningScene() == scene.get(); }

    std::vector<engine::Sprite*> barPieces() const {
        std::vector<engine::Sprite*> out;
        for (const auto& child : puzzle->getBar()->children()) out.push_back(static_cast<engine::Sprite*>(child.get()));
        return out;
    }

    Vec2 toDesign(Vec2 window) const {
        return {window.x / game::MultiRes::getMultiResX(1), window.y / game::MultiRes::getMultiResY(1)};
    }

    // A design point on the part of a bar piece that is inside the window (pieces far along the bar
    // lie beyond its right edge).
    Vec2 pointOn(const engine::Node* piece) {
        engine::Rect box = piece->boundingBox();
        Vec2 lo = piece->parent()->convertToWorldSpace({box.minX(), box.minY()});
        Vec2 hi = piece->parent()->convertToWorldSpace({box.maxX(), box.maxY()});
        engine::Size window = h.engine().director().winSize();
        float right = std::min(hi.x, window.width - 1);
        return toDesign({(lo.x + right) / 2, (lo.y + hi.y) / 2});
    }

    Vec2 targetDesign(int k) { return toDesign(puzzle->convertToWorldSpace(puzzle->targetOnScreen(k))); }

    // Finger down on the piece, moved in steps to `to` (one frame each), then lifted or cancelled.
    void dragPiece(const engine::Node* piece, Vec2 to, bool cancel = false) {
        Vec2 from = pointOn(piece);
        h.touchDown(from.x, from.y);
        h.step(1);
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i) {
            Vec2 p = from + (to - from) * (float(i) / kSteps);
            h.touchMove(p.x, p.y);
            h.step(1);
        }
        if (cancel) h.touchCancel(to.x, to.y);
        else h.touchUp(to.x, to.y);
        h.step(1);
    }

    // Drops the bar's first piece on its own place and lets the bar settle.
    void placeFront(bool cancel = false) {
        engine::Sprite* piece = barPieces().front();
        dragPiece(piece, targetDesign(piece->tag()), cancel);
        h.advance(0.3);
    }

    void placeFront(int count) {
        for (int i = 0; i < count; ++i) placeFront();
    }

    test::GameHarness h;
    engine::Ref<engine::Scene> base;
    engine::Ref<engine::Scene> scene;
    game::JigsawPuzzle* puzzle = nullptr;
    std::vector<int> expectedOrder;
};

} // namespace jigsaw_test
