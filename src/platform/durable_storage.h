#pragma once
// Waiting until what the run has changed is on the disk, so that a power
// cut from then on cannot take it. A record file's content is synced with
// syncRecords (platform/record_file.h). Failures are left pending.
#include <string>

namespace tarvex {

struct RecordFile;

// Starts writing to the disk what has been written to the file so far and
// does not wait for it: the syncRecords that follows waits for less. It
// makes nothing durable and reports nothing; the sync does both.
void startWriteBack(const RecordFile& file);

// The entries of `directory` (a DOS path): the files created, renamed and
// erased in it.
void syncDirectory(const std::string& directory);

// Everything written to the drive that holds `directory`, such as the file
// lists of a run, in one go.
void syncDriveOf(const std::string& directory);

}  // namespace tarvex
