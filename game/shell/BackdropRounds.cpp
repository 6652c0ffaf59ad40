/*
 * Lays lists of small pictures on a backdrop as its children and undoes the backdrop's uneven
 * scale for those that must stay round. The lists for the sea, the grotto and the photo frame go
 * through addTo to addPieces, which does the placing and scaling. The backdrop has to carry its
 * final scale before its pieces are added, because each piece's own scale is worked out from it
 * once. List order is drawing order, so moving an entry can change what covers what.
 */
#include "game/shell/BackdropRounds.h"

#include "engine/scene/Sprite.h"
#include "game/shell/MultiRes.h"
#include "game/shell/ScreenPicture.h"

namespace game {

using engine::Ref;
using engine::Sprite;

namespace {

void addPieces(Sprite* backdrop, const BackdropRounds::Piece* begin, const BackdropRounds::Piece* end) {
    // The scales are divided by below, so a backdrop flattened to zero on either axis gets no
    // pieces at all.
    if (!backdrop || backdrop->scaleX() == 0 || backdrop->scaleY() == 0) return;
    const float average = MultiRes::getMultiResAvg(1);
    for (const BackdropRounds::Piece* it = begin; it != end; ++it) {
        const BackdropRounds::Piece& piece = *it;
        Ref<Sprite> round = Sprite::create(piece.picture);
        round->setName(piece.keepRound ? "backdropRound" : "backdropLayer");
        round->setAnchorPoint(piece.anchor);
        round->setPosition(piece.at);
        if (piece.keepRound) {
            // A child is drawn at its own scale times its parent's, so dividing by the parent's
            // cancels the stretch. With a backdrop at 2 by 3 and an average of 2.5, a piece of
            // scale 1 gets 1.25 by 0.83 and shows at 2.5 on both axes.
            round->setScaleX(piece.scale * average / backdrop->scaleX());
            round->setScaleY(piece.scale * average / backdrop->scaleY());
        }
        // From here the backdrop keeps the piece alive; the local reference ends with this turn of
        // the loop.
        backdrop->addChild(round);
    }
}

// The frame's gold band is 30 wide; its pearls are strung along its middle.
constexpr float kBandMiddle = 14;

} // namespace

void BackdropRounds::addTo(Sprite* backdrop, std::initializer_list<Piece> pieces) {
    addPieces(backdrop, pieces.begin(), pieces.end());
}

void BackdropRounds::addTo(Sprite* backdrop, const std::vector<Piece>& pieces) {
    addPieces(backdrop, pieces.data(), pieces.data() + pieces.size());
}

BackdropRounds::Piece BackdropRounds::bubble(float x, float y, float radius) {
    // The radius asked for becomes a scale of the one picture: 6 gives 0.5 and 12 gives 1.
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
                        {"DressupScene/Sand/1.png", {120, 118}},
                        {"DressupScene/Sand/2.png", {46, 80}},
                        {"DressupScene/Sand/3.png", {596, 84}},
                        {"DressupScene/Sand/4.png", {500, 100}},
                    });
}

Ref<Sprite> BackdropRounds::photoFrame() {
    Ref<Sprite> frame = ScreenPicture::stretched("FinalScene/frame.png");
    std::vector<Piece> pearls;
    // Fourteen pearls along each horizontal edge, 640 / 15 or about 42.7 apart. Starting at 1 and
    // stopping before 15 leaves the corners free.
    for (int i = 1; i < 15; ++i) {
        const float x = 640.0f * float(i) / 15;
        pearls.push_back({"FinalScene/Frame/pearl.png", {x, kBandMiddle}});
        pearls.push_back({"FinalScene/Frame/pearl.png", {x, 960 - kBandMiddle}});
    }
    // Twenty-two down each side, 960 / 23 or about 41.7 apart, which nearly matches the spacing of
    // the horizontal rows.
    for (int i = 1; i < 23; ++i) {
        const float y = 960.0f * float(i) / 23;
        pearls.push_back({"FinalScene/Frame/pearl.png", {kBandMiddle, y}});
        pearls.push_back({"FinalScene/Frame/pearl.png", {640 - kBandMiddle, y}});
    }
    // The pearls go on first so that the coral in the next list covers them; the pieces listed
    // after the coral lie over it in turn.
    addTo(frame.get(), pearls);
    addTo(frame.get(), {
                           {"FinalScene/Frame/shell1.png", {64, 896}},
                           {"FinalScene/Frame/shell2.png", {576, 896}},
                           // The coral up the bottom corners, over the band and its pearls.
                           {"FinalScene/Frame/front.png", {320, 0}, 1, {0.5f, 0}, false},
                           {"FinalScene/Frame/shell3.png", {92, 50}},
                           {"FinalScene/Frame/shell4.png", {548, 50}},
                           {"FinalScene/Frame/starfish1.png", {320, 930}},
                           {"FinalScene/Frame/starfish2.png", {320, 32}},
                           {"FinalScene/Frame/bead.png", {258, 22}},
                           {"FinalScene/Frame/bead.png", {382, 22}},
                       });
    return frame;
}

} // namespace game
