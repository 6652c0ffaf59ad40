/*
 * Describes the running scene as JSON, for which running() joins the time, the window, the node
 * tree from node() and the figures from stats(). It only reads from the nodes. The ordered JSON
 * type keeps the keys in the order written here, and measures are rounded so that float noise
 * stays out of the output.
 */
#include "app/SceneDump.h"

#include "app/JsonRecords.h"
#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace app {
namespace {

// Widened to double before rounding, so a float 0.1 comes out as 0.1 and not 0.10000000149;
// 1.23456 becomes 1.235.
double tidy(float v) {
    return std::round(double(v) * 1000.0) / 1000.0;
}

} // namespace

// Calls itself for each child, hidden ones included. The box is carried through the node-to-world
// transform, so it reflects the parents' placement, while position, scale and rotation are the
// node's own values.
nlohmann::ordered_json SceneDump::node(const engine::Node& n) {
    const engine::Rect box =
        n.nodeToWorldTransform().apply(engine::Rect(0, 0, n.contentSize().width, n.contentSize().height));
    // Null for a node that is not a sprite, which then gets an empty texture path.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
    // Made an array explicitly, since a default JSON value would show a leaf's children as null
    // instead of [].
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const engine::Ref<engine::Node>& child : n.children())
        children.push_back(node(*child));
    return {
        {"name", n.name()},
        {"type", n.typeName()},
        {"tag", n.tag()},
        {"z", n.localZOrder()},
        {"visible", n.isVisible()},
        {"opacity", n.opacity()},
        {"color", {n.color().r, n.color().g, n.color().b}},
        {"texture", sprite ? sprite->texturePath() : std::string()},
        {"position", {tidy(n.position().x), tidy(n.position().y)}},
        {"scale", {tidy(n.scaleX()), tidy(n.scaleY())}},
        {"rotation", tidy(n.rotation())},
        {"anchor", {tidy(n.anchorPoint().x), tidy(n.anchorPoint().y)}},
        {"box", {tidy(box.minX()), tidy(box.minY()), tidy(box.size.width), tidy(box.size.height)}},
        {"actions", n.numberOfRunningActions()},
        {"children", std::move(children)},
    };
}

nlohmann::ordered_json SceneDump::stats(engine::Engine& engine) {
    engine::FrameStats s = engine.renderer().stats();
    // Average number of times each window pixel was filled: 921600 filled over 614400 gives 1.5. A
    // window with no pixels reports 0 instead of dividing by zero.
    double overdraw = s.windowPixels > 0 ? s.pixelsFilled / double(s.windowPixels) : 0.0;
    return {
        {"drawCalls", s.drawCalls},
        {"quads", s.quads},
        {"triangles", s.triangles},
        {"pixelsFilled", std::llround(s.pixelsFilled)},
        {"windowPixels", s.windowPixels},
        {"overdraw", std::round(overdraw * 1000.0) / 1000.0},
        {"textureBytes", s.textureBytes},
        {"liveNodes", engine::Node::liveCount()},
        {"liveTextures", engine::Texture::liveCount()},
    };
}

nlohmann::ordered_json SceneDump::running(engine::Engine& engine) {
    engine::Director& director = engine.director();
    // May be null; the scene name is then empty and the root null, while the time, window and
    // stats are still reported.
    engine::Scene* scene = director.runningScene();
    return {
        {"time", roundedTime(director.totalTime())},
        {"window", {tidy(director.winSize().width), tidy(director.winSize().height)}},
        {"scene", scene ? scene->screenName() : std::string()},
        {"root", scene ? node(*scene) : nlohmann::ordered_json(nullptr)},
        {"stats", stats(engine)},
    };
}

} // namespace app
