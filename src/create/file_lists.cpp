#include "create/file_lists.h"

#include <memory>

#include "areadb/area_record.h"
#include "platform/directories.h"
#include "platform/directory_search.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "run/run_state.h"

namespace tarvex {

namespace {

constexpr const char* defaultListName = "FILES.BBS";
constexpr std::size_t suffixDigits = 3;
constexpr std::size_t copyBlockSize = 16384;

// "FILES." and the suffix of the area number, in `directory` (which ends
// in a backslash).
std::string numberedListName(const std::string& directory, std::int32_t areaNumber) {
    return directory + "FILES." + listNumberSuffix(areaNumber);
}

void copyBlocks(RecordFile& source, RecordFile& target) {
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[copyBlockSize]);  // not cleared: only read into
    for (;;) {
        const bool atEnd = atEndOfRecords(source);
        checkIoResult();
        if (atEnd) break;
        const std::size_t count = readBlock(source, buffer.get(), copyBlockSize);
        checkIoResult();
        writeBlock(target, buffer.get(), count);
        checkIoResult();
    }
}

// Both names lead to one file: copying would empty the list it reads.
bool isSameFile(const std::string& first, const std::string& second) {
    return expandPath(first) == expandPath(second);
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

    const std::string name = numberedListName(run.settings.createListDir, areaNumber);
    TextFile list;
    createText(list, resolveListTarget(run, name));
    checkIoResult();
    while (searchStatus() == 0) {
        writeText(list, entry.name);
        endLine(list);
        checkIoResult();
        findNext(entry);
    }
    closeText(list);
    checkIoResult();
    return name;
}

std::string copyFileList(RunState& run, const std::string& source, std::int32_t areaNumber) {
    const std::string targetName = numberedListName(run.settings.copyListDir, areaNumber);
    const std::string targetPath = resolveListTarget(run, targetName);
    if (isSameFile(source, targetPath)) return targetName;

    RecordFile sourceFile;
    openRecords(sourceFile, source, 1);
    checkIoResult();
    RecordFile targetFile;
    createRecords(targetFile, targetPath, 1);
    checkIoResult();
    copyBlocks(sourceFile, targetFile);
    closeRecords(sourceFile);
    checkIoResult();
    closeRecords(targetFile);
    checkIoResult();
    return targetName;
}

void setFileListPath(RunState& run, const DirectoryList& list) {
    AreaRecord& record = run.record;
    const std::string downloadPath = record.text(downloadPathField);
    std::string fileListPath;
    if (list.origin == ListOrigin::generated) {
        fileListPath = list.name;
    } else if (!run.settings.copyListDir.empty()) {
        fileListPath = copyFileList(run, downloadPath + list.name, record.areaNumber());
    } else if (list.name != defaultListName) {
        fileListPath = downloadPath + list.name;
    }
    record.setText(fileListPathField, fileListPath);
}

}  // namespace tarvex
