#pragma once
// The open database of a run: SysFile.Dat and SysFile.Idx in the system
// directory, and appendArea, the one way an area is added to them.
#include <string>

#include "platform/record_file.h"

namespace tarvex {

inline constexpr const char* areaFileName = "SysFile.Dat";
inline constexpr const char* indexFileName = "SysFile.Idx";
inline constexpr const char* areaBackupName = "SysFile._Da";
inline constexpr const char* indexBackupName = "SysFile._Id";
inline constexpr const char* sortWorkFileName = "_LLST_.Tmp";

struct AreaDatabase {
    RecordFile areas;  // SysFile.Dat, open for reading and writing
    RecordFile index;  // SysFile.Idx
};

struct AreaRecord;

// Writes the record to SysFile.Dat and its index entry to SysFile.Idx.
void appendArea(AreaDatabase& database, const AreaRecord& record);

// Makes the writes that the platform still holds for both files, so that a
// disk that fills stops the run in the phase whose areas did not fit.
void writeOutDatabase(AreaDatabase& database);

}  // namespace tarvex
