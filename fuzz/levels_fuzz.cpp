// Level and attribute values as tarvex.cfg and the command line give them:
// numbers in the program's number syntax, level names, FLAG letters.
#include <cstdlib>

#include "fuzz_input.h"
#include "run/levels.h"
#include "shared/run_settings.h"

namespace tarvex::fuzz {
namespace {

// A plain decimal number: blanks, an optional sign, digits, nothing else.
bool isPlainDecimal(const std::string& text) {
    std::size_t position = text.find_first_not_of(' ');
    if (position == std::string::npos) return false;
    if (text[position] == '+' || text[position] == '-') ++position;
    if (position == text.size() || text.size() - position > 12) return false;
    return text.find_first_not_of("0123456789", position) == std::string::npos;
}

void checkNumber(const std::string& text) {
    const std::optional<std::int16_t> number = parseNumber(text);
    if (!isPlainDecimal(text)) return;
    const long long expected = std::strtoll(text.c_str(), nullptr, 10);
    if (expected >= -32768 && expected <= 32767) {
        require(number && *number == expected);
    } else {
        require(!number);
    }
}

}  // namespace
}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvex;
    const std::string text = fuzz::textOf(data, size);
    fuzz::checkNumber(text);
    const std::uint8_t level = parseLevel(text);
    fuzz::require(level == 0 || (level >= 16 && level <= 192 && level % 16 == 0));

    RunSettings strict;
    RunSettings lenient;
    const bool accepted = applyFlagLetters(strict, text, true);
    applyFlagLetters(lenient, text, false);
    if (accepted) fuzz::require(strict.attributes == lenient.attributes && strict.cdromFlag == lenient.cdromFlag);
    fuzz::require((lenient.attributes & 0x10) == 0);  // no letter gives bit 4
    return 0;
}
