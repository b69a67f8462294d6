#pragma once
// Inside the POSIX layer: the writes that the record files still hold,
// made when the run ends.
namespace tarvex::posix {

enum class FlushFailures {
    report,  // a failure is left pending
    ignore,  // the run is stopping anyway; nothing is allocated
};

// Makes the held writes of every open record file, and cuts each file
// created over an old one to its new end.
void flushRecordFiles(FlushFailures failures);

}  // namespace tarvex::posix
