#include "run/option_checks.h"

#include <string>

#include "platform/directories.h"
#include "platform/notices.h"
#include "platform/run_end.h"
#include "platform/short_string.h"
#include "platform/text_file.h"
#include "platform/upper_case.h"
#include "run/config_file.h"
#include "shared/shell_taken_backslashes.h"
#include "shared/directory_exists.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

struct DirectoryOption {
    const char* name;         // as the messages give it
    std::size_t lengthLimit;  // counted with the final backslash
};

constexpr DirectoryOption copyListOption = {"COPYFBBS", 30};
constexpr DirectoryOption createListOption = {"CREATEFBBS", 30};
constexpr DirectoryOption uploadOption = {"UPLOAD", 39};

// `origin`, when not empty, goes to standard error after the message: where
// the value came from, or what may have spoilt it.
[[noreturn]] void rejectOption(const std::string& text, const std::string& value, const std::string& origin = "") {
    writeText(console(), text + value + ")");
    endLine(console());
    checkIoResult();
    if (!origin.empty()) writeNotice(origin);
    haltRun(1);
}

// A directory typed on the command line that an unquoted shell has spoilt.
std::string shellHint(const std::string& value) {
    if (!looksLikeShellTakenBackslashes(value)) return "";
    return " * " + std::string(shellTakenBackslashes) + " (" + value + ")";
}

// `origin` says where a value from tarvex.cfg came from; empty for the
// command line's.
void checkDirectoryOption(const DirectoryOption& option, std::string& value, const std::string& origin = "") {
    if (value.back() != '\\') value = cutTo(value + "\\", directoryOptionMaximum);
    if (!directoryExists(value)) {
        rejectOption(std::string(" * Invalid ") + option.name + " (", value, origin.empty() ? shellHint(value) : origin);
    }
    if (value.size() > option.lengthLimit) {
        rejectOption(std::string(" * Too long ") + option.name + " (", value, origin);
    }
}

// A drive-relative directory ("D:LISTS\") with the current directory
// that its drive has now in front of it; any other as it stands.
std::string openDirOf(const std::string& directory) {
    if (directory.size() <= 2 || directory[1] != ':' || directory[2] == '\\') return directory;
    const char letter = upperCase(directory[0]);
    if (letter < 'A' || letter > 'Z') return directory;
    const int drive = letter - 'A' + 1;
    const std::string current = currentDirectory(drive, directoryOptionMaximum);
    const std::string separator = current.back() == '\\' ? "" : "\\";
    return cutTo(current + separator + directory.substr(2), directoryOptionMaximum);
}

// Paths split at '/' as well as at '\' on this platform, so a list name
// holding either would lead out of the directory it is looked for in.
void checkListFileName(std::string& name) {
    name = upperCased(name);
    if (name.find_first_of("\\/") != std::string::npos) rejectOption("Invalid LOOK (", name);
}

}  // namespace

void checkOptions(RunState& run) {
    RunSettings& settings = run.settings;
    if (!settings.copyListDir.empty()) checkDirectoryOption(copyListOption, settings.copyListDir);
    if (!settings.createListDir.empty()) checkDirectoryOption(createListOption, settings.createListDir);
    settings.copyListOpenDir = openDirOf(settings.copyListDir);
    settings.createListOpenDir = openDirOf(settings.createListDir);
    if (!settings.uploadDir.empty()) {
        const bool fromConfigFile = settings.uploadDirConfigLine != 0;
        checkDirectoryOption(uploadOption, settings.uploadDir, fromConfigFile ? uploadOriginNotice(run) : "");
        settings.uploadDir.push_back('\0');  // the upload path of new areas ends here
    }
    checkListFileName(settings.listFileName);
}

}  // namespace tarvex
