// Placeholders until the files and the directory search of the POSIX layer
// are built.
#include "platform/directory_search.h"
#include "platform/file_names.h"
#include "platform/record_file.h"
#include "platform/run_undo.h"
#include "platform/text_file.h"
#include "platform/run_undo_posix.h"

namespace tarvex {
// Opening or creating a file touches nothing on disk and leaves the TextFile as it was.
void openText(TextFile&, const std::string&) {}
void createText(TextFile&, const std::string&) {}
std::string readLine(TextFile&) { return {}; }
// Reports the end at once, so a loop that reads until the end of the text does not start.
bool atEndOfText(TextFile&) { return true; }
void closeText(TextFile&) {}
void openRecords(RecordFile&, const std::string&, std::size_t) {}
void createRecords(RecordFile&, const std::string&, std::size_t, OnAbnormalEnd) {}
void readRecord(RecordFile&, std::uint8_t*) {}
void writeRecord(RecordFile&, const std::uint8_t*) {}
void seekRecord(RecordFile&, std::int64_t) {}
// Agrees with the count and size of 0 below: each record file looks empty.
bool atEndOfRecords(RecordFile&) { return true; }
std::int64_t recordCount(RecordFile&) { return 0; }
std::int64_t fileSize(RecordFile&) { return 0; }
// Reads no bytes and leaves the buffer untouched, so the caller must go by the returned 0.
std::size_t readBlock(RecordFile&, std::uint8_t*, std::size_t) { return 0; }
void writeBlock(RecordFile&, const std::uint8_t*, std::size_t) {}
void closeRecords(RecordFile&) {}
void renameFile(const std::string&, const std::string&, OnAbnormalEnd) {}
void eraseFile(const std::string&) {}
// Every name counts as absent, including one just passed to a create.
bool fileExists(const std::string&) { return false; }
void setRestoredMessage(const std::string&) {}
void commitRun() {}
// Always nonzero, while findFirst and findNext leave the entry unchanged; a loop that runs while
// the status is 0 therefore ends without a match.
int searchStatus() { return 1; }
void findFirst(const std::string&, std::uint8_t, SearchEntry&) {}
void findNext(SearchEntry&) {}
void closeSearch(SearchEntry&) {}
bool matchesWildcard(const std::string&, const std::string&) { return false; }
}  // namespace tarvex
namespace tarvex::posix {
// No step is recorded by the functions above, so there is nothing to take back.
void undoRecordedSteps() {}
}  // namespace tarvex::posix
