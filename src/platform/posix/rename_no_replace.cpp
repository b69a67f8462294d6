/*
 * Tries the kernel's own no-replace rename first, and falls back to a hard link and an unlink only
 * for the errors that lacksNoReplace lists; any other error is the caller's answer.
 */
#include "platform/posix/rename_no_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tarvex::posix {

namespace {

bool lacksNoReplace(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

int linkAndUnlink(const char* from, const char* to) {
    if (::link(from, to) != 0) return errno;
    if (::unlink(from) != 0) {
        // Saved first, since the unlink that takes the new name back may overwrite errno.
        const int error = errno;
        ::unlink(to);
        return error;
    }
    return 0;
}

}  // namespace

int renameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    const int error = errno;
    return lacksNoReplace(error) ? linkAndUnlink(from, to) : error;
}

}  // namespace tarvex::posix
