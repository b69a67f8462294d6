/*
 * Makes text harmless to a terminal's state by replacing control characters before output.
 * shownOnTerminal returns text with nothing to replace as a plain copy; otherwise it goes through
 * the bytes once, using isShownControl to choose those to replace and controlPicture for what
 * UTF-8 output shows instead.
 */
#include "platform/terminal_text.h"

#include <algorithm>
#include <array>

#include "platform/code_page_437.h"

namespace tarvex {

namespace {

constexpr unsigned char deleteCharacter = 0x7F;
constexpr char32_t deletePicture = 0x2302;

// The pictures of 0..31; NUL is drawn as a blank.
constexpr std::array<char32_t, 32> lowerPictures = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};

// The lead byte of U+0080..U+00BF in UTF-8, and the range of the second
// byte that makes it a C1 control.
constexpr unsigned char c1Lead = 0xC2;
constexpr unsigned char c1First = 0x80;
constexpr unsigned char c1Last = 0x9F;

bool isC1Control(std::string_view bytes, std::size_t index) {
    // A lead byte at the very end has no second byte to test and is no control. C2 9B is one, C2
    // A9 is not.
    if (static_cast<unsigned char>(bytes[index]) != c1Lead || index + 1 >= bytes.size()) return false;
    const auto next = static_cast<unsigned char>(bytes[index + 1]);
    return next >= c1First && next <= c1Last;
}

}  // namespace

char32_t controlPicture(unsigned char control) {
    return control == deleteCharacter ? deletePicture : lowerPictures[control & 0x1Fu];
}

bool isShownControl(char32_t character) {
    return (character < 0x20 && character != '\r' && character != '\n') || character == deleteCharacter;
}

std::string shownOnTerminal(std::string_view bytes, bool utf8) {
    const auto obeyed = [](char byte) { return isShownControl(static_cast<unsigned char>(byte)); };
    // In UTF-8 a C2 byte only calls for the closer look below; C2 A9 still comes out unchanged.
    if (std::none_of(bytes.begin(), bytes.end(), obeyed) && (!utf8 || bytes.find('\xC2') == bytes.npos)) {
        return std::string(bytes);
    }
    std::string shown;
    shown.reserve(bytes.size() + 16);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const auto code = static_cast<unsigned char>(bytes[index]);
        // This test comes first because C2 is no shown control by itself and would be copied; the
        // extra step skips the second byte. Outside UTF-8, bytes 80 to 9F are ordinary characters.
        if (utf8 && isC1Control(bytes, index)) {
            shown += '?';
            ++index;
        } else if (!isShownControl(code)) {
            shown += bytes[index];
        } else if (utf8) {
            // Byte 1B becomes U+2190, three bytes in UTF-8.
            shown += utf8FromCharacter(controlPicture(code));
        } else {
            shown += '?';
        }
    }
    return shown;
}

}  // namespace tarvex
