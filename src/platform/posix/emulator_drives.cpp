/*
 * Builds one table of drives from the configuration files, taken in the order in which
 * TARVEX_DOSBOX_CONF names them. The first mount of a letter wins, within a file and across files.
 * A mount whose path is missing still enters the table with a notice, so its letter stays taken
 * and its file and line remain known for later messages. Each file's notices are gathered first
 * and written together once its mounts are done.
 */
#include "platform/posix/emulator_drives.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/emulator_config.h"
#include "platform/notices.h"

namespace tarvex::posix {

namespace {

std::vector<std::string> configFileNames() {
    std::vector<std::string> names;
    const char* setting = std::getenv("TARVEX_DOSBOX_CONF");
    if (setting == nullptr) return names;
    std::stringstream list(setting);
    std::string name;
    // Empty pieces are dropped, so "a.conf::b.conf" gives two names.
    while (std::getline(list, name, ':')) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/etc/x.conf" gives "/etc"; for "/x.conf" the slash itself is kept, as cutting before it
    // would leave nothing.
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string where(const std::string& file, int line) { return file + " line " + std::to_string(line); }

// What one file holds that cannot be taken, by line.
struct FileNotices {
    std::string file;
    std::vector<std::pair<int, std::string>> lines;

    void add(int line, const std::string& what) { lines.emplace_back(line, what); }

    void write() {
        // Parse problems are added before mount notices, so sorting puts the two back in line
        // order; being stable, it keeps the order of adding for notices on one line.
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [line, what] : lines) writeNotice(" * " + where(file, line) + what);
    }
};

// The drive a mount line gives, when it can be one.
std::optional<EmulatorDrive> driveOf(const EmulatorMount& mount, FileNotices& notices) {
    if (mount.kind == MountKind::image) {
        if (!isRegularFile(mount.hostPath)) {
            notices.add(mount.line, std::string(": drive ") + mount.drive + ": mounts the CD image " + mount.hostPath +
                                        ", which is no file");
        }
        // The flag makes takeRootSetting report the path as a CD image, to be opened as one rather
        // than served as a directory.
        return EmulatorDrive{mount.hostPath, "", where(notices.file, mount.line), true};
    }
    if (!isDirectory(mount.hostPath)) {
        notices.add(mount.line, std::string(": drive ") + mount.drive + ": mounts " + mount.hostPath +
                                    ", which is no directory");
    }
    return EmulatorDrive{mount.hostPath, labelOfMount(mount), where(notices.file, mount.line)};
}

bool readFile(const std::string& file, EmulatorConfig& config) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        writeNotice(" * TARVEX_DOSBOX_CONF names " + file + ", which cannot be read");
        // The caller goes on to the next file, so one unreadable name does not lose the others.
        return false;
    }
    std::stringstream text;
    text << stream.rdbuf();
    const char* home = std::getenv("HOME");
    readEmulatorConfig(text.str(), directoryOf(file), home == nullptr ? "" : home, config);
    return true;
}

bool takesAPathFromItsDirectory(const EmulatorConfig& config) {
    return std::any_of(config.mounts.begin(), config.mounts.end(),
                       [](const EmulatorMount& mount) { return mount.relativePath; });
}

}  // namespace

EmulatorDrives readEmulatorDrives() {
    EmulatorDrives drives;
    for (const std::string& file : configFileNames()) {
        EmulatorConfig config;
        if (!readFile(file, config)) continue;
        FileNotices notices{file, {}};
        for (const EmulatorConfigProblem& problem : config.problems) notices.add(problem.line, " passed over: " + problem.what);
        for (const EmulatorMount& mount : config.mounts) {
            // The letter is the index, 'A' being 0 and 'C' 2, so it must be an upper-case letter.
            // The reference outlives this file's pass, which is how a later file sees the slot
            // taken.
            std::optional<EmulatorDrive>& drive = drives[mount.drive - 'A'];
            if (drive) {
                notices.add(mount.line, std::string(" passed over: drive ") + mount.drive + ": is already mounted by " +
                                            drive->mountedBy);
                continue;
            }
            drive = driveOf(mount, notices);
        }
        notices.write();
        if (takesAPathFromItsDirectory(config)) {
            writeNotice(" * " + file + ": relative mount paths are taken from " + directoryOf(file) +
                        ", the directory of the file");
        }
    }
    return drives;
}

}  // namespace tarvex::posix
