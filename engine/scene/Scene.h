#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen: the window's size, at the origin, its anchor ignored.
class Scene : public Node {
public:
    static Ref<Scene> create();
    const char* typeName() const override { return "Scene"; }
    // The name of the screen for logs and scene records: the first child layer's name, or the
    // scene's own name.
    virtual std::string screenName() const;
    // Transition scenes answer true; the director treats them as wrappers of another scene.
    virtual bool isTransition() const { return false; }

protected:
    Scene();
};

} // namespace engine
