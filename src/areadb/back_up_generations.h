#pragma once
// The back-ups of the database: SysFile._Da and SysFile._Id hold it as it
// was before the last run, and older generations go back from there,
// SysFile._D1 and SysFile._I1 (before the run before), SysFile._D2 and
// SysFile._I2, and so on, as many as the BACKUPS setting of tarvex.cfg
// keeps. When a run puts its new database in place, every generation moves
// one further back and the oldest is dropped. The files that move form one
// list of renames, made in that order, that never replace a file.
#include <string>
#include <vector>

namespace tarvex {

// The oldest generation, dropped: under these names from its rename until
// the run is complete, then erased.
inline constexpr const char* droppedAreaName = "SysFile.XDa";
inline constexpr const char* droppedIndexName = "SysFile.XId";

// A rename in the system directory, by file names.
struct FileRename {
    std::string from;
    std::string to;
};

// The renames that put the new database in place, with `generations` older
// generations kept: the oldest to the dropped names, each generation one
// back, SysFile._Da to SysFile._D1, the database to SysFile._Da, the new
// database to SysFile.Dat, each for the area file and then the index. A
// file that is not there is left out. Every name that a rename takes is
// free by then.
std::vector<FileRename> putInPlaceRenames(const std::string& systemDir, int generations);

// Ends the run with the failure stop when a name that those renames would
// take is held by something other than a file (a symbolic link, a
// directory), before the run has changed anything.
void checkNamesToReplace(const std::string& systemDir, int generations);

}  // namespace tarvex
