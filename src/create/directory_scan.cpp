#include "create/directory_scan.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "create/directory_description.h"
#include "create/file_lists.h"
#include "create/new_area_builder.h"
#include "platform/directories.h"
#include "platform/directory_search.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/short_string.h"
#include "platform/text_file.h"
#include "shared/area_record.h"
#include "shared/console_lines.h"
#include "shared/progress_listing.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

constexpr std::size_t directoryPathMaximum = 255;
constexpr std::size_t diskLabelMaximum = 11;
constexpr const char* defaultListName = "FILES.BBS";
// The longest directory path whose key (with its backslash and NUL) fits
// downloadPath.
constexpr std::size_t longestAreaDirectory = downloadPathField.width - 2;
// The longest directory path and list name whose fileListPath (with the
// backslash between them and a NUL) fits the field.
constexpr std::size_t longestListPath = fileListPathField.width - 2;

void changeDirectoryOrStop(const std::string& path) {
    changeDirectory(path);
    checkIoResult();
}

// The last component of a directory path; empty at a drive's root.
std::string lastComponent(std::string path) {
    const std::size_t colon = path.find(':');
    if (colon != std::string::npos) path.erase(0, colon + 1);
    const std::size_t lastBackslash = path.rfind('\\');
    if (lastBackslash != std::string::npos) path.erase(0, lastBackslash + 1);
    return path;
}

// The directory path with one trailing backslash: the key of the registry
// and the download path of the area.
std::string directoryKey(const std::string& path) {
    return !path.empty() && path.back() == '\\' ? path : path + "\\";
}

// What the scan takes from one search of the current directory: the
// first match of the LOOK name among its ordinary files, and its
// subdirectories in byte order (both as their own searches would find
// them: a second search would only look at the directory again).
struct DirectoryEntries {
    std::string listFile;  // empty without one
    std::vector<std::string> subdirectories;
};

// The files of a directory that the scan may read, which the search tests
// (and names when they cannot be read): the list file, the Descript.Ion
// that names the subdirectories' areas, and with CREATEFBBS every file,
// as the generated list may name any.
std::vector<std::string> filesReadByScan(const RunSettings& settings) {
    if (!settings.createListDir.empty()) return {"*.*"};
    return {settings.listFileName, descriptionFileName};
}

DirectoryEntries entriesOfCurrentDirectory(const RunSettings& settings) {
    DirectoryEntries found;
    SearchEntry entry;
    findSubdirectoriesAndFiles(filesReadByScan(settings), entry);
    checkIoResult();
    // The search selects no hidden or system entries, and hands them out in
    // byte order of their names.
    for (; searchStatus() == 0; findNext(entry)) {
        if ((entry.attributes & directoryBit) != 0) {
            if (entry.name != "." && entry.name != "..") found.subdirectories.push_back(entry.name);
        } else if (found.listFile.empty() && matchesWildcard(settings.listFileName, entry.name)) {
            found.listFile = entry.name;
        }
    }
    return found;
}

// The list file found in the current directory, or with CREATEFBBS the
// list generated for the next area.
DirectoryList listOfCurrentDirectory(RunState& run, const std::string& listFile) {
    if (!listFile.empty()) return {ListOrigin::found, listFile};
    if (!run.settings.createListDir.empty()) {
        return {ListOrigin::generated, createFileList(run, run.lastAreaNumber + 1)};
    }
    return {};
}

// Whether the directory with path length `pathLength` and this list gets
// an area: it has a list, its key fits downloadPath, and its file-list path
// fits fileListPath.
bool becomesArea(const RunState& run, std::size_t pathLength, const DirectoryList& list) {
    if (list.name.empty() || pathLength > longestAreaDirectory) return false;
    return list.origin == ListOrigin::generated || !run.settings.copyListDir.empty() ||
           list.name == defaultListName || pathLength + list.name.size() <= longestListPath;
}

