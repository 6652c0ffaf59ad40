/*
 * Spells a number by table lookup, checking the range first so that no index can run past either
 * table.
 */
#include "app/NumberWords.h"

namespace app {

std::string NumberWords::english(int number) {
    static const char* const kUnder20[] = {"zero",    "one",     "two",       "three",    "four",
                                           "five",    "six",     "seven",     "eight",    "nine",
                                           "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                           "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    // Indexed by the tens digit; the two empty entries only keep the places aligned, since numbers
    // below 20 return earlier. 47 takes entry 4 and adds "-seven", while 40 stops at "forty".
    static const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (number < 0 || number > 99) return std::to_string(number);
    if (number < 20) return kUnder20[number];
    std::string words = kTens[number / 10];
    if (number % 10 != 0) words += std::string("-") + kUnder20[number % 10];
    return words;
}

} // namespace app
