#pragma once

#include "engine/platform/MessageValue.h"

#include <string>

namespace engine {

// The one road to the app's other half (ads, analytics, links, vibration, the gallery): a method
// name and a small dictionary. Sending never fails from the game's side.
class MessageBridge {
public:
    virtual ~MessageBridge() = default;
    virtual void send(const std::string& method, const MessageArgs& args) = 0;
};

} // namespace engine
