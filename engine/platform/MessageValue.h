#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// A value in a message to the app's other half: text, a whole number or a truth value.
using MessageValue = std::variant<std::string, int, bool>;
using MessageArgs = std::map<std::string, MessageValue>;

} // namespace engine
