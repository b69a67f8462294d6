// The lock of the system directory on Windows: a hidden file in it, opened
// without sharing and erased by the system when it is closed. The handle is
// kept for the rest of the process, so the lock lasts until the process
// ends and goes with it, however the run ends, and no file stays behind.
// (A directory itself cannot be opened exclusively without refusing the
// renames and listings that go on inside it, the run's own among them.)
#include "platform/system_lock.h"

#include "platform/windows/platform_state.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex {

namespace {

constexpr const wchar_t* lockFileName = L"TARVEX.LCK";

// A preview makes no lock file: it only sees whether one is held, and
// shows the run's own in its view.
bool lockInView(const std::wstring& path) {
    const HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION) return false;
    if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    win32::addToView(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    return true;
}

}  // namespace

bool lockSystemDirectory(const std::string& dosPath) {
    if (win32::platform.lockFile != INVALID_HANDLE_VALUE) ::CloseHandle(win32::platform.lockFile);  // one lock per process
    win32::platform.lockFile = INVALID_HANDLE_VALUE;
    const win32::HostPath directory = win32::hostPathOf(dosPath, win32::Lookup::existing);
    if (directory.failure != 0) {
        win32::setIoResultFromLookup(directory, "lock");
        return true;
    }
    std::wstring path = directory.hostPath;
    if (path.back() != L'\\') path += L'\\';
    path += lockFileName;
    if (win32::previewing()) return lockInView(path);
    win32::platform.lockFile = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (win32::platform.lockFile != INVALID_HANDLE_VALUE) return true;
    // Any other refusal than the file held open elsewhere means that no
    // lock can be had here (a read-only directory or medium).
    return ::GetLastError() != ERROR_SHARING_VIOLATION;
}

}  // namespace tarvex
