// The Windows side of the scratch tree: the program runs as a Windows
// process with the tree's drives as real drive letters, which Wine gives it
// (wine_drives_win32.h).
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "support/child_process_win32.h"
#include "support/scratch.h"
#include "support/scratch_platform.h"
#include "support/windows_text_win32.h"
#include "support/wine_drives_win32.h"

namespace fs = std::filesystem;

namespace tarvex::testing {

const char* const programCopy = "c/TARVEX/tarvex.exe";
const char* const versionText = TARVEX_VERSION "-WIN";

namespace {

// Under Wine drive C: belongs to the scratch tree during each run, so the
// trees are made on the host, below TMPDIR or /tmp as on Linux, and reached
// through the drive that holds that (Z:, the host root).
std::string scratchBase() {
    if (runningUnderWine()) {
        const char* base = std::getenv("TMPDIR");
        return windowsPathOfHostDirectory(base && *base ? base : "/tmp");
    }
    return fs::temp_directory_path().string();
}

std::string randomName() {
    thread_local std::mt19937 generator{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name;
    for (int i = 0; i < 6; ++i) name += letters[generator() % (sizeof letters - 1)];
    return name;
}

std::string moduleDirectory() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return fs::path(path).parent_path().string();
}

void refuseWhatWindowsLacks(const RunOptions& options) {
    if (options.fileSizeLimit >= 0 || options.asUnprivilegedUser || options.killAfterMs >= 0 ||
        options.killAfterOutputBytes >= 0 || !options.stdoutPath.empty() || !options.tracer.empty() ||
        options.stdoutOnTerminal) {
        throw std::logic_error(
            "a file size limit, another user, a signal, another standard output, a tracer or a terminal are POSIX "
            "only");
    }
}

// The drives named by TARVEX_DRIVE_<L> whose directory exists, with their
// TARVEX_LABEL_<L>. Z: stays the host root, where the scratch trees are.
std::vector<ScratchDrive> drivesOf(const std::map<std::string, std::string>& env) {
    const std::string prefix = "TARVEX_DRIVE_";
    std::vector<ScratchDrive> drives;
    for (const auto& [name, value] : env) {
        if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const char letter = name.back();
        if (letter < 'A' || letter > 'Y' || !fs::is_directory(value)) continue;
        const auto label = env.find("TARVEX_LABEL_" + std::string(1, letter));
        drives.push_back({letter, value, label != env.end() ? label->second : std::string()});
    }
    return drives;
}

// A host path as the program sees it: through the drive whose directory
// holds it, the longest such; else as it is.
std::string dosPathOf(const std::string& hostPath, const std::vector<ScratchDrive>& drives) {
    const ScratchDrive* best = nullptr;
    for (const ScratchDrive& drive : drives) {
        const std::string& directory = drive.directory;
        const bool holds = hostPath.compare(0, directory.size(), directory) == 0 &&
                           (hostPath.size() == directory.size() || hostPath[directory.size()] == '\\');
        if (holds && (best == nullptr || directory.size() > best->directory.size())) best = &drive;
    }
    if (best == nullptr) return hostPath;
    const std::string rest = hostPath.substr(best->directory.size());
    return std::string(1, best->letter) + ":" + (rest.empty() ? "\\" : rest);
}

}  // namespace

std::string makeScratchRoot() {
    const std::string base = scratchBase();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string root = base + "\\tarvex-test-" + randomName();
        if (CreateDirectoryW(widen(root).c_str(), nullptr)) return root;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    throw std::runtime_error("cannot make a scratch directory in " + base);
}

void copyProgramTo(const std::string& target) { fs::copy_file(moduleDirectory() + "\\tarvex.exe", target); }

RunResult Scratch::run(const std::vector<std::string>& arguments, const RunOptions& options) const {
    refuseWhatWindowsLacks(options);
    std::map<std::string, std::string> env = env_;
    for (const auto& [name, value] : options.extraEnv) env[name] = value;
    for (const auto& name : options.unsetEnv) env.erase(name);

    const std::vector<ScratchDrive> drives = drivesOf(env);
    const std::string program = dosPathOf(host(programCopy), drives);
    const std::string workDir = dosPathOf(host(options.workDir), drives);
    const WineDrives mapped(drives);
    return runProcess(program, arguments, env, workDir);
}

}  // namespace tarvex::testing
