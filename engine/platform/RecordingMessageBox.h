/*
 * Appends each title and text to a list in call order and displays nothing, so a caller can read
 * the alerts back.
 */
#pragma once

#include "engine/platform/MessageBox.h"

#include <vector>

namespace engine {

class RecordingMessageBox : public MessageBox {
public:
    struct Alert {
        std::string title;
        std::string text;
    };
    void show(const std::string& title, const std::string& text) override { alerts_.push_back({title, text}); }
    const std::vector<Alert>& alerts() const { return alerts_; }

private:
    std::vector<Alert> alerts_;
};

} // namespace engine
