/*
 * Converts text between code page 437 and UTF-8 through one table of the upper 128 characters,
 * indexed directly in one direction and searched in the other. Both directions first test for text
 * that needs no conversion and return a copy of it. Otherwise bytes are mapped one at a time
 * towards UTF-8, while the way back decodes a whole character, looks up its byte and puts in the
 * replacement where either step fails. Nothing here keeps state between calls.
 */
#include "platform/code_page_437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace tarvex {

namespace {

// The characters of bytes 128..255.
constexpr std::array<char32_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The highest character in the table is U+25A0, so three bytes are enough for it. U+00E9 takes the
// middle branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// A miss is an empty optional rather than a special byte, since every char value is itself a
// code-page-437 byte.
std::optional<char> cp437Of(char32_t character) {
    if (character < 0x80) return static_cast<char>(character);
    for (std::size_t index = 0; index < upperHalf.size(); ++index) {
        if (upperHalf[index] == character) return static_cast<char>(0x80 + index);
    }
    return std::nullopt;
}

struct Decoded {
    char32_t character = 0;
    std::size_t length = 0;  // 0: the byte at the start is not valid UTF-8
};

// The UTF-8 character at the start of `text`, strictly: no overlong forms,
// no surrogates, nothing above U+10FFFF.
Decoded decodeUtf8(std::string_view text) {
    // `text` must not be empty. The byte goes through unsigned char because a plain char may be
    // signed, and the range tests below need values of 128..255.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t character = 0;
    if (lead < 0x80) return {lead, 1};
    // C0 and C1 are left out because two bytes starting with them could only spell a character
    // below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, character = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, character = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, character = lead & 0x07u;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(text[index]);
        if ((next & 0xC0) != 0x80) return {};
        character = (character << 6) | (next & 0x3Fu);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below the
    // minimum of 0x800, and F4 90 80 80 to 0x110000.
    if (character < minimum || character > 0x10FFFF) return {};
    if (character >= 0xD800 && character <= 0xDFFF) return {};
    return {character, length};
}

}  // namespace

std::string utf8FromCharacter(char32_t character) {
    std::string out;
    appendUtf8(out, character);
    return out;
}

std::string utf8FromCp437(std::string_view text) {
    // Plain ASCII, as most names are, reads as itself.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            out += byte;
        } else {
            appendUtf8(out, upperHalf[code - 0x80]);
        }
    }
    return out;
}

bool readsAsItselfInCp437(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\\'; });
}

std::string cp437FromUtf8(std::string_view text, char replacement) {
    if (readsAsItselfInCp437(text)) return std::string(text);
    std::string out;
    // No character takes more bytes in code page 437 than in UTF-8, so this is enough for the
    // whole result.
    out.reserve(text.size());
    while (!text.empty()) {
        const Decoded decoded = decodeUtf8(text);
        if (decoded.length == 0) {
            out += replacement;
            // Only one byte is skipped, so decoding resumes at the very next one: C3 41 gives the
            // replacement and then `A`.
            text.remove_prefix(1);
            continue;
        }
        const std::optional<char> byte = cp437Of(decoded.character);
        out += (byte && *byte != '\\') ? *byte : replacement;
        text.remove_prefix(decoded.length);
    }
    return out;
}

}  // namespace tarvex
