// The failure numbers of Windows errors. The codes that Windows took over
// from DOS are DOS's numbers already; a device failure (write-protected,
// not ready, ...) is 150 plus the DOS device error code, as a DOS critical
// error reports it.
#include <string>

#include "platform/failure_numbers.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex::win32 {

namespace {

bool isDeviceFailure(unsigned long error) { return error >= ERROR_WRITE_PROTECT && error <= ERROR_GEN_FAILURE; }

// The DOS codes that Windows reports with the same meaning.
bool isDosCode(unsigned long error) {
    return (error >= ERROR_INVALID_FUNCTION && error <= ERROR_NO_MORE_FILES) ||
           (error >= ERROR_SHARING_VIOLATION && error <= ERROR_SHARING_BUFFER_EXCEEDED) ||
           (error >= ERROR_NOT_SUPPORTED && error <= ERROR_NET_WRITE_FAULT);
}

// The codes that do not keep their own number; 0 for the others.
std::uint16_t mappedNumber(unsigned long error) {
    switch (error) {
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return noMemoryLeft;
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_DISK_FULL:
        case ERROR_FILE_TOO_LARGE:
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
        case ERROR_PIPE_NOT_CONNECTED:
            return incompleteWrite;  // also a pipe whose reader has gone
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
        case ERROR_DIR_NOT_EMPTY:
        case ERROR_DELETE_PENDING:
        case ERROR_PRIVILEGE_NOT_HELD:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_CANT_ACCESS_FILE:
            return accessDenied;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
        case ERROR_CANT_RESOLVE_FILENAME:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return pathNotFound;
        case ERROR_NO_MEDIA_IN_DRIVE:
        case ERROR_DEVICE_NOT_CONNECTED:
            return driveNotReady;
        default:
            return 0;
    }
}

}  // namespace

std::uint16_t failureNumberOf(unsigned long error) {
    if (const std::uint16_t mapped = mappedNumber(error); mapped != 0) return mapped;
    if (isDeviceFailure(error)) return static_cast<std::uint16_t>(writeProtected + (error - ERROR_WRITE_PROTECT));
    if (isDosCode(error)) return static_cast<std::uint16_t>(error);
    return generalFailure;  // ERROR_IO_DEVICE and whatever else the system reports
}

std::string systemReason(unsigned long error) {
    wchar_t text[512];
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                          static_cast<DWORD>(error), 0, text, sizeof text / sizeof text[0],
                                          nullptr);
    std::wstring_view reason(text, length);
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ' ||
                               reason.back() == L'.')) {
        reason.remove_suffix(1);
    }
    if (reason.empty()) return "Windows error " + std::to_string(error);
    return cp437FromWide(reason, '?');
}

}  // namespace tarvex::win32
