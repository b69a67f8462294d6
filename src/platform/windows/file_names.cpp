// Renaming and erasing files by their DOS names on Windows.
#include "platform/failure_numbers.h"
#include "platform/file_names.h"

#include "platform/host/host_files.h"
#include "platform/io_result.h"
#include "platform/short_string.h"
#include "platform/windows/drive_backends.h"
#include "platform/windows/file_handles.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/system_drive.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex {

// The new name is taken when any entry has that name, in whatever case:
// also the file itself under another case of its name.
unsigned long win32::renameSystemEntry(const win32::HostPath& source, const win32::HostPath& target,
                                       OnAbnormalEnd onAbnormalEnd) {
    if (win32::attributesInView(target.hostPath) != INVALID_FILE_ATTRIBUTES) return ERROR_ALREADY_EXISTS;
    win32::UndoStep step;
    if (onAbnormalEnd == OnAbnormalEnd::undo) {
        // Renamed back under its name as it was, in the case it had.
        step = {win32::UndoStep::Kind::renameBack, target.hostPath, win32::spelledAsOnDisk(source.hostPath), nullptr};
        // The spelling on disk and reserve() both come before the move: afterwards the old name is
        // gone, and a failure here still leaves the entry unrenamed.
        win32::platform.undo.reserve();
    }
    if (const DWORD error = win32::moveInView(source.hostPath, target.hostPath)) return error;
    // Recorded only once the move has worked, so that an abnormal end does not rename back what
    // was not renamed.
    if (onAbnormalEnd == OnAbnormalEnd::undo) win32::platform.undo.record(std::move(step));
    return 0;
}

// An empty text means that nothing stands in the way, also when there is no entry. The link test
// comes first, so a link to a directory is refused as a link.
std::string win32::systemReplaceRefusal(const win32::HostPath& path) {
    const DWORD attributes = win32::attributesInView(path.hostPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return "it is a link (a reparse point), and tarvex writes no file through a link";
    }
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) return "it is not a file";
    return {};
}

EntryKind win32::systemEntryKind(const win32::HostPath& path) {
    const DWORD attributes = win32::attributesInView(path.hostPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // Only a missing file is a quiet none; another error, such as a missing directory, also
        // returns none but leaves an I/O result, which tells the two apart.
        if (error == ERROR_FILE_NOT_FOUND) return EntryKind::none;
        win32::setIoResultFromError(error, "look for", path.dosPath, {});
        return EntryKind::none;
    }
    const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    return (attributes & notAFile) == 0 ? EntryKind::file : EntryKind::other;
}

// Gives 0 or the Windows error; in a preview the file is only hidden and stays on the disk.
unsigned long win32::eraseSystemFile(const win32::HostPath& path) {
    return win32::deleteInView(path.hostPath);
}

void renameFile(const std::string& oldName, const std::string& newName, OnAbnormalEnd onAbnormalEnd) {
    // The source must exist, while the last part of the target may be missing; if either lookup
    // fails, the rename ends before anything is changed.
    const win32::OpenedFile source = host::resolveFileName<win32::WindowsHost>(oldName, win32::Lookup::existing, "rename");
    if (source.path.failure != 0) return;
    const win32::OpenedFile target = host::resolveFileName<win32::WindowsHost>(newName, win32::Lookup::forCreate, "rename to");
    if (target.path.failure != 0) return;
    const unsigned long error =
        win32::DriveBackend::of(source.path).renameNoReplace(source.path, target.path, onAbnormalEnd);
    if (error != 0) win32::setIoResultFromError(error, "rename", source.path.dosPath + " to " + target.path.dosPath, {});
}

void checkReplaceable(const std::string& name, const char* operation) {
    const win32::OpenedFile file = host::resolveFileName<win32::WindowsHost>(name, win32::Lookup::existing, operation);
    // A missing file is no obstacle to replacing, so its pending failure is taken back; the next
    // line still returns, as path.failure stays set. Other failures, such as a missing directory,
    // stay pending.
    if (file.path.failure == fileNotFound) takeIoResult();
    if (file.path.failure != 0) return;
    const std::string reason = win32::DriveBackend::of(file.path).replaceRefusal(file.path);
    if (!reason.empty()) setIoResult({accessDenied, operation, file.path.dosPath, win32::messagePath(file), reason});
}

EntryKind entryKindOf(const std::string& name) {
    const win32::OpenedFile file = host::resolveFileName<win32::WindowsHost>(name, win32::Lookup::existing, "look for");
    // Not finding the name is an answer here and not a failure, so its pending result is taken
    // back; other lookup failures also give none but stay pending.
    if (file.path.failure == fileNotFound) takeIoResult();
    if (file.path.failure != 0) return EntryKind::none;
    return win32::DriveBackend::of(file.path).entryKind(file.path);
}

void eraseFile(const std::string& name) {
    const win32::OpenedFile file = host::resolveFileName<win32::WindowsHost>(name, win32::Lookup::existing, "erase");
    if (file.path.failure != 0) return;
    const unsigned long error = win32::DriveBackend::of(file.path).erase(file.path);
    if (error != 0) win32::setIoResultFromError(error, "erase", file.path.dosPath, file.path.hostPath);
}

}  // namespace tarvex
