/*
 * Keeps up to three child nodes as the looks of one item and makes just the one that fits the
 * item's state visible. Picture changes go through replaceImage, and state changes go to MenuItem
 * first; both end in updateLook, which reads the flags and slots again. The slots are plain
 * pointers, and the child list holds the references.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/core/Log.h"

namespace engine {

MenuItemSprite::MenuItemSprite(Callback callback) : MenuItem(std::move(callback)) {}

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> pressed, Callback callback) {
    return create(std::move(normal), std::move(pressed), nullptr, std::move(callback));
}

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> pressed, Ref<Node> disabled,
                                           Callback callback) {
    Ref<MenuItemSprite> item(new MenuItemSprite(std::move(callback)));
    item->setNormalImage(std::move(normal));
    item->setPressedImage(std::move(pressed));
    item->setDisabledImage(std::move(disabled));
    return item;
}

void MenuItemSprite::replaceImage(Node*& slot, Ref<Node> image) {
    if (slot == image.get()) return;
    // A refused picture leaves the slot and the old picture as they were.
    if (image && image->parent() && image->parent() != this) {
        logWarning("MenuItemSprite: a picture that already has a parent cannot be used");
        return;
    }
    Node* old = slot;
    // `slot` is one of the three members, so it must be written before the test below: that test
    // then sees only the uses that remain.
    slot = image.get();
    // The same picture may serve several looks; it leaves only when no look uses it.
    if (old && old != normal_ && old != pressed_ && old != disabled_) removeChild(old, true);
    // A picture already serving another look is a child by now, and addChild takes only nodes
    // without a parent.
    if (image && image->parent() != this) {
        // Pictures fill the item's box from its bottom-left corner, whatever their own anchor.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image.get());
    }
    updateLook();
}

void MenuItemSprite::setNormalImage(Ref<Node> image) {
    replaceImage(normal_, std::move(image));
    // Read from the slot, not the argument: after a refusal the size still follows the old
    // picture. Setting the same picture again picks up its changed size.
    setContentSize(normal_ ? normal_->contentSize() : Size());
}

void MenuItemSprite::setPressedImage(Ref<Node> image) { replaceImage(pressed_, std::move(image)); }
void MenuItemSprite::setDisabledImage(Ref<Node> image) { replaceImage(disabled_, std::move(image)); }

Node* MenuItemSprite::shownImage() const {
    // Disabled wins over pressed: a disabled item that is still selected shows its disabled
    // picture or the normal one.
    if (!isEnabled() && disabled_) return disabled_;
    if (isEnabled() && isSelected() && pressed_) return pressed_;
    return normal_;
}

void MenuItemSprite::updateLook() {
    Node* shown = shownImage();
    // Compares pointers, so a picture shared by two looks gets the same answer both times.
    for (Node* image : {normal_, pressed_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

} // namespace engine
