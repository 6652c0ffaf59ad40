/*
 * Makes screen-sized pictures from a file or from the running scene, and plays a short flash over
 * a layer. They are placed at design point (320, 480), half of 640 by 960, which maps to the
 * middle of the window at any size.
 */
#include "game/shell/ScreenPicture.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/shell/MultiRes.h"

namespace game {

using engine::Ref;

Ref<engine::Sprite> ScreenPicture::stretched(const char* path) {
    Ref<engine::Sprite> sprite = engine::Sprite::create(path);
    MultiRes::doMultiResStretch(sprite);
    sprite->setPosition(MultiRes::getMultiResStretch(320, 480));
    return sprite;
}

Ref<engine::RenderTexture> ScreenPicture::ofRunningScene() {
    Ref<engine::RenderTexture> canvas =
        engine::RenderTexture::create(int(MultiRes::getMultiResX(640)), int(MultiRes::getMultiResY(960)));
    if (canvas) {
        canvas->setPosition(MultiRes::getMultiResStretch(320, 480));
        canvas->drawRunningScene();
    }
    return canvas;
}

void ScreenPicture::flash(engine::Node* layer, int z) {
    using namespace engine;
    if (!layer) return;
    Ref<Sprite> flash = stretched("MakeupScene/blackbg.png");
    flash->setName("flash");
    // Starts clear so that no fully black frame can show before the fade-in begins.
    flash->setOpacity(0);
    layer->addChild(flash, z);
    flash->runAction(Sequence::create({FadeIn::create(0.05f), FadeOut::create(0.1f), RemoveSelf::create()}));
}

} // namespace game
