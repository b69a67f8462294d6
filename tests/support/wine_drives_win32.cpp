/*
 * Gives the directories of a scratch tree their drive letters in the Wine prefix while at least
 * one WineDrives object lives. The constructor waits until nothing or the same list of drives is
 * mapped, maps the drives if it is the first, and counts itself. The destructor of the last one
 * puts the prefix back and wakes those waiting. Two function-local statics hold the state: the
 * prefix as it was found, and the current mapping, whose lock is held while drives change.
 */
#include "support/wine_drives_win32.h"

#include <windows.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "support/host_shell_win32.h"
#include "support/windows_text_win32.h"

namespace fs = std::filesystem;

namespace tarvex::testing {

namespace {

// Looked up at run time and null when absent, so the program does not need Wine's exports in order
// to start.
template <typename Function>
Function kernel32Function(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
    // GCC lets void (*)() stand for any function type, so casting in two steps draws no warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

// Wine's conversion of a Windows path to a host path; the result is memory
// of the process heap.
std::string unixPathOf(const std::string& windowsPath) {
    using UnixFileName = char* (*)(const wchar_t*);
    static const auto toUnix = kernel32Function<UnixFileName>("wine_get_unix_file_name");
    char* name = toUnix != nullptr ? toUnix(widen(windowsPath).c_str()) : nullptr;
    if (name == nullptr) throw std::runtime_error("Wine names no host path for " + windowsPath);
    // Copied before the heap block is freed.
    const std::string path = name;
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

// Wine's extension of the mount manager (its include/ddk/mountmgr.h), as
// winecfg uses it: a drive letter defined as a host directory, or removed.
struct UnixDrive {
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    // Offsets count bytes from the start of the structure to text that follows it; 0 means there
    // is none.
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};
// The layout of CTL_CODE with buffered transfer. Function 32 with read and write access (3) gives
// 0x6D0000 | 0xC000 | 0x80 = 0x6DC080.
constexpr DWORD mountManagerControl(DWORD function, DWORD access) { return (0x6Du << 16) | (access << 14) | (function << 2); }
constexpr DWORD defineUnixDrive = mountManagerControl(32, FILE_READ_ACCESS | FILE_WRITE_ACCESS);
constexpr DWORD queryUnixDrive = mountManagerControl(33, FILE_READ_ACCESS);

class MountManager {
public:
    MountManager()
        : handle_(CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)) {
        if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open Wine's mount manager");
    }

    // The host directory of a drive.
    std::string directoryOf(char letter) const {
        UnixDrive query{};
        query.size = sizeof query;
        query.letter = static_cast<WCHAR>(letter);
        std::vector<char> answer(4096);
        DWORD length = 0;
        if (!DeviceIoControl(handle_, queryUnixDrive, &query, sizeof query, answer.data(),
                             static_cast<DWORD>(answer.size()), &length, nullptr)) {
            throw std::runtime_error(std::string("Wine's mount manager knows no drive ") + letter + ":");
        }
        const auto* drive = reinterpret_cast<const UnixDrive*>(answer.data());
        // No path, or one outside the bytes returned, gives an empty string.
        if (drive->mountPointOffset == 0 || drive->mountPointOffset >= length) return {};
        return answer.data() + drive->mountPointOffset;
    }

    // Defines `letter` as the host directory `directory`; an empty one removes it.
    void define(char letter, const std::string& directory) const {
        // The fixed part, the path and its NUL in one block: "/tmp/a" needs sizeof(UnixDrive) + 7
        // bytes. Zero filling leaves the path's offset at 0 when a drive is removed.
        std::vector<char> request(sizeof(UnixDrive) + directory.size() + 1, '\0');
        auto* drive = reinterpret_cast<UnixDrive*>(request.data());
        drive->size = static_cast<ULONG>(request.size());
        drive->type = directory.empty() ? DRIVE_NO_ROOT_DIR : DRIVE_FIXED;
        drive->letter = static_cast<WCHAR>(letter);
        if (!directory.empty()) {
            drive->mountPointOffset = sizeof(UnixDrive);
            std::memcpy(request.data() + sizeof(UnixDrive), directory.c_str(), directory.size() + 1);
        }
        DWORD length = 0;
        if (!DeviceIoControl(handle_, defineUnixDrive, request.data(), static_cast<DWORD>(request.size()), nullptr, 0,
                             &length, nullptr)) {
            throw std::runtime_error(std::string("Wine's mount manager refused drive ") + letter + ": as " + directory);
        }
    }

private:
    HANDLE handle_;
};

// The prefix as the tests found it: its drive C: and no other but Z:.
struct Prefix {
    MountManager manager;
    std::string systemDrive;  // host directory of its own C:

    Prefix() {
        if (std::getenv("WINEPREFIX") == nullptr) {
            throw std::runtime_error("set WINEPREFIX to a Wine prefix of the tests' own: they change its drives");
        }
        // Bit 0 is A:, so C: is bit 2 and Z: bit 25. A prefix that also has D: leaves bit 3 and is
        // refused, since unmapDrives would remove that letter.
        const DWORD others = GetLogicalDrives() & ~((1u << ('C' - 'A')) | (1u << ('Z' - 'A')));
        if (others != 0) throw std::runtime_error("the Wine prefix of the tests must have no drives but C: and Z:");
        // Read before the first mapping replaces C:. It is both the target of the `windows` link
        // and what unmapDrives restores.
        systemDrive = manager.directoryOf('c');
    }
};

// Built on first use; if the constructor throws, the next call tries again.
Prefix& prefix() {
    static Prefix state;
    return state;
}

// The label file goes by its Windows path, because this process writes it; the link goes by its
// host path, because a Unix shell makes it.
std::string labelFile(const ScratchDrive& drive) { return drive.directory + "\\.windows-label"; }
std::string windowsLink(const std::string& driveDirectory) { return unixPathOf(driveDirectory) + "/windows"; }

void writeLabel(const ScratchDrive& drive) {
    std::ofstream out(fs::path(widen(labelFile(drive))), std::ios::binary | std::ios::trunc);
    out << drive.label << '\n';
    if (!out) throw std::runtime_error("cannot write " + labelFile(drive));
}

// The link and the label come before the letter is defined, so the drive is complete as soon as
// programs can see it.
void mapDrives(const std::vector<ScratchDrive>& drives) {
    Prefix& state = prefix();
    for (const ScratchDrive& drive : drives) {
        if (drive.letter == 'C') {
            runHostShell("ln -s " + shellWord(state.systemDrive + "/windows") + ' ' +
                         shellWord(windowsLink(drive.directory)) + '\n');
        }
        if (!drive.label.empty()) writeLabel(drive);
        // The mount manager is given small letters: 'D' becomes 'd'.
        state.manager.define(static_cast<char>(drive.letter - 'A' + 'a'), unixPathOf(drive.directory));
    }
}

void unmapDrives(const std::vector<ScratchDrive>& drives) {
    Prefix& state = prefix();
    for (const ScratchDrive& drive : drives) {
        if (drive.letter == 'C') {
            // C: goes back before the link is removed, so that the letter never stands for a
            // directory without a Windows folder.
            state.manager.define('c', state.systemDrive);
            // Removes the link itself and not the folder it points to; -f accepts a link that was
            // never made, as after a mapping that failed early.
            runHostShell("rm -f " + shellWord(windowsLink(drive.directory)) + '\n');
        } else {
            state.manager.define(static_cast<char>(drive.letter - 'A' + 'a'), "");
        }
        if (!drive.label.empty()) DeleteFileW(widen(labelFile(drive)).c_str());
    }
}

// Letter, directory and label all count, and so does the order: the same drives listed differently
// give another key and wait.
std::string keyOf(const std::vector<ScratchDrive>& drives) {
    std::string key;
    for (const ScratchDrive& drive : drives) key += drive.letter + drive.directory + '|' + drive.label + '\n';
    return key;
}

// Which drives are mapped, and for how many runs.
struct Mapping {
    std::mutex lock;
    std::condition_variable released;
    std::string key;
    std::vector<ScratchDrive> drives;
    // While this is 0 nothing is mapped and a run with any key may start; above 0, only runs with
    // the same key may join.
    int runs = 0;
};

Mapping& mapping() {
    static Mapping state;
    return state;
}

}  // namespace

bool runningUnderWine() {
    // Wine's ntdll.dll exports this function and that of Windows does not.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string windowsPathOfHostDirectory(const std::string& unixPath) {
    using DosFileName = wchar_t* (*)(const char*);
    static const auto toDos = kernel32Function<DosFileName>("wine_get_dos_file_name");
    wchar_t* name = toDos != nullptr ? toDos(unixPath.c_str()) : nullptr;
    if (name == nullptr) throw std::runtime_error("Wine names no Windows path for " + unixPath);
    const std::string path = narrow(name);
    HeapFree(GetProcessHeap(), 0, name);
    // C: is refused because a mapping points it at a scratch tree, and a path through it would
    // then lead elsewhere. A path without a drive letter is refused as well.
    if (path.size() < 2 || path[1] != ':' || path[0] == 'C') {
        throw std::runtime_error(unixPath + " must be reached through a drive other than C: (" + path + ")");
    }
    return path;
}

WineDrives::WineDrives(const std::vector<ScratchDrive>& drives) {
    if (!runningUnderWine()) {
        throw std::runtime_error("the integration tests give the program its drives through Wine; run them under "
                                 "Wine (tests/windows/run_tests.sh)");
    }
    Mapping& state = mapping();
    const std::string key = keyOf(drives);
    std::unique_lock<std::mutex> guard(state.lock);
    state.released.wait(guard, [&] { return state.runs == 0 || state.key == key; });
    if (state.runs == 0) {
        try {
            mapDrives(drives);
        } catch (...) {
            // Mapping may have stopped halfway, and no destructor runs for an object whose
            // constructor threw, so the drives are undone here. The count is still 0.
            unmapDrives(drives);
            throw;
        }
        state.key = key;
        state.drives = drives;
    }
    ++state.runs;
}

WineDrives::~WineDrives() {
    Mapping& state = mapping();
    const std::lock_guard<std::mutex> guard(state.lock);
    // With two overlapping runs, the first to end takes the count from 2 to 1 and leaves the
    // drives to the other.
    if (--state.runs > 0) return;
    try {
        // Uses the stored list, since the object itself keeps none.
        unmapDrives(state.drives);
    } catch (const std::exception& failure) {
        // A link `windows` left in a scratch tree would let its removal
        // reach into the prefix's Windows folder: stop here instead.
        std::fprintf(stderr, "%s\n", failure.what());
        std::abort();
    }
    state.key.clear();
    // Wakes all of them, because several waiting runs may share the next key.
    state.released.notify_all();
}

}  // namespace tarvex::testing
