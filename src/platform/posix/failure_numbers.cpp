// The failure numbers of the system's errors, and their reasons in words.
#include <cerrno>
#include <cstring>

#include "platform/failure_numbers.h"
#include "platform/posix/host_paths.h"

namespace tarvex::posix {

namespace {

// What the sysop can do about an error, where that is plain; empty where
// the system's words and the paths already say it.
const char* nextStepFor(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "check the permissions along the host path";
        case ENOSPC:
            return "free some space on that disk";
        case EDQUOT:
            return "free some space or raise the disk quota";
        case EFBIG:
            return "raise the file size limit (ulimit -f)";
        case EROFS:
            return "mount it writable or use a directory on a writable disk";
        case EMFILE:
        case ENFILE:
            return "raise the limit of open files (ulimit -n)";
        case ENAMETOOLONG:
            return "use a shorter path";
        case ELOOP:
            return "check the symbolic links along the host path";
        case EIO:
            return "check the medium and the system log";
        default:
            return "";
    }
}

}  // namespace

std::uint16_t failureNumberOf(int error) {
    switch (error) {
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return pathNotFound;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EEXIST:
        case ENOTEMPTY:
        case EBUSY:
        case ETXTBSY:
        case EXDEV:
        case EINVAL:
            return accessDenied;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
        case EPIPE:
            return incompleteWrite;
        case EROFS:
            return writeProtected;
        case ENOMEM:
            return noMemoryLeft;
        default:
            return generalFailure;  // EIO and whatever else the system reports
    }
}

std::string failureReasonOf(int error) {
    std::string reason = std::strerror(error);
    const std::string nextStep = nextStepFor(error);
    if (!nextStep.empty()) reason += "; " + nextStep;
    return reason;
}

}  // namespace tarvex::posix
