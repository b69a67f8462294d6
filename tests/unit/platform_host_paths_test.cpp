// How DOS paths lead to host paths through the DOS names of the host
// entries, and how host paths read as DOS paths.
#include <gtest/gtest.h>

#include "platform/io_result.h"
#include "platform/posix/host_paths.h"
#include "platform_layer_fixture.h"

namespace tarvex {
namespace {

using testing::PlatformLayer;

using posix::hostPathOf;
using posix::Lookup;

TEST(DosName, HostNamesReadInCodePage437UpperCased) {
    const std::pair<std::string, std::string> cases[] = {
        {"files.bbs", "FILES.BBS"},
        {"M\xC3\xBCll", "M\x9A" "LL"},                // ü becomes Ü
        {"caf\xC3\xA9", "CAF\x90"},                   // é becomes É
        {"\xE2\x94\x94x", "\xC0X"},                   // a box character has a form
        {"a\\b", "A_B"},                              // a backslash is no name character
        {"\xFF\xFEz", "__Z"},                         // invalid bytes, one each
        {"\xC3", "_"},                                // a cut sequence
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "__.TXT"},   // no form in code page 437
        {"\xC0\xAF", "__"},                           // an overlong form is invalid
        {"a long name.text", "A LONG NAME.TEXT"},     // long names stay whole
    };
    for (const auto& [hostName, dosName] : cases) {
        EXPECT_EQ(posix::dosNameOf(hostName), dosName) << hostName;
    }
}

TEST(DosName, NewHostNamesAreTheUpperCasedDosNameInUtf8) {
    EXPECT_EQ(posix::hostNameFor("SysFile.Idx"), "SYSFILE.IDX");
    EXPECT_EQ(posix::hostNameFor("m\x81ll.\xC0"), "M\xC3\x9CLL.\xE2\x94\x94");
}

class HostPaths : public PlatformLayer {};

TEST_F(HostPaths, ExactNameWinsElseFirstInByteOrderOfSameDosName) {
    showLongNames();  // a case of the whole host names
    makeDir("c/D");
    for (const char* name : {"fILES.bbs", "files.BBS", "Files.bbs"}) write(std::string("c/D/") + name);
    start("c");
    EXPECT_EQ(hostPathOf("C:\\D\\files.BBS", Lookup::existing).hostPath, host("c/D/files.BBS"));
    EXPECT_EQ(hostPathOf("C:\\D\\FiLeS.bBs", Lookup::existing).hostPath, host("c/D/Files.bbs"));
    EXPECT_EQ(hostPathOf("c:/d/FILES.BBS", Lookup::existing).hostPath, host("c/D/Files.bbs"));
    EXPECT_EQ(hostPathOf("C:\\D\\FiLeS.bBs", Lookup::existing).dosPath, "C:\\D\\FILES.BBS");
}

TEST_F(HostPaths, NonAsciiNamesAreFoundByTheirCodePage437Form) {
    showLongNames();  // a case of the whole host names
    makeDir("c/M\xC3\xBCll/caf\xC3\xA9");
    start("c");
    const posix::HostPath path = hostPathOf("C:\\m\x81ll\\CAF\x90", Lookup::existing);
    EXPECT_EQ(path.failure, 0);
    EXPECT_EQ(path.hostPath, host("c/M\xC3\xBCll/caf\xC3\xA9"));
    EXPECT_EQ(path.dosPath, "C:\\M\x9A" "LL\\CAF\x90");
}

TEST_F(HostPaths, RelativePathsStartAtTheDrivesCurrentDirectory) {
    makeDir("c/WORK/sub");
    makeDir("c/BBS");
    mapDrive('D', "d");
    makeDir("d/Cd");
    start("c/WORK");
    EXPECT_EQ(hostPathOf("sub", Lookup::existing).hostPath, host("c/WORK/sub"));
    EXPECT_EQ(hostPathOf(".\\SUB\\..\\..\\bbs", Lookup::existing).hostPath, host("c/BBS"));
    EXPECT_EQ(hostPathOf("\\bbs", Lookup::existing).hostPath, host("c/BBS"));
    EXPECT_EQ(hostPathOf("d:cd", Lookup::existing).hostPath, host("d/Cd"));
    EXPECT_EQ(hostPathOf("D:", Lookup::existing).hostPath, host("d"));
    EXPECT_EQ(posix::currentHostDirectory(), host("c/WORK"));
}

TEST_F(HostPaths, ForCreateNamesAMissingLastComponentInUpperCase) {
    makeDir("c/BBS");
    write("c/BBS/SysFile.Dat");
    start("c");
    EXPECT_EQ(hostPathOf("C:\\BBS\\SYSFILE.DAT", Lookup::forCreate).hostPath, host("c/BBS/SysFile.Dat"));
    const posix::HostPath created = hostPathOf("C:\\BBS\\SysFile.\x81x", Lookup::forCreate);
    EXPECT_EQ(created.failure, 0);
    EXPECT_EQ(created.hostPath, host("c/BBS/SYSFILE.\xC3\x9CX"));
    EXPECT_EQ(created.dosPath, "C:\\BBS\\SYSFILE.\x9AX");
}

TEST_F(HostPaths, FailuresNameTheWholePath) {
    makeDir("c/BBS");
    write("c/BBS/file");
    start("c");
    struct Case {
        const char* path;
        Lookup lookup;
        std::uint16_t failure;
        std::string hostPath;
    };
    const Case cases[] = {
        {"C:\\BBS\\MISSING", Lookup::existing, 2, host("c/BBS/MISSING")},
        {"C:\\BBS\\NODIR\\x", Lookup::forCreate, 3, host("c/BBS/NODIR/x")},
        {"C:\\BBS\\FILE\\x", Lookup::existing, 3, host("c/BBS/file/x")},
        {"C:\\..", Lookup::existing, 3, host("c")},
        {"Q:\\BBS", Lookup::existing, 15, ""},
        {"Z:\\", Lookup::existing, 15, ""},
        {"", Lookup::existing, 3, ""},
    };
    for (const Case& test : cases) {
        const posix::HostPath path = hostPathOf(test.path, test.lookup);
        EXPECT_EQ(path.failure, test.failure) << test.path;
        EXPECT_EQ(path.hostPath, test.hostPath) << test.path;
        EXPECT_FALSE(path.reason.empty()) << test.path;
    }
    EXPECT_EQ(hostPathOf("c:\\bbs\\nodir\\x", Lookup::existing).dosPath, "C:\\BBS\\NODIR\\X");
}

// Each path after the first adds a name to the text of the one before,
// as the download directories of a database do, in and out of the
// listing's order: each leads where a walk from the root leads.
TEST_F(HostPaths, NamesAddedToTheLastPathsTextLeadWhereAWalkLeads) {
    for (const char* name : {"c/M/D1", "c/M/d2", "c/M/D3", "c/M/a", "c/N/D1"}) makeDir(name);
    write("c/M/FILE");
    start("c");
    struct Case {
        const char* path;
        Lookup lookup;
        std::uint16_t failure;
        std::string dosPath;
        std::string hostPath;
    };
    const Case cases[] = {
        {"C:\\M\\D1", Lookup::existing, 0, "C:\\M\\D1", host("c/M/D1")},
        {"C:\\M\\D3", Lookup::existing, 0, "C:\\M\\D3", host("c/M/D3")},
        {"C:\\M\\d2", Lookup::existing, 0, "C:\\M\\D2", host("c/M/d2")},
        {"C:\\M\\A", Lookup::toEnter, 0, "C:\\M\\A", host("c/M/a")},
        {"C:\\M\\GONE", Lookup::existing, 2, "C:\\M\\GONE", host("c/M/GONE")},
        {"C:\\M\\New", Lookup::forCreate, 0, "C:\\M\\NEW", host("c/M/NEW")},
        {"C:\\M\\FILE\\X", Lookup::existing, 3, "C:\\M\\FILE\\X", host("c/M/FILE/X")},
        {"C:\\M\\FILE\\Y", Lookup::existing, 3, "C:\\M\\FILE\\Y", host("c/M/FILE/Y")},
        {"C:\\N\\D1", Lookup::existing, 0, "C:\\N\\D1", host("c/N/D1")},
        {"C:\\M\\..\\N\\D1", Lookup::existing, 0, "C:\\N\\D1", host("c/N/D1")},
        {"C:\\M\\..\\N\\..", Lookup::existing, 0, "C:\\", host("c")},
        {"C:\\M\\..\\N\\.", Lookup::existing, 0, "C:\\N", host("c/N")},
        {"c:/m/D1", Lookup::existing, 0, "C:\\M\\D1", host("c/M/D1")},
        {"c:/m/D3", Lookup::existing, 0, "C:\\M\\D3", host("c/M/D3")},
        {"Q:\\M\\D3", Lookup::existing, 15, "Q:\\M\\D3", ""},
    };
    for (const Case& test : cases) {
        const posix::HostPath path = hostPathOf(test.path, test.lookup);
        EXPECT_EQ(path.failure, test.failure) << test.path;
        EXPECT_EQ(path.dosPath, test.dosPath) << test.path;
        EXPECT_EQ(path.hostPath, test.hostPath) << test.path;
    }
    // A sibling made since the listing was read is found all the same.
    hostPathOf("C:\\M\\D1", Lookup::existing);
    makeDir("c/M/D0");
    EXPECT_EQ(hostPathOf("C:\\M\\D0", Lookup::existing).hostPath, host("c/M/D0"));
}

TEST_F(HostPaths, LookupFailureIsLeftPendingWithItsDetails) {
    start("c");
    posix::setIoResultFromLookup(hostPathOf("C:\\NONE\\X", Lookup::existing), "open");
    const IoFailure failure = pendingIoFailure();
    EXPECT_EQ(takeIoResult(), 3);
    EXPECT_EQ(failure.operation, "open");
    EXPECT_EQ(failure.dosPath, "C:\\NONE\\X");
    EXPECT_EQ(failure.hostPath, host("c/NONE/X"));
    EXPECT_EQ(failure.reason, "No such file or directory");
    EXPECT_EQ(takeIoResult(), 0);
}

TEST_F(HostPaths, HostPathsReadAsTheDriveOfTheLongestLeadingPart) {
    mapDrive('E', "c/cd");
    mapDrive('D', "c/cd");
    mapDrive('F', "c/cdrom");
    start("c");
    const std::pair<std::string, std::string> cases[] = {
        {host("c/Work/Sub"), "C:\\Work\\Sub"},     // the case is kept
        {host("c/cd/x"), "D:\\x"},                  // D and E tie: the lower letter
        {host("c/cd"), "D:\\"},
        {host("c/cdrom/x"), "F:\\x"},               // whole components only
        {host("c/cdx/y"), "C:\\cdx\\y"},
        {host("c/a/../cd/./x/"), "D:\\x\\"},        // "." and ".." as written; the trailing slash kept
        {host("c/M\xC3\xBCll"), "C:\\M\x81ll"},     // code page 437, case kept
        {"/elsewhere", ""},                         // no drive covers it
        {"relative/path", ""},
    };
    for (const auto& [hostPath, dosPath] : cases) EXPECT_EQ(posix::dosFormOf(hostPath), dosPath) << hostPath;
}

TEST(FailureNumber, ErrnoValuesMapToTheDosNumbers) {
    const std::pair<int, std::uint16_t> cases[] = {
        {ENOENT, 2},   {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4}, {EACCES, 5},  {EPERM, 5},
        {EISDIR, 5},   {ENOSPC, 101}, {EFBIG, 101},     {EDQUOT, 101}, {EROFS, 150}, {EIO, 162},
    };
    for (const auto& [error, number] : cases) EXPECT_EQ(posix::failureNumberOf(error), number) << error;
}

}  // namespace
}  // namespace tarvex
