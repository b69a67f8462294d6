#pragma once
// Level and attribute values: numbers in the program's number syntax,
// level names, and the FLAG letters.
#include <cstdint>
#include <optional>
#include <string>

namespace tarvex {

struct RunSettings;

// Optional leading blanks, an optional sign, then decimal digits or "$"
// and hexadecimal digits, nothing after; a signed 16-bit value.
std::optional<std::int16_t> parseNumber(const std::string& text);

// A level from a number (a multiple of 16 from 16 to 192) or a level name
// prefix; 0 when the text is no valid level.
std::uint8_t parseLevel(const std::string& text);

// Adds the bits of the FLAG letters to the attributes (C switches the
// CD-ROM flag on). Strict: stops at the first other character and returns
// false; not strict: skips such characters.
bool applyFlagLetters(RunSettings& settings, const std::string& letters, bool strict);

// The characters of `letters` that are no FLAG letters, in their order.
std::string nonFlagLetters(const std::string& letters);

}  // namespace tarvex
