#pragma once
// A path whose backslashes an unquoted shell has taken: a drive letter and
// colon with something other than a backslash after them (D:GAMESARCADE),
// and the words that say so.
#include <string>
#include <string_view>

namespace tarvex {

bool looksLikeShellTakenBackslashes(const std::string& path);

inline constexpr std::string_view shellTakenBackslashes = "the shell may have taken the backslashes; quote the path";

}  // namespace tarvex
