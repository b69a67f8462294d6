#pragma once
// The database that a run makes: written under work names in the system
// directory beside SysFile.Dat and SysFile.Idx, which the BBS goes on
// reading, and put in their place at the end of the run
// (areadb/database_commit.h); appendArea is the one way an area is added.
#include <cstdint>
#include <string>

#include "platform/record_file.h"

namespace tarvex {

inline constexpr const char* areaFileName = "SysFile.Dat";
inline constexpr const char* indexFileName = "SysFile.Idx";
inline constexpr const char* areaBackupName = "SysFile._Da";
inline constexpr const char* indexBackupName = "SysFile._Id";
inline constexpr const char* sortWorkFileName = "_LLST_.Tmp";
inline constexpr const char* newAreaFileName = "SysFile.NDa";
inline constexpr const char* newIndexFileName = "SysFile.NId";

struct AreaDatabase {
    RecordFile areas;  // SysFile.NDa, open for reading and writing
    RecordFile index;  // SysFile.NId
    // Set while these files are the ones the run puts in place, with no
    // sort to write them anew: what is appended goes on to the disk while
    // the run goes on, and the sync before the commit waits for little.
    bool writtenBackAsAppended = false;
    std::int32_t appendedSinceWriteBack = 0;
};

struct AreaRecord;

// Writes the record to SysFile.Dat and its index entry to SysFile.Idx.
void appendArea(AreaDatabase& database, const AreaRecord& record);

// Makes the writes that the platform still holds for both files, so that a
// disk that fills stops the run in the phase whose areas did not fit.
void writeOutDatabase(AreaDatabase& database);

// Waits until the file is on the disk, then closes it.
void syncAndClose(RecordFile& file);

// The same for both files, whose writes go to the disk side by side.
void syncAndCloseDatabase(AreaDatabase& database);

}  // namespace tarvex
