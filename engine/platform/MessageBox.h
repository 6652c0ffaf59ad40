#pragma once

#include <string>

namespace engine {

// The platform's message box: a title and a text with an OK button. Never blocks the game.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;
};

} // namespace engine
