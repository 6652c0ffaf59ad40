#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Engine;
class Node;
} // namespace engine

namespace app {

// The scene graph as JSON, for scripts and tools:
//   {"time", "window": [w, h], "scene": NAME, "root": NODE, "stats": STATS}
//   NODE = {"name", "type", "tag", "z", "visible", "opacity", "color", "texture", "position",
//           "scale", "rotation", "anchor", "box", "actions", "children"}
// `box` is the node's content box in window points [x, y, w, h] (the axis-aligned box around it
// when rotated), `texture` the resource path a sprite shows, `actions` the running action count.
// STATS = {"drawCalls", "quads", "triangles", "pixelsFilled", "windowPixels", "overdraw",
//          "textureBytes", "liveNodes", "liveTextures"}: the last frame's renderer figures (pixels
// filled is what the drawn quads and triangles cover, each clipped to its target; overdraw is
// that over the window's pixels), the bytes of textures on the GPU, and the nodes and textures alive.
class SceneDump {
public:
    static nlohmann::ordered_json node(const engine::Node& node);
    static nlohmann::ordered_json running(engine::Engine& engine);
    static nlohmann::ordered_json stats(engine::Engine& engine);
};

} // namespace app
