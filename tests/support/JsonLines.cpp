/*
 * Parses the file one line at a time, skipping empty lines; a malformed line throws out of
 * json::parse.
 */
#include "tests/support/JsonLines.h"

#include <fstream>
#include <string>

namespace test {

std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    }
    return out;
}

} // namespace test
