/*
 * Undoes what an interrupted run left in the system directory. The order is what makes it
 * repeatable: the journal's renames are taken back first, then the journal is erased, and the work
 * files and leftovers go last. The names touched are gathered on the way and reported in one
 * notice.
 */
#include "areadb/unfinished_run.h"

#include <string>
#include <vector>

#include "areadb/back_up_generations.h"
#include "areadb/commit_journal.h"
#include "platform/durable_storage.h"
#include "platform/file_names.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "shared/area_database.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

// The result is checked before the kind is used, so a lookup that failed is not taken for a
// missing file.
EntryKind kindOf(const std::string& name) {
    const EntryKind kind = entryKindOf(name);
    checkIoResult();
    return kind;
}

bool isThere(const std::string& name) { return kindOf(name) != EntryKind::none; }

void erase(const std::string& name) {
    eraseFile(name);
    checkIoResult();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Takes back, newest first, each rename of the journal that stands: its new
// name there and its old one free. Returns the names put back.
std::vector<std::string> takeBackRenames(const std::string& dir, const std::vector<FileRename>& renames) {
    std::vector<std::string> putBack;
    // With B renamed to C and then A to B, B must return to A before C can return to B; the other
    // way round, B would still be taken and its rename skipped.
    for (auto rename = renames.rbegin(); rename != renames.rend(); ++rename) {
        // Skips a rename that was not carried out or is already taken back, so an undo that was
        // cut off can be run again.
        if (!isThere(dir + rename->to) || isThere(dir + rename->from)) continue;
        renameFile(dir + rename->to, dir + rename->from);
        checkIoResult();
        putBack.push_back(rename->from);
    }
    // The old names must be on the disk before the caller erases the journal, the record of what
    // to take back.
    syncDirectory(dir);
    checkIoResult();
    return putBack;
}

// Returns the names of the work files that were there.
std::vector<std::string> eraseWorkFiles(const std::string& dir) {
    std::vector<std::string> erased;
    for (const char* name : {newAreaFileName, newIndexFileName}) {
        if (isThere(dir + name)) erased.push_back(name);
    }
    for (const std::string& name : erased) erase(dir + name);
    return erased;
}

// Files that a complete run erases at its very end. Returns the names
// erased.
std::vector<std::string> eraseLeftovers(const std::string& dir) {
    std::vector<std::string> erased;
    for (const char* name : {droppedAreaName, droppedIndexName, sortWorkFileName}) {
        // Anything of this name that is not a file is left alone.
        if (kindOf(dir + name) != EntryKind::file) continue;
        erase(dir + name);
        erased.push_back(name);
    }
    return erased;
}

std::string report(const std::string& dir, const std::vector<std::string>& putBack,
                   const std::vector<std::string>& erased) {
    std::string text = " * An unfinished run was found in " + dir + ": ";
    if (!putBack.empty()) text += "put back " + joined(putBack) + "; ";
    if (!erased.empty()) text += "erased " + joined(erased) + "; ";
    return text + "the database is as it was before that run";
}

}  // namespace

void putBackUnfinishedRun(const RunState& run) {
    const std::string& dir = run.systemDir;
    std::vector<std::string> putBack;
    std::vector<std::string> erased;
    if (isThere(dir + journalName)) {
        std::vector<FileRename> renames;
        if (readJournal(dir, renames)) putBack = takeBackRenames(dir, renames);
        // Erased even when readJournal returns false; no rename is taken back then.
        erase(dir + journalName);
        // The journal must be gone for good before a work file is erased. If it came back after a
        // power cut, a rename from that work file's name would seem to stand, and taking it back
        // would move the restored file away.
        syncDirectory(dir);
        checkIoResult();
        erased.push_back(journalName);
    }
    const std::vector<std::string> workFiles = eraseWorkFiles(dir);
    erased.insert(erased.end(), workFiles.begin(), workFiles.end());
    const std::vector<std::string> leftovers = eraseLeftovers(dir);
    if (putBack.empty() && erased.empty()) return;  // a complete run, cut off as it tidied up
    // Joined in after the test above, so that leftovers alone bring no notice.
    erased.insert(erased.end(), leftovers.begin(), leftovers.end());
    writeNotice(report(dir, putBack, erased));
}

}  // namespace tarvex
