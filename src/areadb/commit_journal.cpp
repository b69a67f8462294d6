/*
 * Writes the list of renames as text and reads it back, accepting only what writeJournal could
 * have produced in form. Heading, name pairs and last line are checked in turn, and the first
 * mismatch ends the reading. Failed input or output goes to checkIoResult, while a malformed
 * journal is reported by the return value.
 */
#include "areadb/commit_journal.h"

#include <utility>

#include "platform/durable_storage.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_undo.h"
#include "platform/text_file.h"
#include "shared/text_lines.h"

namespace tarvex {

namespace {

const std::string heading = "tarvex: renames that put a new database in place";
const std::string lastLine = "end";

// Only the files of the database are ever renamed: a journal that names
// anything else (a path, another file) is not one this program wrote.
bool isDatabaseFileName(const std::string& name) {
    const std::string prefix = "SysFile.";
    // At most 11 characters, as in SysFile.XDa. The prefix test also rejects names shorter than
    // the prefix, so the search after it starts within the name.
    return name.size() <= prefix.size() + 3 && name.compare(0, prefix.size(), prefix) == 0 &&
           name.find_first_of("\\/:", prefix.size()) == std::string::npos;
}

std::string journalText(const std::vector<FileRename>& renames) {
    std::string text = heading + "\r\n";
    for (const FileRename& rename : renames) text += rename.from + " " + rename.to + "\r\n";
    return text + lastLine + "\r\n";
}

}  // namespace

void writeJournal(const std::string& systemDir, const std::vector<FileRename>& renames) {
    const std::string text = journalText(renames);
    RecordFile journal;
    // Records of one byte let a text of any length go out as one block.
    createRecords(journal, systemDir + journalName, 1, OnAbnormalEnd::undo);
    checkIoResult();
    writeBlock(journal, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    checkIoResult();
    syncRecords(journal);
    checkIoResult();
    closeRecords(journal);
    checkIoResult();
    // Syncing the file does not ensure that its directory entry is on the disk too.
    syncDirectory(systemDir);
    checkIoResult();
}

bool readJournal(const std::string& systemDir, std::vector<FileRename>& renames) {
    renames.clear();
    TextFile journal;
    openText(journal, systemDir + journalName);
    checkIoResult();
    std::string line;
    bool complete = readNextLine(journal, line) && line == heading;
    while (complete && readNextLine(journal, line) && line != lastLine) {
        const std::size_t blank = line.find(' ');
        // A line without a blank gets an empty second name, which the check below refuses.
        FileRename rename{line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1)};
        complete = isDatabaseFileName(rename.from) && isDatabaseFileName(rename.to);
        // Renames accepted before a bad line stay in the list, so use it only when the result is
        // true.
        if (complete) renames.push_back(std::move(rename));
    }
    complete = complete && line == lastLine;
    closeText(journal);
    checkIoResult();
    return complete;
}

}  // namespace tarvex
