/*
 * Builds a menu item's pictures from resource paths. Each path becomes a sprite, or null when
 * empty, and goes to the MenuItemSprite setter for that look, which does the swapping, sizing and
 * showing.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
Ref<Node> pictureOrNone(const std::string& path) {
    // Null empties the slot in MenuItemSprite, so setting an empty path later also removes the
    // current picture.
    if (path.empty()) return nullptr;
    return Sprite::create(path);
}
} // namespace

MenuItemImage::MenuItemImage(Callback callback) : MenuItemSprite(std::move(callback)) {}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalPath, const std::string& pressedPath,
                                         Callback callback) {
    return create(normalPath, pressedPath, std::string(), std::move(callback));
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalPath, const std::string& pressedPath,
                                         const std::string& disabledPath, Callback callback) {
    Ref<MenuItemImage> item(new MenuItemImage(std::move(callback)));
    item->setNormalPicture(normalPath);
    item->setPressedPicture(pressedPath);
    item->setDisabledPicture(disabledPath);
    return item;
}

// This one also resizes the item to the new sprite; with an empty path the size becomes zero.
void MenuItemImage::setNormalPicture(const std::string& path) { setNormalImage(pictureOrNone(path)); }
void MenuItemImage::setPressedPicture(const std::string& path) { setPressedImage(pictureOrNone(path)); }
void MenuItemImage::setDisabledPicture(const std::string& path) { setDisabledImage(pictureOrNone(path)); }

} // namespace engine
