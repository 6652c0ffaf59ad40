#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace app {

// The program's own small screen, made of pictures drawn in code so it needs no resources: it
// lets the program, its scripts and its tests run whatever state the game is in. A pearl bubble
// bobs for ever; three buttons (design points (320, 600), (320, 480), (320, 360)):
//   "message" plays mfx/btn.mp3 and sends "testTapped" {"count": n, "even": bool, "label": "message"},
//   "alert"   shows the message box "Picture saved to Photos!" with an empty title,
//   "next"    fades (0.5 s) to a new AppTestScene.
class AppTestScene : public engine::Layer {
public:
    static constexpr const char* kName = "AppTestScene";
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<AppTestScene> create();
    const char* typeName() const override { return "AppTestScene"; }

private:
    AppTestScene() = default;
    void build();
    int taps_ = 0;
};

} // namespace app
