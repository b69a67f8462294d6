// The conversions go through UTF-8, whose code-page-437 table the platforms
// share.
#include "platform/windows/wide_text.h"

#include "platform/code_page_437.h"
#include "platform/windows/windows_api.h"

namespace tarvex::win32 {

namespace {

// The first call measures and the second fills. The length is passed explicitly, so no terminating
// null is counted or written. Empty text returns early because Windows treats a length of 0 as an
// error.
std::string utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::wstring wideFromCp437(std::string_view text) {
    const std::string utf8 = utf8FromCp437(text);
    // An input length of 0 would make the conversion below fail.
    if (utf8.empty()) return {};
    const int length = static_cast<int>(utf8.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
    return wide;
}

// Converts the text piece by piece between backslashes and puts the backslashes back itself, so
// they never pass through the character table: `C:\TEMP` becomes `C:`, a backslash, then `TEMP`.
std::string cp437FromWide(std::wstring_view text, char replacement) {
    std::string converted;
    converted.reserve(text.size());
    while (true) {
        const std::size_t separator = text.find(L'\\');
        // When no separator is left, `substr` with `npos` takes the whole rest, which is the last
        // piece.
        converted += cp437FromUtf8(utf8FromWide(text.substr(0, separator)), replacement);
        if (separator == std::wstring_view::npos) return converted;
        converted += '\\';
        text.remove_prefix(separator + 1);
    }
}

}  // namespace tarvex::win32
