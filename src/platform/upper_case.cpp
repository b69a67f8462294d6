#include "platform/upper_case.h"

namespace tarvex {

char upperCase(char character) {
    const auto code = static_cast<unsigned char>(character);
    if (code >= 'a' && code <= 'z') return static_cast<char>(code - ('a' - 'A'));
    switch (code) {
        case 0x84: return static_cast<char>(0x8E);  // ä
        case 0x81: return static_cast<char>(0x9A);  // ü
        case 0x94: return static_cast<char>(0x99);  // ö
        case 0x86: return static_cast<char>(0x8F);  // å
        case 0x91: return static_cast<char>(0x92);  // æ
        case 0x82: return static_cast<char>(0x90);  // é
        case 0xA4: return static_cast<char>(0xA5);  // ñ
        case 0x87: return static_cast<char>(0x80);  // ç
        default: return character;
    }
}

std::string upperCased(std::string_view text) {
    std::string result(text);
    for (char& character : result) character = upperCase(character);
    return result;
}

}  // namespace tarvex
