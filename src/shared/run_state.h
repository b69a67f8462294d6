#pragma once
// The program-wide state of a run, owned by the driver and handed to each
// phase: the settings, the three directories, the counters, the open
// database, the path registry and the one record buffer.
#include <cstdint>
#include <string>

#include "shared/area_database.h"
#include "shared/area_record.h"
#include "shared/download_directory_check.h"
#include "shared/lists_in_use.h"
#include "shared/path_registry.h"
#include "shared/run_settings.h"

namespace tarvex {

struct RunState {
    RunSettings settings;
    std::string programDir;  // ends in a backslash
    std::string startDir;    // as the platform reports it
    std::string systemDir;   // MERROW, ends in one backslash
    // The number of the last area written to SysFile.Dat. Area numbers are
    // signed 16-bit in the files; this is wider so that a number past 32767
    // is seen before it is written.
    std::int32_t lastAreaNumber = 0;
    std::int32_t newAreaCount = 0;    // areas made by the TIC import and the scan
    std::string diskLabel;            // read at the start of the scan
    bool listingFirstLine = true;     // no line of the current listing yet
    std::string listingLine;          // the listing's line as it is written, its room kept
    PathRegistry registry;
    DownloadDirectoryCheck downloadDirectories;  // PURGE's and HIDE's test of the old areas' directories
    ListsInUse listsInUse;            // the file lists the database's areas name
    AreaDatabase database;
    AreaRecord record;                // the one record buffer
};

}  // namespace tarvex
