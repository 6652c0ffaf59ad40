#include "game/shell/BackdropRounds.h"

#include "engine/scene/Sprite.h"
#include "game/shell/MultiRes.h"

namespace game {

using engine::Ref;
using engine::Sprite;

void BackdropRounds::addTo(Sprite* backdrop, std::initializer_list<Piece> pieces) {
    if (!backdrop || backdrop->scaleX() == 0 || backdrop->scaleY() == 0) return;
    const float average = MultiRes::getMultiResAvg(1);
    for (const Piece& piece : pieces) {
        Ref<Sprite> round = Sprite::create(piece.picture);
        round->setName(piece.keepRound ? "backdropRound" : "backdropLayer");
        round->setAnchorPoint(piece.anchor);
        round->setPosition(piece.at);
        if (piece.keepRound) {
            round->setScaleX(piece.scale * average / backdrop->scaleX());
            round->setScaleY(piece.scale * average / backdrop->scaleY());
        }
        backdrop->addChild(round);
    }
}

BackdropRounds::Piece BackdropRounds::bubble(float x, float y, float radius) {
    constexpr float kPictureRadius = 12;
    return {"MakeupScene/bgbubble.png", {x, y}, radius / kPictureRadius};
}

void BackdropRounds::addSeaRounds(Sprite* backdrop) {
    addTo(backdrop, {
                        {"MakeupScene/shell.png", {251, 316}, 1, {0.5f, 0}},
                        {"MakeupScene/starfish.png", {470, 210}},
                        bubble(40, 820, 10),
                        bubble(70, 860, 6),
                        bubble(600, 760, 12),
                        bubble(580, 800, 7),
                        bubble(520, 630, 5),
                        bubble(30, 540, 8),
                        bubble(610, 580, 6),
                        bubble(100, 660, 4),
                    });
}

void BackdropRounds::addGrottoRounds(Sprite* backdrop) {
    addTo(backdrop, {
                        // Hung by its top centre; wider than the backdrop, it reaches both edges.
                        {"DressupScene/garland.png", {320, 820}, 1, {0.5f, 1}},
                        bubble(130, 540, 9),
                        bubble(150, 580, 5),
                        bubble(480, 660, 11),
                        bubble(500, 698, 6),
                        bubble(460, 400, 7),
                        bubble(110, 360, 6),
                    });
}

} // namespace game
