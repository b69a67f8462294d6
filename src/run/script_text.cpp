/*
 * Writes UTF-8 text as CSV fields or JSON strings, byte by byte. That cannot split a character,
 * because the bytes of a multi-byte UTF-8 sequence are all 0x80 or above and the characters
 * treated specially here are all ASCII.
 */
#include "run/script_text.h"

#include <cstdio>

namespace tarvex {

namespace {

bool needsQuotes(std::string_view text) {
    if (text.find_first_of(",\"\r\n") != std::string_view::npos) return true;
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

std::string jsonEscape(char character) {
    switch (character) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\b': return "\\b";
        case '\f': return "\\f";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: break;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(character));
    return escaped;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative, pass as below 0x20
// and be escaped.
bool isJsonSpecial(char character) {
    return character == '"' || character == '\\' || static_cast<unsigned char>(character) < 0x20 ||
           character == 0x7F;
}

}  // namespace

std::string csvField(std::string_view utf8) {
    if (!needsQuotes(utf8)) return std::string(utf8);
    std::string field = "\"";
    for (const char character : utf8) {
        // A quote is written twice: a"b becomes "a""b".
        if (character == '"') field += '"';
        field += character;
    }
    return field + '"';
}

std::string jsonString(std::string_view utf8) {
    std::string text = "\"";
    for (const char character : utf8) {
        if (isJsonSpecial(character)) {
            text += jsonEscape(character);
        } else {
            text += character;
        }
    }
    return text + '"';
}

}  // namespace tarvex
