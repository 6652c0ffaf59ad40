#pragma once

#include "engine/scene/MenuItemSprite.h"

#include <string>

namespace engine {

// A MenuItemSprite whose pictures are sprites of resource paths; an empty path means no picture
// of that kind. A missing file gives an empty picture (and the texture cache's warning).
class MenuItemImage : public MenuItemSprite {
public:
    static Ref<MenuItemImage> create(const std::string& normalPath, const std::string& pressedPath,
                                     Callback callback);
    static Ref<MenuItemImage> create(const std::string& normalPath, const std::string& pressedPath,
                                     const std::string& disabledPath, Callback callback);

    const char* typeName() const override { return "MenuItemImage"; }

    void setNormalPicture(const std::string& path);
    void setPressedPicture(const std::string& path);
    void setDisabledPicture(const std::string& path);

private:
    explicit MenuItemImage(Callback callback);
};

} // namespace engine
