/*
 * Runs the program as a lister of the area database: asksForList recognises the request, and
 * listDatabase carries it out and ends the run instead of returning. The arguments are read and
 * the file is opened before any output, so a refused request prints no part of a list. The records
 * then pass one at a time from the file through listedAreaOf and listLine to the console.
 */
#include "run/database_lister.h"

#include <cstdint>
#include <string>

#include "shared/area_database.h"
#include "shared/area_record.h"
#include "areadb/listed_area.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/process.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/text_file.h"
#include "run/area_list_forms.h"

namespace tarvex {

namespace {

constexpr const char* listOption = "--list";

struct ListRequest {
    ListForm form = ListForm::text;
    std::string fileName;  // empty: SysFile.Dat in MERROW
};

// Callers rely on this not returning: defaultDatabaseFile goes straight on to use the text it has
// just found not to be empty.
[[noreturn]] void refuse(const std::string& notice) {
    writeNotice(notice);
    haltRun(1);
}

// The words after --list: at most one of --csv and --json, then at most
// one file name.
ListRequest readRequest() {
    ListRequest request;
    // Argument 1 is --list itself.
    for (int n = 2; n <= argumentCount(); ++n) {
        const std::string word = argument(n);
        // A bare -- is too short to be an option and is taken as a file name.
        const bool isOption = word.size() > 2 && word.starts_with("--");
        if (isOption && request.fileName.empty() && (word == "--csv" || word == "--json")) {
            request.form = word == "--csv" ? ListForm::csv : ListForm::json;
        } else if (isOption) {
            refuse(" * Not an option of --list: --csv or --json, before the file name (" + word + ")");
        } else if (!request.fileName.empty()) {
            refuse(" * --list takes one database file (" + word + ")");
        } else {
            request.fileName = word;
        }
    }
    return request;
}

std::string defaultDatabaseFile() {
    std::string systemDir = environmentValue("MERROW");
    if (systemDir.empty()) refuse(" * undefined env var MERROW; or name the database file after --list");
    // Added only where it is missing, so the variable may be set with or without the closing
    // backslash. back() needs a text that is not empty, which the line above ensures.
    if (systemDir.back() != '\\') systemDir += '\\';
    return systemDir + areaFileName;
}

void write(const std::string& text) {
    writeText(console(), text);
    checkIoResult();
}

// The one record buffer is filled anew on each round, so a line is written before the next read.
// `first` drops after the first area, which gives the later JSON lines their comma.
void listRecords(ListForm form, RecordFile& file) {
    AreaRecord record;
    bool first = true;
    while (!atEndOfRecords(file)) {
        readRecord(file, record.bytes.data());
        checkIoResult();
        write(listLine(form, listedAreaOf(record), first));
        first = false;
    }
    checkIoResult();
}

void noteTrailingBytes(RecordFile& file) {
    // What the counted records do not cover: with records of 100 bytes, a file of 250 bytes
    // counted as 2 records leaves 50. The cast makes the product 64 bits wide.
    const std::int64_t trailing = fileSize(file) - recordCount(file) * static_cast<std::int64_t>(areaRecordSize);
    checkIoResult();
    if (trailing > 0) {
        writeNotice(" * Bytes at the end of " + file.name + " that are not an area (" + std::to_string(trailing) + ")");
    }
}

}  // namespace

// Compared exactly as typed, so --LIST does not ask for a list, unlike the keyword commands, which
// are found in any case.
bool asksForList() { return argumentCount() >= 1 && argumentAsTyped(1) == listOption; }

void listDatabase() {
    const ListRequest request = readRequest();
    RecordFile file;
    openRecords(file, request.fileName.empty() ? defaultDatabaseFile() : request.fileName, areaRecordSize);
    checkIoResult();
    // The script forms are UTF-8 already: the console passes them on as
    // they are.
    if (request.form != ListForm::text) console().consoleInUtf8 = false;
    write(listStart(request.form));
    listRecords(request.form, file);
    write(listEnd(request.form));
    // Has to come before the file is closed, since it asks for its size, and after listEnd, so
    // that the list is complete before the notice.
    noteTrailingBytes(file);
    closeRecords(file);
    checkIoResult();
    // Flushed and checked before the run ends, so that a failure to write the last of the list
    // still counts before exit code 0.
    flushText(console());
    checkIoResult();
    haltRun(0);
}

}  // namespace tarvex
