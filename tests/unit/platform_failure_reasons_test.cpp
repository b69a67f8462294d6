// The reasons that the failure stop gives in plain words: the system's
// error with what to do about it, and a drive that is not there with the
// setting that was wrong.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <string>

#include "platform/directories.h"
#include "platform/io_result.h"
#include "platform/posix/host_paths.h"
#include "platform_layer_fixture.h"

namespace tarvex {
namespace {

using testing::PlatformLayer;

TEST(FailureReason, ErrorsTheSysopCanMendSayHow) {
    const std::pair<int, std::string> cases[] = {
        {EACCES, "Permission denied; check the permissions along the host path"},
        {ENOSPC, "No space left on device; free some space on that disk"},
        {EFBIG, "File too large; raise the file size limit (ulimit -f)"},
        {EROFS, "Read-only file system; mount it writable or use a directory on a writable disk"},
        {EMFILE, "Too many open files; raise the limit of open files (ulimit -n)"},
        {EIO, "Input/output error; check the medium and the system log"},
        // The words and the paths say it already; a closed pipe is no full disk.
        {ENOENT, "No such file or directory"},
        {EPIPE, "Broken pipe"},
        {EEXIST, "File exists"},
    };
    for (const auto& [error, reason] : cases) EXPECT_EQ(posix::failureReasonOf(error), reason) << error;
}

class MissingDrive : public PlatformLayer {};

TEST_F(MissingDrive, TheReasonNamesTheVariableAndWhatIsWrongWithIt) {
    write("a-file");
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, "drive Q: is not there; set TARVEX_DRIVE_Q to its host directory"},
        {"", "drive Q: is not there (TARVEX_DRIVE_Q is empty); set it to the drive's host directory"},
        {"cdrom", "drive Q: is not there (TARVEX_DRIVE_Q=cdrom is no absolute host path); "
                  "set it to one that begins with /"},
        {"/no/such/dir", "drive Q: is not there (TARVEX_DRIVE_Q=/no/such/dir names no directory); "
                         "set it to an existing directory"},
    };
    for (const auto& [setting, reason] : cases) {
        if (setting == nullptr) {
            ::unsetenv("TARVEX_DRIVE_Q");
        } else {
            ::setenv("TARVEX_DRIVE_Q", setting, 1);
        }
        start("c");
        changeDirectory("Q:\\CDROM");
        const IoFailure failure = pendingIoFailure();
        EXPECT_EQ(takeIoResult(), 15);
        EXPECT_EQ(failure.operation, "change directory to");
        EXPECT_EQ(failure.dosPath, "Q:\\CDROM");
        EXPECT_EQ(failure.reason, reason) << (setting ? setting : "unset");
    }
    // A setting that names a file makes the drive a CD image, and this
    // file is none.
    ::setenv("TARVEX_DRIVE_Q", host("a-file").c_str(), 1);
    start("c");
    changeDirectory("Q:\\");
    const IoFailure failure = pendingIoFailure();
    EXPECT_EQ(takeIoResult(), 15);
    EXPECT_EQ(failure.reason, "drive Q: is not there (the CD image " + host("a-file") +
                                  " cannot be read: truncated, or not an ISO 9660 image: its 0 bytes hold no "
                                  "primary volume descriptor); mend the image or the setting");
}

}  // namespace
}  // namespace tarvex
