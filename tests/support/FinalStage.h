#pragma once

#include "engine/director/Director.h"
#include "game/makeup/MakeupScene.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace test {

// From dress-up on to the final stage: its next button pushes the jigsaw over the stage first, and the
// stage is there once the jigsaw is left.
inline void goOnToTheFinalStage(GameHarness& h, game::MakeupScene& screen) {
    screen.nextButtonClicked();
    h.advance(1.5);
    ASSERT_EQ(h.screenName(), "JigsawPuzzle");
    h.director().popScene();
    h.advance(1.5);
    ASSERT_TRUE(screen.isInFinal());
}

} // namespace test
