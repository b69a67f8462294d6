#include "platform/upper_case.h"

#include <utility>

namespace tarvex {

namespace {

// The eight accented small letters of code page 437 and their capitals.
constexpr std::pair<unsigned char, unsigned char> accentedLetters[] = {
    {0x84, 0x8E},  // ä
    {0x81, 0x9A},  // ü
    {0x94, 0x99},  // ö
    {0x86, 0x8F},  // å
    {0x91, 0x92},  // æ
    {0x82, 0x90},  // é
    {0xA4, 0xA5},  // ñ
    {0x87, 0x80},  // ç
};

constexpr std::array<unsigned char, 256> capitals() {
    std::array<unsigned char, 256> table{};
    for (std::size_t code = 0; code < table.size(); ++code) table[code] = static_cast<unsigned char>(code);
    for (unsigned char letter = 'a'; letter <= 'z'; ++letter) table[letter] = static_cast<unsigned char>(letter - ('a' - 'A'));
    for (const auto& [small, capital] : accentedLetters) table[small] = capital;
    return table;
}

}  // namespace

const std::array<unsigned char, 256> capitalOf = capitals();

std::string upperCased(std::string_view text) {
    std::string result(text);
    upperCaseInPlace(result);
    return result;
}

void upperCaseInPlace(std::string& text) {
    for (char& character : text) character = upperCase(character);
}

}  // namespace tarvex
