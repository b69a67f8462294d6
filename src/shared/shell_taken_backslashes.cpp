/*
 * Flags D:GAMES, but not D: alone, D:\GAMES or D:/GAMES.
 */
#include "shared/shell_taken_backslashes.h"

#include <cctype>

namespace tarvex {

bool looksLikeShellTakenBackslashes(const std::string& path) {
    // Without the cast a byte from 128 up could reach isalpha as a negative value.
    return path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           path[2] != '\\' && path[2] != '/';
}

}  // namespace tarvex
