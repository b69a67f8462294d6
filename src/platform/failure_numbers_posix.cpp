// The failure numbers of the system's errors.
#include <cerrno>

#include "platform/host_paths_posix.h"
#include "platform/run_end.h"

namespace tarvex::posix {

std::uint16_t failureNumberOf(int error) {
    switch (error) {
        case ENOENT:
            return 2;  // file not found
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return 3;  // path not found
        case EMFILE:
        case ENFILE:
            return 4;  // too many open files
        case EACCES:
        case EPERM:
        case EISDIR:
        case EEXIST:
        case ENOTEMPTY:
        case EBUSY:
        case ETXTBSY:
        case EXDEV:
        case EINVAL:
            return 5;  // access denied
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

}  // namespace tarvex::posix
