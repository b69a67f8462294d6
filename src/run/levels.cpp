/*
 * Turns option text into numbers, user levels and attribute bits. parseLevel tries parseNumber
 * first and looks for a level name only when the text is no number, so both share one number
 * syntax. parseNumber strips the blanks, sign and "$" and leaves the digits to digitsFrom. The two
 * flag functions share flagBit, so they agree on which letters count as flags.
 */
#include "run/levels.h"

#include <array>
#include <string_view>

#include "platform/upper_case.h"
#include "shared/run_settings.h"

namespace tarvex {

namespace {

// The user levels of the BBS; name k (from 1) has the level 16 * k.
constexpr std::array<std::string_view, 12> levelNames = {
    "TWIT",  "DISGRACE", "LIMITED", "NORMAL",    "WORTHY", "PRIVEL",
    "FLAVORED", "EXTRA", "CLERK",   "ASSTSYSOP", "SYSOP",  "HIDDEN"};

// A hexadecimal number of more than eight digits is no number.
constexpr std::size_t hexDigitsMaximum = 8;
// 65536, already outside the range of parseNumber with either sign.
constexpr long long beyondSixteenBits = 1 << 16;

// Gives -1 for a character that is no digit in `base`; the letters count in base 16 alone.
int digitValue(char character, int base) {
    int value = -1;
    if (character >= '0' && character <= '9') value = character - '0';
    if (base == 16 && character >= 'A' && character <= 'F') value = character - 'A' + 10;
    if (base == 16 && character >= 'a' && character <= 'f') value = character - 'a' + 10;
    return value;
}

// The digits from `position` to the end in `base`; nothing when there are
// none or another character follows. Stops counting past 16 bits so that
// long decimal numbers cannot overflow.
std::optional<long long> digitsFrom(const std::string& text, std::size_t position, int base) {
    if (position >= text.size()) return std::nullopt;
    if (base == 16 && text.size() - position > hexDigitsMaximum) return std::nullopt;
    long long value = 0;
    for (; position < text.size(); ++position) {
        const int digit = digitValue(text[position], base);
        if (digit < 0) return std::nullopt;
        // Once the value has reached 65536 it stays as it is, but the remaining characters are
        // still checked. "99999999999" stops at 99999, which parseNumber then refuses.
        if (value < beyondSixteenBits) value = value * base + digit;
    }
    return value;
}

// Without the test for empty text, every name would match the empty prefix and the result would be
// HIDDEN, 192. No two names share a first letter, so one letter is enough: "s" gives SYSOP, 16 *
// 11 = 176.
std::uint8_t levelOfName(const std::string& text) {
    if (text.empty()) return 0;
    const std::string wanted = upperCased(text);
    for (std::size_t k = levelNames.size(); k >= 1; --k) {
        if (levelNames[k - 1].starts_with(wanted)) return static_cast<std::uint8_t>(16 * k);
    }
    return 0;
}

int flagBit(char letter) {
    switch (letter) {
        case 'F': return 0x01;
        case 'N': return 0x02;
        case 'K': return 0x04;
        case 'P': return 0x08;
        case 'S': return 0x20;
        case 'D': return 0x40;
        case 'G': return 0x80;
        default: return 0;
    }
}

}  // namespace

// "$FFFF" is 65535 and is refused, not wrapped to -1; "-$10" gives -16. A trailing blank makes the
// text no number.
std::optional<std::int16_t> parseNumber(const std::string& text) {
    std::size_t position = text.find_first_not_of(' ');
    if (position == std::string::npos) return std::nullopt;
    const bool negative = text[position] == '-';
    if (text[position] == '+' || text[position] == '-') ++position;
    const bool hexadecimal = position < text.size() && text[position] == '$';
    if (hexadecimal) ++position;
    const std::optional<long long> magnitude = digitsFrom(text, position, hexadecimal ? 16 : 10);
    if (!magnitude) return std::nullopt;
    const long long value = negative ? -*magnitude : *magnitude;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// A number that is no valid level gives 0 at once and is not tried as a name: 100 is within the
// range but no multiple of 16.
std::uint8_t parseLevel(const std::string& text) {
    if (const std::optional<std::int16_t> number = parseNumber(text)) {
        const bool valid = *number >= 16 && *number <= hiddenLevel && *number % 16 == 0;
        return valid ? static_cast<std::uint8_t>(*number) : 0;
    }
    return levelOfName(text);
}

// Letters before a refused one keep their effect: strict "FNX" returns false with 0x01 and 0x02
// already set. Bits are added and not cleared here.
bool applyFlagLetters(RunSettings& settings, const std::string& letters, bool strict) {
    for (const char character : letters) {
        const char letter = upperCase(character);
        if (const int bit = flagBit(letter)) {
            settings.attributes = static_cast<std::uint8_t>(settings.attributes | bit);
        } else if (letter == 'C') {
            settings.cdromFlag = true;
        } else if (strict) {
            return false;
        }
    }
    return true;
}

std::string nonFlagLetters(const std::string& letters) {
    std::string others;
    for (const char character : letters) {
        const char letter = upperCase(character);
        if (flagBit(letter) == 0 && letter != 'C') others += character;
    }
    return others;
}

}  // namespace tarvex
