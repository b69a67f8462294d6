// On Windows an ordinary user can sync a file (syncRecords) but neither a
// directory nor a whole drive: NTFS keeps its own log of the entries of a
// directory, written in the order the changes were made. Both are no-ops,
// and so is the early write-back: Windows has no call that starts it
// without waiting.
#include "platform/durable_storage.h"

namespace tarvex {

void startWriteBack(const RecordFile&) {}

void syncDirectory(const std::string&) {}

void syncDriveOf(const std::string&) {}

}  // namespace tarvex
