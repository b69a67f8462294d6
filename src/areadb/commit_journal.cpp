#include "areadb/commit_journal.h"

#include "platform/durable_storage.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_undo.h"
#include "platform/text_file.h"
#include "run/text_lines.h"

namespace tarvex {

namespace {

const std::string heading = "tarvex: renames that put a new database in place";
const std::string lastLine = "end";

std::string journalText(const std::vector<FileRename>& renames) {
    std::string text = heading + "\r\n";
    for (const FileRename& rename : renames) text += rename.from + " " + rename.to + "\r\n";
    return text + lastLine + "\r\n";
}

}  // namespace

void writeJournal(const std::string& systemDir, const std::vector<FileRename>& renames) {
    const std::string text = journalText(renames);
    RecordFile journal;
    createRecords(journal, systemDir + journalName, 1, OnAbnormalEnd::undo);
    checkIoResult();
    writeBlock(journal, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    checkIoResult();
    syncRecords(journal);
    checkIoResult();
    closeRecords(journal);
    checkIoResult();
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
        if (blank == std::string::npos) complete = false;
        else renames.push_back({line.substr(0, blank), line.substr(blank + 1)});
    }
    complete = complete && line == lastLine;
    closeText(journal);
    checkIoResult();
    return complete;
}

}  // namespace tarvex
