#pragma once
// File lists of new areas: the copy of a found list (COPYFBBS), the list
// generated for a directory without one (CREATEFBBS), the file-list path of
// the area, and the area description from the parent's Descript.Ion.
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

// The description of `dirName` in "..\Descript.Ion" (the last matching
// line wins, cut to 69), or empty.
std::string readDirectoryDescription(const std::string& dirName);

}  // namespace tarvex
