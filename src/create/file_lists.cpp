#include "create/file_lists.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/directories.h"
#include "platform/directory_search.h"
#include "platform/failure_numbers.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/text_file.h"
#include "platform/upper_case.h"
#include "shared/area_record.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

constexpr const char* defaultListName = "FILES.BBS";
constexpr std::size_t suffixDigits = 3;
constexpr std::size_t copyBlockSize = 16384;

// The names that take the place of FILES.nnn when another area names that
// list: FILES1.nnn, FILES2.nnn, ... FILES999.nnn, in the same directory.
constexpr int mostOtherNames = 999;

// Appends FILES.nnn, or the other name FILESk.nnn, for the suffix nnn.
void appendListFileName(std::string& path, std::string_view suffix, int otherName) {
    path += "FILES";
    if (otherName > 0) path += std::to_string(otherName);
    path += '.';
    path += suffix;
}

std::string listFileName(std::string_view suffix, int otherName) {
    std::string name;
    appendListFileName(name, suffix, otherName);
    return name;
}

// "FILES." and the suffix of the area number in the list directory `dir`
// (ending in a backslash; `openDir` is where it is opened), or the first
// other name that no area of the database names.
ListTarget listTargetFor(RunState& run, const std::string& dir, const std::string& openDir, std::int32_t areaNumber) {
    const std::string suffix = listNumberSuffix(areaNumber);
    // After a directory that ends in a backslash each name is a component
    // of its own, so the directory is expanded once for all the names tried,
    // and the names of its series found in use before need no new try.
    const std::string openPath = resolveListTarget(run, openDir);
    const bool namesFollowSeparator = !openPath.empty() && openPath.back() == '\\';
    const std::string fullDir = namesFollowSeparator ? expandPath(openPath) : std::string();
    const std::string series = namesFollowSeparator ? fullDir + suffix : std::string();
    std::string fullPath = fullDir;  // of the name tried, built in place
    int otherName = namesFollowSeparator ? static_cast<int>(run.listsInUse.knownInUse(series)) : 0;
    for (; otherName <= mostOtherNames; ++otherName) {
        if (namesFollowSeparator) {
            fullPath.resize(fullDir.size());
            appendListFileName(fullPath, suffix, otherName);
        } else {
            fullPath = expandPath(resolveListTarget(run, openDir + listFileName(suffix, otherName)));
        }
        if (run.listsInUse.containsFullPath(fullPath)) continue;
        if (namesFollowSeparator) run.listsInUse.noteInUse(series, static_cast<std::size_t>(otherName));
        const std::string file = listFileName(suffix, otherName);
        if (otherName > 0) {
            writeNotice(" * " + dir + listFileName(suffix, 0) + " is the list of another area; area " +
                        std::to_string(areaNumber) + " gets its own (" + dir + file + ")");
        }
        return {dir + file, resolveListTarget(run, openDir + file), std::move(fullPath)};
    }
    failureStopWith(rangeFailure, ("find a free name for the list of area " + std::to_string(areaNumber)).c_str());
}

// A list named `name` in the area record and opened as `path`.
ListTarget listTargetAt(std::string name, std::string path) {
    std::string fullPath = expandPath(path);
    return {std::move(name), std::move(path), std::move(fullPath)};
}

// Where the list that createFileList generated under `name` was written.
ListTarget generatedListTarget(const RunState& run, const std::string& name) {
    const RunSettings& settings = run.settings;
    return listTargetAt(name,
                        resolveListTarget(run, settings.createListOpenDir + name.substr(settings.createListDir.size())));
}

void copyBlocks(RecordFile& source, RecordFile& target) {
    std::array<std::uint8_t, copyBlockSize> buffer;  // not cleared: only read into
    for (;;) {
        const bool atEnd = atEndOfRecords(source);
        checkIoResult();
        if (atEnd) break;
        const std::size_t count = readBlock(source, buffer.data(), copyBlockSize);
        checkIoResult();
        writeBlock(target, buffer.data(), count);
        checkIoResult();
    }
}

// The last component of a path: what follows its last separator or colon.
std::string_view lastComponentOf(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/' && path[start - 1] != ':') --start;
    return path.substr(start);
}

// The source leads to the target's file: copying would empty the list it
// reads. A full form ends in the path's last component, upper-cased (a
// file name, neither "." nor ".."), so a source of another name is not
// expanded.
bool isSameFile(const std::string& source, const ListTarget& target) {
    if (upperCased(lastComponentOf(source)) != lastComponentOf(target.fullPath)) return false;
    return expandPath(source) == target.fullPath;
}

}  // namespace

std::string listNumberSuffix(std::int32_t areaNumber) {
    const std::string digits = std::to_string(areaNumber);
    return digits.size() > suffixDigits ? digits.substr(digits.size() - suffixDigits) : digits;
}

std::string resolveListTarget(const RunState& run, const std::string& name) {
    if (!name.empty() && name[0] == '\\') return run.startDir.substr(0, 2) + name;
    if (name.size() >= 2 && name[1] == ':') return name;
    if (!run.startDir.empty() && run.startDir.back() == '\\') return run.startDir + name;
    return run.startDir + "\\" + name;
}

std::string createFileList(RunState& run, std::int32_t areaNumber) {
    SearchEntry entry;
    findFirst("*.*", ordinaryFilesMask, entry);
    checkIoResult();
    if (searchStatus() != 0) return {};

    const ListTarget target =
        listTargetFor(run, run.settings.createListDir, run.settings.createListOpenDir, areaNumber);
    TextFile list;
    createText(list, target.path);
    checkIoResult();
    while (searchStatus() == 0) {
        writeText(list, entry.name);
        endLine(list);
        checkIoResult();
        findNext(entry);
    }
    closeText(list);
    checkIoResult();
    return target.name;
}

ListTarget copyFileList(RunState& run, const std::string& source, std::int32_t areaNumber) {
    const ListTarget target = listTargetFor(run, run.settings.copyListDir, run.settings.copyListOpenDir, areaNumber);
    if (isSameFile(source, target)) return target;

    RecordFile sourceFile;
    openRecords(sourceFile, source, 1);
    checkIoResult();
    RecordFile targetFile;
    createRecords(targetFile, target.path, 1);
    checkIoResult();
    copyBlocks(sourceFile, targetFile);
    closeRecords(sourceFile);
    checkIoResult();
    closeRecords(targetFile);
    checkIoResult();
    return target;
}

void setFileListPath(RunState& run, const DirectoryList& list) {
    AreaRecord& record = run.record;
    // The list found in the download directory, when it is not generated.
    const auto foundListPath = [&] { return record.text(downloadPathField) + list.name; };
    ListTarget target;
    if (list.origin == ListOrigin::generated) {
        target = generatedListTarget(run, list.name);
    } else if (!run.settings.copyListDir.empty()) {
        target = copyFileList(run, foundListPath(), record.areaNumber());
    } else if (list.name != defaultListName) {
        target = listTargetAt(foundListPath(), foundListPath());
    }
    record.setText(fileListPathField, target.name);
    if (!target.fullPath.empty()) run.listsInUse.addFullPath(target.fullPath);
}

}  // namespace tarvex
