/*
 * Turns events into JSON objects whose keys keep the order written here. Each braced list of
 * string-and-value pairs becomes an object, and times pass through roundedTime().
 */
#include "app/JsonRecords.h"

#include <cmath>

namespace app {

double roundedTime(double seconds) {
    // For example, 1.23456789 becomes 1234567.89, rounds to 1234568 and returns as 1.234568.
    return std::round(seconds * 1e6) / 1e6;
}

nlohmann::ordered_json messageArgsJson(const engine::MessageArgs& args) {
    // Starting from object() makes empty arguments print as {} instead of null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, value] : args) {
        const std::string& key = name; // a lambda cannot capture a structured binding before C++20's newest compilers
        std::visit([&](const auto& v) { out[key] = v; }, value);
    }
    return out;
}

nlohmann::ordered_json messageRecord(double time, const std::string& method,
                                     const engine::MessageArgs& args) {
    return {{"time", roundedTime(time)}, {"method", method}, {"args", messageArgsJson(args)}};
}

nlohmann::ordered_json soundRecord(double time, const engine::SoundCall& call) {
    // Widening a float shows its error: 0.7f becomes 0.69999998..., which the rounding turns back
    // into 0.7.
    return {
        {"time", roundedTime(time)}, {"op", call.op}, {"file", call.file},
        {"loop", call.loop},         {"id", call.id}, {"value", std::round(double(call.value) * 1e6) / 1e6}};
}

nlohmann::ordered_json sceneRecord(double time, const std::string& scene, const std::string& transition) {
    return {{"time", roundedTime(time)}, {"scene", scene}, {"transition", transition}};
}

nlohmann::ordered_json alertRecord(double time, const std::string& title, const std::string& text) {
    return {{"time", roundedTime(time)}, {"title", title}, {"text", text}};
}

nlohmann::ordered_json linkRecord(double time, const std::string& url) {
    return {{"time", roundedTime(time)}, {"url", url}};
}

} // namespace app
