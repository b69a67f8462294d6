// Renaming and erasing files by their DOS names on Windows.
#include "platform/failure_numbers.h"
#include "platform/file_names.h"

#include "platform/io_result.h"
#include "platform/short_string.h"
#include "platform/windows/host_files.h"
#include "platform/windows/host_paths.h"
#include "platform/windows/preview_view.h"
#include "platform/windows/run_undo.h"
#include "platform/windows/windows_api.h"

namespace tarvex {

namespace {

void renameResolved(const win32::HostPath& source, const win32::HostPath& target, OnAbnormalEnd onAbnormalEnd) {
    const std::string dosPaths = source.dosPath + " to " + target.dosPath;
    // The new name is taken when any entry has that name, in whatever case:
    // also the file itself under another case of its name.
    if (win32::attributesInView(target.hostPath) != INVALID_FILE_ATTRIBUTES) {
        win32::setIoResultFromError(ERROR_ALREADY_EXISTS, "rename", dosPaths, {});
        return;
    }
    win32::UndoStep step;
    if (onAbnormalEnd == OnAbnormalEnd::undo) {
        // Renamed back under its name as it was, in the case it had.
        step = {win32::UndoStep::Kind::renameBack, target.hostPath, win32::spelledAsOnDisk(source.hostPath), nullptr};
        win32::reserveUndoStep();
    }
    if (const DWORD error = win32::moveInView(source.hostPath, target.hostPath)) {
        win32::setIoResultFromError(error, "rename", dosPaths, {});
        return;
    }
    if (onAbnormalEnd == OnAbnormalEnd::undo) win32::recordUndoStep(std::move(step));
}

}  // namespace

void renameFile(const std::string& oldName, const std::string& newName, OnAbnormalEnd onAbnormalEnd) {
    const win32::OpenedFile source = win32::resolveFileName(oldName, win32::Lookup::existing, "rename");
    if (source.path.failure != 0) return;
    const win32::OpenedFile target = win32::resolveFileName(newName, win32::Lookup::forCreate, "rename to");
    if (target.path.failure != 0) return;
    renameResolved(source.path, target.path, onAbnormalEnd);
}

void checkReplaceable(const std::string& name, const char* operation) {
    const win32::OpenedFile file = win32::resolveFileName(name, win32::Lookup::existing, operation);
    if (file.path.failure == fileNotFound) takeIoResult();
    if (file.path.failure != 0) return;
    const DWORD attributes = win32::attributesInView(file.path.hostPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        setIoResult({accessDenied, operation, file.path.dosPath, win32::messagePath(file),
                     "it is a link (a reparse point), and tarvex writes no file through a link"});
    } else if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        setIoResult({accessDenied, operation, file.path.dosPath, win32::messagePath(file), "it is not a file"});
    }
}

EntryKind entryKindOf(const std::string& name) {
    const win32::OpenedFile file = win32::resolveFileName(name, win32::Lookup::existing, "look for");
    if (file.path.failure == fileNotFound) takeIoResult();
    if (file.path.failure != 0) return EntryKind::none;
    const DWORD attributes = win32::attributesInView(file.path.hostPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return EntryKind::none;
        win32::setIoResultFromError(error, "look for", file.path.dosPath, {});
        return EntryKind::none;
    }
    const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    return (attributes & notAFile) == 0 ? EntryKind::file : EntryKind::other;
}

void eraseFile(const std::string& name) {
    const win32::OpenedFile file = win32::resolveFileName(name, win32::Lookup::existing, "erase");
    if (file.path.failure != 0) return;
    if (const DWORD error = win32::deleteInView(file.path.hostPath)) {
        win32::setIoResultFromError(error, "erase", file.path.dosPath, file.path.hostPath);
    }
}

}  // namespace tarvex
