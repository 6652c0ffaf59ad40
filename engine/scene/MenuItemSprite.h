#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

// An item shown by pictures (any nodes, usually sprites): the normal one, the pressed one while a
// finger is on it, and the disabled one while disabled. Missing pressed or disabled pictures fall
// back to the normal one. Its size is the normal picture's.
class MenuItemSprite : public MenuItem {
public:
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> pressed, Callback callback);
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> pressed, Ref<Node> disabled, Callback callback);

    const char* typeName() const override { return "MenuItemSprite"; }

    Node* normalImage() const { return normal_; }
    Node* pressedImage() const { return pressed_; }
    Node* disabledImage() const { return disabled_; }
    // Each replaces the previous picture of that kind (null removes it).
    void setNormalImage(Ref<Node> image);
    void setPressedImage(Ref<Node> image);
    void setDisabledImage(Ref<Node> image);
    // The picture shown now.
    Node* shownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite(Callback callback);

private:
    void replaceImage(Node*& slot, Ref<Node> image);
    void updateLook();

    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace engine
