#pragma once

namespace engine {

// Game time is a sum of float frame steps (1/60 s headless, the measured frame in a window), kept
// in double. A float step is not the exact fraction (1/60 s comes out a little long, 1/50 s a little
// short), float progress values round, and the error grows with the time summed. So a moment counts
// as reached when the sum is within kSlack of it: 0.1 ms, which covers the drift of an hour of
// 1/50 s steps and the rounding of float progress over twenty minutes, while staying far below a
// frame, so nothing ever comes a frame early.
struct FrameTime {
    static constexpr double kSlack = 1e-4;

    // True once `elapsed` seconds have reached the moment `at` seconds.
    static constexpr bool reached(double elapsed, double at) { return elapsed + kSlack >= at; }
};

} // namespace engine
