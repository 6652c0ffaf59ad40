#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

namespace test {

// The records of a run's `.jsonl` file (messages, sounds, scenes, alerts), one a line; none when
// the file is missing.
std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file);

} // namespace test