// The description takes the place of the name built from the path; the
// bytes behind it stay zero, as in every field of a new record.
void replaceAreaName(AreaRecord& record, std::string_view description) {
    const auto field = record.bytes.begin() + static_cast<std::ptrdiff_t>(areaNameField.offset);
    std::fill(field, field + static_cast<std::ptrdiff_t>(areaNameField.width), std::uint8_t{0});
    record.setText(areaNameField, description);
}

void makeAreaIfListed(RunState& run, const std::string& path, const std::string& key, const std::string& dirName,
                      const std::string& listFile) {
    const DirectoryList list = listOfCurrentDirectory(run, listFile);
    if (!becomesArea(run, path.size(), list)) return;
    run.registry.findOrAdd(key);
    beginNewArea(run, key, path);
    setFileListPath(run, list);
    const std::string_view description = readDirectoryDescription(path, dirName);
    if (!description.empty()) replaceAreaName(run.record, description);
    appendNewArea(run);
}

// Enters the subdirectory `name` of the current directory; false, with a
// line on standard error, when it has gone or may no longer be entered
// since it was listed. Any other failure is the failure stop.
bool enterSubdirectory(const std::string& name) {
    // Entered as .\NAME, so that a name with a colon in second place
    // (a host directory called "a:b") is not taken for a drive.
    const std::string path = ".\\" + name;
    changeDirectory(path);
    if (pendingIoFailure().number == 0) return true;
    const std::string dosPath = pendingIoFailure().dosPath;
    takeIoResult();
    switch (probeDirectory(path)) {
        case DirectoryProbe::enterable:
            changeDirectoryOrStop(path);
            return true;
        case DirectoryProbe::missing:
            takeIoResult();
            writeNotice(" * Passed over, gone since it was listed (" + dosPath + ")");
            return false;
        case DirectoryProbe::refused:
            takeIoResult();
            writeNotice(" * Passed over, cannot be entered (" + dosPath + ")");
            return false;
        case DirectoryProbe::driveNotThere:
        case DirectoryProbe::failed:
            break;
    }
    checkIoResult();
    return false;  // not reached: the failure stop has ended the run
}

}  // namespace

void runDirectoryScan(RunState& run) {
    const std::string& scanPath = run.settings.scanPath;
    run.startDir = currentDirectory(0, directoryPathMaximum);
    changeDirectoryOrStop(scanPath);
    run.diskLabel = cutTo(readDiskLabel(run), diskLabelMaximum);
    if (scanPath.back() == ':') changeDirectoryOrStop("\\");

    startListing(run);
    printLine(" * Creating new areas from " + scanPath);
    scanDirectory(run, lastComponent(currentDirectory(0, directoryPathMaximum)));
    changeDirectoryOrStop(run.startDir);

    if (run.newAreaCount > 0) endListing(run);
    printCountLine(" * Total of ", run.newAreaCount, " new Areas.");
}

// Only a directory that becomes an area is registered: the walk sees each
// DOS path once (a link shows under its own path, case twins under names
// of their own, a loop not at all), so a directory without an area is
// never asked about again.
void scanDirectory(RunState& run, const std::string& dirName) {
    const std::string path = currentDirectory(0, directoryPathMaximum);
    const std::string key = directoryKey(path);
    const DirectoryEntries entries = entriesOfCurrentDirectory(run.settings);
    if (!run.registry.contains(key)) makeAreaIfListed(run, path, key, dirName, entries.listFile);

    for (const std::string& name : entries.subdirectories) {
        if (!enterSubdirectory(name)) continue;
        scanDirectory(run, name);
        changeDirectoryOrStop("..");
    }
}

std::string readDiskLabel(const RunState& run) {
    if (!run.settings.addLabel) return {};
    SearchEntry entry;
    findFirst("*.*", volumeLabelMask, entry);
    if (searchStatus() != 0) return {};
    std::string label = entry.name;
    closeSearch(entry);
    const std::size_t dot = label.find('.');
    if (dot != std::string::npos) label.erase(dot, 1);
    return label;
}

}  // namespace tarvex
