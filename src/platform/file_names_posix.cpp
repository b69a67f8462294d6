// Renaming and erasing files by their DOS names on a POSIX host.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_names.h"
#include "platform/host_files_posix.h"
#include "platform/host_paths_posix.h"
#include "platform/io_result.h"
#include "platform/rename_no_replace_posix.h"
#include "platform/run_undo_posix.h"
#include "platform/short_string.h"

namespace tarvex {

namespace {

// The new name is taken when any entry has that DOS name, in whatever case.
bool nameTaken(const posix::HostPath& target) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link that leads nowhere still takes the name.
    return ::lstat(target.hostPath.c_str(), &info) == 0;
}

void renameResolved(const posix::HostPath& source, const posix::HostPath& target, OnAbnormalEnd onAbnormalEnd) {
    const std::string dosPaths = source.dosPath + " to " + target.dosPath;
    const std::string hostPaths = source.hostPath + " to " + target.hostPath;
    if (nameTaken(target)) {
        posix::setIoResultFromErrno(EEXIST, "rename", dosPaths, hostPaths);
        return;
    }
    posix::UndoStep step;
    if (onAbnormalEnd == OnAbnormalEnd::undo) {
        step = {posix::UndoStep::Kind::renameBack, target.hostPath, source.hostPath};
        // Comes before the rename, so that a failure to make room for the step finds the file
        // still under its old name.
        posix::reserveUndoStep();
    }
    // An entry made since the check above is refused here, not replaced.
    const int error = posix::renameNoReplace(source.hostPath.c_str(), target.hostPath.c_str());
    if (error != 0) {
        posix::setIoResultFromErrno(error, "rename", dosPaths, hostPaths);
        return;
    }
    // Recorded only after success: a rename that failed leaves nothing to take back.
    if (onAbnormalEnd == OnAbnormalEnd::undo) posix::recordUndoStep(std::move(step));
}

}  // namespace

void renameFile(const std::string& oldName, const std::string& newName, OnAbnormalEnd onAbnormalEnd) {
    const posix::OpenedFile source = posix::resolveFileName(oldName, posix::Lookup::existing, "rename");
    // The failure is already pending. The old name is looked up first, so its failure is the one
    // reported when both names are bad.
    if (source.path.failure != 0) return;
    const posix::OpenedFile target = posix::resolveFileName(newName, posix::Lookup::forCreate, "rename to");
    if (target.path.failure != 0) return;
    renameResolved(source.path, target.path, onAbnormalEnd);
}

void eraseFile(const std::string& name) {
    const posix::OpenedFile file = posix::resolveFileName(name, posix::Lookup::existing, "erase");
    if (file.path.failure != 0) return;
    // unlink removes the name itself: of a symbolic link the link goes, and its target stays.
    if (::unlink(file.path.hostPath.c_str()) != 0) {
        posix::setIoResultFromErrno(errno, "erase", file.path.dosPath, file.path.hostPath);
    }
}

bool fileExists(const std::string& name) {
    // Asks hostPathOf directly, as resolveFileName would leave a failed lookup pending; the name
    // therefore has to be cut here.
    const posix::HostPath path = posix::hostPathOf(cutTo(name, posix::fileNameMaximum), posix::Lookup::existing);
    struct stat info {};
    // stat follows links: one that leads nowhere or to a directory gives false, while a device
    // gives true.
    return path.failure == 0 && ::stat(path.hostPath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace tarvex
