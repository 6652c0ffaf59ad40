#pragma once

#include "engine/platform/MessageBridge.h"

#include <functional>
#include <memory>

namespace app {

// Tells an observer of every message (the automation log's messages.jsonl), then hands it on.
class LoggingMessageBridge : public engine::MessageBridge {
public:
    using Observer = std::function<void(const std::string& method, const engine::MessageArgs& args)>;

    LoggingMessageBridge(std::unique_ptr<engine::MessageBridge> inner, Observer observer)
        : inner_(std::move(inner)), observer_(std::move(observer)) {}

    void send(const std::string& method, const engine::MessageArgs& args) override {
        if (observer_) observer_(method, args);
        inner_->send(method, args);
    }
    engine::MessageBridge& inner() { return *inner_; }

private:
    std::unique_ptr<engine::MessageBridge> inner_;
    Observer observer_;
};

} // namespace app
