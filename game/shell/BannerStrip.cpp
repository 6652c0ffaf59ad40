/*
 * Adds one picture to the given screen as its child.
 */
#include "game/shell/BannerStrip.h"

#include "engine/scene/Sprite.h"
#include "game/shell/MultiRes.h"

namespace game {

void addBannerStrip(engine::Node* screen) {
    engine::Ref<engine::Sprite> banner = engine::Sprite::create("banner.png");
    MultiRes::doMultiResMin(banner);
    // Comes after the min scaling so that this x factor wins and only the height keeps the smaller
    // one.
    banner->setScaleX(MultiRes::getMultiResX(1));
    banner->setAnchorPoint({0.5f, 1});
    banner->setPosition(MultiRes::getMultiResStretch(320, 960));
    screen->addChild(banner, 1000);
}

} // namespace game
