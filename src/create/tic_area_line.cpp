/*
 * Cuts the line into views of the caller's string and copies only the path and tag into the
 * result, which therefore stays valid when the line's buffer is reused.
 */
#include "create/tic_area_line.h"

#include <string_view>
#include <utility>

namespace tarvex {

namespace {

constexpr std::string_view areaKeyword = "AREA ";

std::string_view withoutLeadingBlanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The text up to the first blank, and what follows that blank.
std::pair<std::string_view, std::string_view> splitAtBlank(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {text, {}};
    // A blank in last place makes blank + 1 equal the size, which substr still accepts, giving an
    // empty rest.
    return {text.substr(0, blank), text.substr(blank + 1)};
}

}  // namespace

std::optional<TicAreaLine> parseTicAreaLine(const std::string& line) {
    if (!std::string_view(line).starts_with(areaKeyword)) return std::nullopt;
    const std::string_view rest = withoutLeadingBlanks(std::string_view(line).substr(areaKeyword.size()));
    const auto [path, afterPath] = splitAtBlank(rest);
    // For "AREA C:\IN  NET X", afterPath is " NET X" and the tag NET.
    const std::string_view tag = splitAtBlank(withoutLeadingBlanks(afterPath)).first;

    TicAreaLine area;
    area.path.reserve(path.size() + 1);  // room for the backslash it may get
    area.path = path;
    // Emptiness is tested first, since back() on an empty string is undefined.
    if (area.path.empty() || area.path.back() != '\\') area.path += '\\';
    area.tag = tag;
    return area;
}

}  // namespace tarvex
