#pragma once
// File lists of new areas: the copy of a found list (COPYFBBS), the list
// generated for a directory without one (CREATEFBBS), and the file-list
// path of the area.
#include <cstdint>
#include <string>

namespace tarvex {

struct RunState;

// The last three decimal digits of the area number (fewer below 100): the
// extension of a copied or generated list "FILES.nnn".
std::string listNumberSuffix(std::int32_t areaNumber);

// Writes the ordinary files of the current directory as FILES.nnn in
// createListDir; returns the name as built, or empty (nothing written)
// when the directory holds no ordinary file.
std::string createFileList(RunState& run, std::int32_t areaNumber);

// Copies `source` to FILES.nnn in copyListDir in 16384-byte blocks;
// returns the target name as built.
std::string copyFileList(RunState& run, const std::string& source, std::int32_t areaNumber);

// The path a list name built from copyListDir or createListDir is opened
// under: a leading backslash gets the drive of startDir, a name without a
// drive gets startDir in front.
std::string resolveListTarget(const RunState& run, const std::string& name);

// What the scan met in a directory: the list file it found (`name` as the
// directory search returned it), the list it generated (`name` as built),
// or nothing.
enum class ListOrigin { none, found, generated };
struct DirectoryList {
    ListOrigin origin = ListOrigin::none;
    std::string name;
};

// Sets fileListPath of the working record, between beginNewArea and
// appendNewArea: the generated list's name; with COPYFBBS the copy made
// now; empty for a found FILES.BBS; otherwise downloadPath and the name.
void setFileListPath(RunState& run, const DirectoryList& list);

}  // namespace tarvex
