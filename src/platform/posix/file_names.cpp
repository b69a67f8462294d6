// Renaming and erasing files by their DOS names on a POSIX host.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure_numbers.h"
#include "platform/file_names.h"
#include "platform/host/host_files.h"
#include "platform/io_result.h"
#include "platform/posix/directory_cache.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/file_descriptors.h"
#include "platform/posix/host_directory_drive.h"
#include "platform/posix/host_paths.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/preview_view.h"
#include "platform/short_string.h"

namespace tarvex {

namespace {

bool isSymbolicLink(const std::string& hostPath) {
    struct stat info {};
    // lstat looks at the entry itself; stat would follow the link and never report one.
    return posix::lstatInView(hostPath, info) == 0 && S_ISLNK(info.st_mode);
}

// The new name is taken when any entry has that DOS name, in whatever case.
bool nameTaken(const posix::HostPath& target) {
    struct stat info {};
    // A dangling link counts as taken too, since lstat does not look for its target. Any failure
    // of lstat counts as free, and the rename itself then has to report what is wrong.
    return posix::lstatInView(target.hostPath, info) == 0;
}

// A name that is not resolved leaves its failure pending.
constexpr int notResolved = -1;

}  // namespace

int posix::renameHostEntry(const posix::HostPath& source, const posix::HostPath& target, OnAbnormalEnd onAbnormalEnd) {
    if (nameTaken(target)) return EEXIST;
    posix::UndoStep step;
    if (onAbnormalEnd == OnAbnormalEnd::undo) {
        // The step leads from the new name back to the old. It is built, and its room reserved,
        // before the rename, so that running short of memory here leaves the file under its old
        // name.
        step = {posix::UndoStep::Kind::renameBack, target.hostPath, source.hostPath};
        posix::platform.undo.reserve();
    }
    if (const int injected = posix::faultPoint()) return injected;
    const int error = posix::renameInView(source.hostPath, target.hostPath);
    if (error != 0) return error;
    // Recorded only once the rename has succeeded; otherwise the undo would try to move back a
    // file that never moved.
    if (onAbnormalEnd == OnAbnormalEnd::undo) posix::platform.undo.record(std::move(step));
    posix::noteEntryRemoved(source.hostPath);
    posix::noteEntryRemoved(target.hostPath);
    return 0;
}

void renameFile(const std::string& oldName, const std::string& newName, OnAbnormalEnd onAbnormalEnd) {
    posix::OpenedFile source;
    posix::OpenedFile target;
    // Both names are resolved inside the retried call, because fresh listings may lead them to
    // other host entries. The two variables live outside it, so the messages below name the paths
    // of the last try.
    const int error = posix::retriedWithFreshListings([&] {
        source = host::resolveFileName<posix::PosixHost>(oldName, posix::Lookup::existing, "rename");
        if (source.path.failure != 0) return notResolved;
        target = host::resolveFileName<posix::PosixHost>(newName, posix::Lookup::forCreate, "rename to");
        if (target.path.failure != 0) return notResolved;
        // The source's drive does the rename, also when the target lies on another drive.
        return posix::DriveBackend::of(source.path).renameNoReplace(source.path, target.path, onAbnormalEnd);
    });
    // notResolved is -1, which no errno value equals, so it cannot be mistaken for a failed
    // rename; its reason is already pending.
    if (error == notResolved || error == 0) return;
    const std::string dosPaths = source.path.dosPath + " to " + target.path.dosPath;
    const std::string hostPaths = source.path.hostPath + " to " + target.path.hostPath;
    // A link under the new name is refused with its target named; any other entry there gets the
    // system's words for EEXIST.
    if (error == EEXIST && isSymbolicLink(target.path.hostPath)) {
        setIoResult({accessDenied, "rename", dosPaths, hostPaths, posix::refusedLinkReason(target.path.hostPath)});
        return;
    }
    if (error != 0) posix::setIoResultFromErrno(error, "rename", dosPaths, hostPaths);
}

void checkReplaceable(const std::string& name, const char* operation) {
    const posix::OpenedFile file = host::resolveFileName<posix::PosixHost>(name, posix::Lookup::existing, operation);
    // A missing file has nothing to protect, so its failure is taken back and the caller sees no
    // error. Other lookup failures, such as a missing directory, stay pending.
    if (file.path.failure == fileNotFound) takeIoResult();
    if (file.path.failure != 0) return;
    const std::string reason = posix::DriveBackend::of(file.path).replaceRefusal(file.path);
    if (!reason.empty()) setIoResult({accessDenied, operation, file.path.dosPath, file.path.hostPath, reason});
}

std::string posix::hostReplaceRefusal(const posix::HostPath& path) {
    struct stat info {};
    // An empty reason means no objection. An entry that lstat cannot reach gets one too, which
    // leaves the error to whatever opens the file.
    if (posix::lstatInView(path.hostPath, info) != 0 || S_ISREG(info.st_mode)) return {};
    return S_ISLNK(info.st_mode) ? posix::refusedLinkReason(path.hostPath) : "it is not a file";
}

EntryKind entryKindOf(const std::string& name) {
    const posix::OpenedFile file = host::resolveFileName<posix::PosixHost>(name, posix::Lookup::existing, "look for");
    if (file.path.failure == fileNotFound) takeIoResult();
    // `none` is returned both for a missing file and for a failed lookup; only the pending I/O
    // result tells them apart.
    if (file.path.failure != 0) return EntryKind::none;
    return posix::DriveBackend::of(file.path).entryKind(file.path);
}

EntryKind posix::hostEntryKind(const posix::HostPath& path) {
    struct stat info {};
    if (posix::lstatInView(path.hostPath, info) != 0) {
        // The entry may vanish between the lookup and this call; that counts as plainly absent,
        // with no failure set.
        if (errno == ENOENT) return EntryKind::none;
        posix::setIoResultFromErrno(errno, "look for", path.dosPath, path.hostPath);
        return EntryKind::none;
    }
    // The link is not followed, so even one that leads to a regular file is `other`.
    return S_ISREG(info.st_mode) ? EntryKind::file : EntryKind::other;
}

int posix::eraseHostFile(const posix::HostPath& path) {
    if (const int injected = posix::faultPoint()) return injected;
    // The directory cache hears of the removal only after the unlink has succeeded, so a failed
    // erase leaves the entry known.
    if (const int error = posix::unlinkInView(path.hostPath)) return error;
    posix::noteEntryRemoved(path.hostPath);
    return 0;
}

void eraseFile(const std::string& name) {
    posix::OpenedFile file;
    // The name is resolved anew on each try, and `file` keeps the last result for the message
    // below.
    const int error = posix::retriedWithFreshListings([&] {
        file = host::resolveFileName<posix::PosixHost>(name, posix::Lookup::existing, "erase");
        if (file.path.failure != 0) return notResolved;
        return posix::DriveBackend::of(file.path).erase(file.path);
    });
    if (error == notResolved || error == 0) return;
    posix::setIoResultFromErrno(error, "erase", file.path.dosPath, file.path.hostPath);
}

}  // namespace tarvex
