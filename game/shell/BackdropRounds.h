#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

#include <initializer_list>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

// The round things of a backdrop that is stretched to the window per axis (bubbles, pearls, a shell,
// an arch, a starfish). The backdrop itself holds only what stretches well (gradients, rays, upright
// shapes); each round thing is a picture of its own, laid on the backdrop as its child at its design
// point, so the stretched rule places it where the backdrop has it, and scaled back so that it shows
// at the average factor and stays round at every screen shape.
class BackdropRounds {
public:
    struct Piece {
        const char* picture;
        engine::Vec2 at; // in the backdrop's 640 by 960 design points, y up
        float scale = 1; // its own size, before the average factor
        engine::Vec2 anchor{0.5f, 0.5f};
        // False for a layer of the backdrop that is stretched with it (a front drawn over a round
        // piece): it is laid at its point unchanged.
        bool keepRound = true;
    };

    // A clear bubble of this radius in design points ("MakeupScene/bgbubble.png").
    static Piece bubble(float x, float y, float radius);

    // Lays the pieces on a backdrop already scaled to the window, in list order (later ones on top).
    static void addTo(engine::Sprite* backdrop, std::initializer_list<Piece> pieces);
    static void addTo(engine::Sprite* backdrop, const std::vector<Piece>& pieces);

    // The spa's, the makeup's and the jigsaw's sea ("MakeupScene/bg.png"): the pearly shell behind
    // the mermaid's head, the bubbles, the starfish on the sand.
    static void addSeaRounds(engine::Sprite* backdrop);
    // The dress-up and final stages' grotto ("DressupScene/bg.png"): the pearl garland, the bubbles,
    // the shells and starfish on the sand.
    static void addGrottoRounds(engine::Sprite* backdrop);
    // The photo's frame ("FinalScene/frame.png") stretched over the screen as the cameras draw it,
    // with the pearls along its band, its shells and starfish, and the coral over them.
    static engine::Ref<engine::Sprite> photoFrame();
};

} // namespace game
