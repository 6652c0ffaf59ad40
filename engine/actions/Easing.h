#pragma once

// Easing curves: progress t in [0, 1] to eased progress, 0 at 0 and 1 at 1 exactly. Elastic and
// back curves leave [0, 1] on the way, by design.
namespace engine::easing {

// Starts slowly: t^rate.
float in(float t, float rate);
// Ends slowly: t^(1/rate).
float out(float t, float rate);
// Slow at both ends: t < 0.5 ? 0.5·(2t)^rate : 1 − 0.5·(2 − 2t)^rate.
float inOut(float t, float rate);
// A spring winding up before it lets go; `period` is the length of one swing in units of t.
float elasticIn(float t, float period = 0.3f);
// A spring overshooting and settling.
float elasticOut(float t, float period = 0.3f);
// A ball dropped onto the end value, bouncing three times.
float bounceOut(float t);
// Backs off before going (about 10 % below the start).
float backIn(float t);

} // namespace engine::easing
