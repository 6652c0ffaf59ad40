#pragma once

#include "engine/audio/SoundCall.h"
#include "engine/platform/MessageValue.h"

#include <nlohmann/json.hpp>

#include <string>

namespace app {

// The automation log's records as JSON: integers as numbers, booleans as booleans.
nlohmann::ordered_json messageArgsJson(const engine::MessageArgs& args);
nlohmann::ordered_json messageRecord(double time, const std::string& method, const engine::MessageArgs& args);
nlohmann::ordered_json soundRecord(double time, const engine::SoundCall& call);
nlohmann::ordered_json sceneRecord(double time, const std::string& scene, const std::string& transition);
nlohmann::ordered_json alertRecord(double time, const std::string& title, const std::string& text);
nlohmann::ordered_json linkRecord(double time, const std::string& url);
// Seconds of game time, rounded to the microsecond so logs read cleanly.
double roundedTime(double seconds);

} // namespace app
