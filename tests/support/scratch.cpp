// The portable part of the scratch tree; scratch_posix.cpp and
// scratch_win32.cpp run the program.
#include "support/scratch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/scratch_platform.h"
#include "support/tree_removal.h"

namespace fs = std::filesystem;

namespace tarvex::testing {

Scratch::Scratch() {
    // Must come first, since host() and all that follows build on root_.
    root_ = makeScratchRoot();
    addDrive('C', "c");
    makeDirs("c/BBS");
    makeDirs("c/TARVEX");
    makeDirs("c/WORK");
    // The target's directory has to exist by now: copy_file does not create it.
    copyProgramTo(host(programCopy));
    env_["MERROW"] = "C:\\BBS";
    env_["LC_ALL"] = "C";
    makeDirs("z");
    env_["TARVEX_DRIVE_Z"] = host("z");  // an empty drive: keeps the host root out of reach
}

Scratch::~Scratch() { removeTreeRestoringPermissions(root_); }

std::string Scratch::host(const std::string& relative) const {
    // An empty `relative` gives root_ itself, without the trailing separator that joining an empty
    // path would add. `relative` must not be absolute, or the join would drop root_.
    return relative.empty() ? root_ : (fs::path(root_) / fs::path(relative).make_preferred()).string();
}

void Scratch::addDrive(char letter, const std::string& relative) {
    makeDirs(relative);
    // Only the environment ties the letter to the directory, so a second call for a letter
    // replaces its mapping for later runs.
    env_[std::string("TARVEX_DRIVE_") + letter] = host(relative);
}

void Scratch::setLabel(char letter, const std::string& label) {
    env_[std::string("TARVEX_LABEL_") + letter] = label;
}

// Lasts for all later runs; a run's extraEnv overrides it and its unsetEnv removes it for that run
// alone.
void Scratch::setEnv(const std::string& name, const std::string& value) { env_[name] = value; }

void Scratch::makeDirs(const std::string& relative) const {
    fs::create_directories(host(relative));
}

void Scratch::write(const std::string& relative, const std::string& bytes) const {
    const fs::path path = host(relative);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // Binary, so that Windows does not turn LF into CR LF and the file holds exactly `bytes`;
    // earlier content is dropped.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Scratch::read(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + host(relative));
    std::ostringstream data;
    // An empty file sets the fail bit on `data`, but str() still returns an empty string, so only
    // a failed open throws.
    data << in.rdbuf();
    return data.str();
}

bool Scratch::exists(const std::string& relative) const {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return fs::exists(fs::symlink_status(host(relative), error));
}

// Removes directories with their content, and a missing path is no error. An empty `relative`
// means the root, hence the whole tree.
void Scratch::remove(const std::string& relative) const { fs::remove_all(host(relative)); }

std::vector<std::string> Scratch::list(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(host(relative))) {
        // Bare names of the direct entries, files and directories alike; subdirectories are not
        // entered.
        names.push_back(entry.path().filename().string());
    }
    // The iterator's order is unspecified. Sorting compares the characters' codes, so "B" comes
    // before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    // The last line is ended too, and an empty string in the list becomes a blank line; no lines
    // at all give empty text.
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::string bannerBytes() {
    return crlf({"", std::string("TARVEX; MerrowBBS Scan-Disk utility, Version ") + versionText,
                 "         Copyright (c) 2026 the tarvex developers", ""});
}

std::string newDatabaseNotice() {
    // The path is the constructor's MERROW with a backslash added, so the text fits only runs that
    // keep that setting.
    return " * No SysFile.Dat in the system directory, a new database is started (C:\\BBS\\)\r\n";
}

std::string usageBytes() {
    return crlf({
        "Usage   : TARVEX [Path] [commands] [-Q]",
        "",
        "Commands are : LEV <n>         - Access level of new areas",
        "               LEVDOWN <n>     - Download level of new areas",
        "               LEVUP <n>       - Upload level of new areas",
        "               GROUP <n>       - Group of new areas",
        "               FLAG <FGSDNKPC> - Attribute of new areas",
        "               F<n>            - Option on number of new areas",
        "               COPYFBBS <dir>  - Dir where copy Files.Bbs",
        "               CREATEFBBS <dir> - Dir where create Files.Bbs if not found",
        "               UPLOAD <dir>    - Upload dir of new areas",
        "               LOOK <file>     - Name of index file",
        "               LABEL           - Add disk label to area name",
        "               PURGE           - Delete invalid areas",
        "               HIDE            - Hide invalid areas",
        "               DUPES           - Delete dupes areas",
        "               RENUMBER        - Adjust area numbers",
        "               SORT:<N|D>      - Sort file areas by name or download path",
        "               TIC <ticfile>   - Import areas from standard Tic.Cfg",
        "                                 TIC can be specified instead of [Path]",
        "               -Q              - Quiet mode",
        "",
        "Please refer to the documentation for a more complete command summary",
        "",
    });
}

}  // namespace tarvex::testing
