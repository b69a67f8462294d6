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

// The drive that the text names before a colon in second place: 0 for A,
// invalidDrive for anything but a letter, noDrive without the colon.
int driveOfPath(std::string_view path);

// The text after the drive and colon, where it names one.
std::string_view pathAfterDrive(std::string_view path);

// Calls `visit` with each component of `pathAfterDrive` as written (views
// into it), empty ones left out, until `visit` returns false.
template <typename Visit>
void forEachComponent(std::string_view pathAfterDrive, Visit visit) {
    std::size_t start = 0;
    while (start < pathAfterDrive.size()) {
        std::size_t end = start;
        while (end < pathAfterDrive.size() && !isPathSeparator(pathAfterDrive[end])) ++end;
        if (end != start && !visit(pathAfterDrive.substr(start, end - start))) return;
        start = end + 1;
    }
}

// Puts the component `relative` onto the directory `components`: "." stays
// there, ".." goes up. False when ".." would go above the root.
bool appendComponent(std::vector<std::string>& components, std::string_view relative);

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
