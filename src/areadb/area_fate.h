#pragma once
// What the rebuild pass does with one area of the old database: drop it
// (PURGE), hide it (HIDE), or keep it, by its download path and the
// switches PURGE, HIDE and DUPES.
#include <string>

namespace tarvex {

struct AreaRecord;
class DownloadDirectoryCheck;
class PathRegistry;
struct RunSettings;

enum class AreaFate {
    droppedAsDupe,     // PURGE and DUPES: the path repeats an earlier one
    droppedAsInvalid,  // PURGE: the download directory does not exist
    hidden,            // kept with access level 192
    ok,                // kept visible
};

// Decides the fate of `record` and sets its access level for it (192 when
// it is hidden by HIDE; the accessLevel setting when HIDE brings a hidden
// area back). `pathKey` is the download path upper-cased; the duplicate
// tests register it. An area whose directory `directories` cannot tell
// about is kept as it is.
AreaFate decideAreaFate(const RunSettings& settings, PathRegistry& registry, DownloadDirectoryCheck& directories,
                        AreaRecord& record, const std::string& pathKey);

// True when decideAreaFate registers every path it is given, kept or not:
// DUPES with PURGE or HIDE.
bool registersEveryPath(const RunSettings& settings);

inline bool isKept(AreaFate fate) { return fate == AreaFate::hidden || fate == AreaFate::ok; }

// "Purge", "Hide" or "Ok".
const char* statusWordOf(AreaFate fate);

}  // namespace tarvex
