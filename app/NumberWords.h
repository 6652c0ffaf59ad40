#pragma once

#include <string>

namespace app {

// Whole numbers written out in English words, as a grown-up reads them: 14 is "fourteen", 47
// "forty-seven". From 0 to 99; anything else is written in digits.
class NumberWords {
public:
    static std::string english(int number);
};

} // namespace app
