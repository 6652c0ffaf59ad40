/*
 * Stores a copy of each message in sending order, then hands the stored copy to an observer if one
 * is set.
 */
#pragma once

#include "engine/platform/MessageBridge.h"

#include <functional>
#include <vector>

namespace engine {

// Keeps every message, for tests and the automation log.
class RecordingMessageBridge : public MessageBridge {
public:
    struct Message {
        std::string method;
        MessageArgs args;
    };

    void send(const std::string& method, const MessageArgs& args) override {
        messages_.push_back({method, args});
        // The reference points into messages_, so a later send or clear can invalidate it; an
        // observer copies what it wants to keep.
        if (observer_) observer_(messages_.back());
    }
    const std::vector<Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }
    void setObserver(std::function<void(const Message&)> observer) { observer_ = std::move(observer); }

private:
    std::vector<Message> messages_;
    std::function<void(const Message&)> observer_;
};

} // namespace engine
