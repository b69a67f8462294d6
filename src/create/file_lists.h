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
//
// Both list makers write FILES.nnn where no area of the database names
// that file as its list; where one does, the first of FILES1.nnn,
// FILES2.nnn, ... that none names, with a notice on standard error.
std::string createFileList(RunState& run, std::int32_t areaNumber);

// A list file of a new area: its name as built from the list directory
// (what fileListPath gets), the path it is opened under, and that path as
// expandPath gives it (how the lists in use know it).
struct ListTarget {
    std::string name;
    std::string path;
    std::string fullPath;
};

// Copies `source` to FILES.nnn in copyListDir in 16384-byte blocks.
ListTarget copyFileList(RunState& run, const std::string& source, std::int32_t areaNumber);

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
