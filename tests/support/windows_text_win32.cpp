/*
 * Converts in both directions with two calls of the Windows function, one for the length and one
 * to fill a string of exactly that size.
 */
#include "support/windows_text_win32.h"

#include <windows.h>

#include <stdexcept>

namespace tarvex::testing {

std::wstring widen(const std::string& text, unsigned codePage) {
    // The API reports failure for a length of zero, so empty text is answered before it.
    if (text.empty()) return {};
    // With the size given instead of -1, no closing NUL is counted or written.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) throw std::runtime_error("cannot convert to UTF-16: " + text);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string narrow(const std::wstring& text, unsigned codePage) {
    if (text.empty()) return {};
    // The last two arguments must be null for UTF-8.
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0) throw std::runtime_error("cannot convert from UTF-16");
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                        nullptr);
    return bytes;
}

}  // namespace tarvex::testing
