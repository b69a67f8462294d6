#pragma once
// DOS path text: an optional drive letter and colon, then components
// separated by backslashes (or slashes, which DOS accepts as well).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// File names given to the layer are cut to this many characters.
inline constexpr std::size_t fileNameMaximum = 259;

inline constexpr int noDrive = -1;       // the text names no drive
inline constexpr int invalidDrive = -2;  // the text names something else than A..Z

struct DosPathText {
    int drive = noDrive;     // 0 is A, or noDrive, or invalidDrive
    bool fromRoot = false;   // a separator follows the drive (or starts the text)
    std::vector<std::string> components;  // as written; empty ones left out
    bool endsInSeparator = false;
};

bool isPathSeparator(char character);

DosPathText parseDosPath(std::string_view path);

// Puts `relative` onto the directory `components`, resolving "." and ".."
// as written. False when ".." would go above the root (the components are
// then those reached before it).
bool appendComponents(std::vector<std::string>& components,
                      const std::vector<std::string>& relative);

// "D:\" followed by the components joined by backslashes.
std::string joinDosPath(int drive, const std::vector<std::string>& components);

// The longest DOS path of a directory that the directory search offers to
// be entered.
inline constexpr std::size_t dosPathMaximum = 255;

// True when the entry `dosName` of the directory `dosDirectory` (a full DOS
// path) would have a DOS path longer than dosPathMaximum.
bool dosPathTooLong(const std::string& dosDirectory, const std::string& dosName);

}  // namespace tarvex
