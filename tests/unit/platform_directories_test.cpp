// One current drive and one current directory per drive; the full form of
// a path and its parts.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/directories.h"
#include "platform/io_result.h"
#include "platform_layer_fixture.h"

namespace tarvex {
namespace {

using testing::PlatformLayer;

// Host names are in mixed case on purpose, so the upper-cased results in the tests prove a
// conversion and not a copy.
class Directories : public PlatformLayer {
protected:
    void SetUp() override {
        // Comes first, since it makes the temporary root that makeDir and mapDrive build on and
        // maps C:.
        PlatformLayer::SetUp();
        makeDir("c/WORK/Sub");
        // mapDrive starts the layer again in C:\, so a test that wants another working directory
        // calls start after this.
        mapDrive('D', "d");
        makeDir("d/CD/Dir");
        mapDrive('E', "e");
        makeDir("e/A/B");
    }
};

TEST_F(Directories, StartAtTheDirectoryTheHostWorkingDirectoryReadsAs) {
    start("c/WORK/Sub");
    // Drive 0 asks for the current drive; letters count from 1, so 3 is C and 4 is D.
    EXPECT_EQ(currentDirectory(0, 255), "C:\\WORK\\SUB");
    EXPECT_EQ(currentDirectory(3, 255), "C:\\WORK\\SUB");
    EXPECT_EQ(currentDirectory(4, 255), "D:\\");
    // The second argument caps the length of the answer: of C:\WORK\SUB the first 7 characters are
    // C:\WORK.
    EXPECT_EQ(currentDirectory(0, 7), "C:\\WORK");
}

TEST_F(Directories, EachDriveKeepsItsOwnCurrentDirectory) {
    start("c/WORK");
    changeDirectory("e:\\a\\b");
    EXPECT_EQ(takeIoResult(), 0);
    EXPECT_EQ(currentDirectory(0, 255), "E:\\A\\B");
    // With no backslash after the colon the path starts at D's own current directory, here still
    // the root, so "cd" leads to D:\CD and makes D the current drive.
    changeDirectory("D:cd");
    EXPECT_EQ(takeIoResult(), 0);
    EXPECT_EQ(currentDirectory(0, 255), "D:\\CD");
    // From D:\CD this goes to D:\CD\DIR, back to D:\CD and to D:\CD\DIR by the full path. One take
    // at the end covers all three changes, because a failure stays pending until it is taken.
    changeDirectory("Dir");
    changeDirectory("..");
    changeDirectory("\\CD\\DIR");
    EXPECT_EQ(takeIoResult(), 0);
    EXPECT_EQ(currentDirectory(0, 255), "D:\\CD\\DIR");

    changeDirectory("E:");  // the drive alone: E's directory as it was
    EXPECT_EQ(takeIoResult(), 0);
    EXPECT_EQ(currentDirectory(0, 255), "E:\\A\\B");
    EXPECT_EQ(currentDirectory(4, 255), "D:\\CD\\DIR");
    changeDirectory("C:");
    EXPECT_EQ(currentDirectory(0, 255), "C:\\WORK");
    // An empty path is no failure and moves nothing.
    changeDirectory("");
    EXPECT_EQ(takeIoResult(), 0);
    EXPECT_EQ(currentDirectory(0, 255), "C:\\WORK");
}

TEST_F(Directories, FailedChangesSetTheResult) {
    write("c/WORK/file");
    start("c/WORK");
    changeDirectory("Q:\\X");  // a drive that is not there
    EXPECT_EQ(takeIoResult(), 15);
    // The fixture does set Z:, but to a directory it never makes; such a drive fails with the same
    // number as Q:, which has no setting at all.
    changeDirectory("Z:");
    EXPECT_EQ(takeIoResult(), 15);
    EXPECT_EQ(currentDirectory(0, 255), "C:\\WORK");

    changeDirectory("MISSING");
    EXPECT_EQ(takeIoResult(), 3);
    // An entry that exists but is a file gives the same 3 as a missing one.
    changeDirectory("file");
    EXPECT_EQ(takeIoResult(), 3);

    changeDirectory("D:\\..");  // ".." at a root; the drive change stays
    EXPECT_EQ(takeIoResult(), 3);
    EXPECT_EQ(currentDirectory(0, 255), "D:\\");
    changeDirectory("..");
    EXPECT_EQ(takeIoResult(), 3);
}

// The way a scan goes: into each subdirectory by its DOS name and back.
TEST_F(Directories, SubdirectoriesEnteredByNameAndLeftAgain) {
    makeDir("c/WORK/Sub/deep");
    makeDir("c/WORK/Sub/gone");
    write("c/WORK/Sub/file");
    start("c/WORK");
    // Each step starts where the one before ended, so their order matters. GONE is entered once
    // while it exists, which makes its failure after the removal below a test against a remembered
    // answer.
    const std::pair<std::string, std::string> steps[] = {
        {".\\SUB", "C:\\WORK\\SUB"}, {"DEEP", "C:\\WORK\\SUB\\DEEP"}, {"..", "C:\\WORK\\SUB"},
        {"deep", "C:\\WORK\\SUB\\DEEP"}, {"..", "C:\\WORK\\SUB"}, {".\\GONE", "C:\\WORK\\SUB\\GONE"},
        {"..", "C:\\WORK\\SUB"},
    };
    for (const auto& [path, reached] : steps) {
        changeDirectory(path);
        EXPECT_EQ(takeIoResult(), 0) << path;
        EXPECT_EQ(currentDirectory(0, 255), reached) << path;
    }
    std::filesystem::remove(host("c/WORK/Sub/gone"));
    struct Failure {
        const char* path;
        std::uint16_t number;
        const char* dosPath;
        std::string hostPath;
    };
    // The host path takes the host's spelling where an entry is found (FILE gives "file") and the
    // spelling of the request where none is (NONE, and GONE once removed, although it was "gone"
    // on the host).
    const Failure failures[] = {
        {".\\FILE", 3, "C:\\WORK\\SUB\\FILE", host("c/WORK/Sub/file")},
        {".\\NONE", 3, "C:\\WORK\\SUB\\NONE", host("c/WORK/Sub/NONE")},
        {".\\GONE", 3, "C:\\WORK\\SUB\\GONE", host("c/WORK/Sub/GONE")},
    };
    for (const Failure& test : failures) {
        changeDirectory(test.path);
        // Read before takeIoResult, which clears the pending failure.
        const IoFailure failure = pendingIoFailure();
        EXPECT_EQ(takeIoResult(), test.number) << test.path;
        EXPECT_EQ(failure.dosPath, test.dosPath) << test.path;
        EXPECT_EQ(failure.hostPath, test.hostPath) << test.path;
        // A failed change must not move, or the next relative case would start from the wrong
        // place.
        EXPECT_EQ(currentDirectory(0, 255), "C:\\WORK\\SUB") << test.path;
    }
}

TEST_F(Directories, ChangeFailureNamesBothPaths) {
    start("c/WORK");
    changeDirectory("missing");
    const IoFailure failure = pendingIoFailure();
    EXPECT_EQ(takeIoResult(), 3);
    EXPECT_EQ(failure.operation, "change directory to");
    EXPECT_EQ(failure.dosPath, "C:\\WORK\\MISSING");
    // The DOS path is upper-cased, but the missing host component keeps the letters of the
    // request.
    EXPECT_EQ(failure.hostPath, host("c/WORK/missing"));
}

TEST_F(Directories, ChangeToMissingDriveNamesThePathAsGiven) {
    start("c/WORK");
    changeDirectory("q:\\x\\Y");
    const IoFailure failure = pendingIoFailure();
    EXPECT_EQ(takeIoResult(), 15);
    EXPECT_EQ(failure.operation, "change directory to");
    // Without a drive there is nothing to resolve against, so the path stays as typed, lower case
    // included, and the host path is empty.
    EXPECT_EQ(failure.dosPath, "q:\\x\\Y");
    EXPECT_EQ(failure.hostPath, "");
}

TEST_F(Directories, EnteringTestLeavesEveryDriveAsItWas) {
    start("c/WORK");
    // Gives D: a current directory other than its root, so that a test of entry which moved D: and
    // did not move it back would show.
    changeDirectory("D:\\CD");
    changeDirectory("C:");
    ASSERT_EQ(takeIoResult(), 0);
    // D:DIR is relative to D:\CD and so means D:\CD\DIR; E:A starts at E's root; ..\.. from
    // C:\WORK climbs above the root and is refused.
    const std::pair<std::string, bool> cases[] = {
        {"D:DIR", true}, {"E:\\A\\B", true}, {"E:A", true}, {"C:", true}, {"D:\\", true},
        {"E:\\NONE", false}, {"Q:", false}, {"..\\..", false},
    };
    for (const auto& [path, enterable] : cases) {
        EXPECT_EQ(canEnterDirectory(path), enterable) << path;
        EXPECT_EQ(currentDirectory(0, 255), "C:\\WORK") << path;
        EXPECT_EQ(currentDirectory(4, 255), "D:\\CD") << path;
        EXPECT_EQ(currentDirectory(5, 255), "E:\\") << path;
        // Unlike a failed changeDirectory, a "no" from canEnterDirectory leaves no result pending.
        EXPECT_EQ(takeIoResult(), 0) << path;
    }
}

// The tests of the entries of one directory ask from that directory, kept
// open: the answers stay those of the host for entries of a directory with
// a name that begins alike, and after the directory is made anew.
TEST_F(Directories, ProbesOfNeighboursAnswerAsTheHost) {
    makeDir("e/A/C");
    makeDir("e/AB/C");
    write("e/A/FILE");
    start("c/WORK");
    // The order moves from A to AB and back to A. E:\AB\B must be missing although E:\A\B exists,
    // which a comparison of the leading text alone would get wrong.
    const std::pair<std::string, DirectoryProbe> cases[] = {
        {"E:\\A\\B", DirectoryProbe::enterable}, {"E:\\A\\FILE", DirectoryProbe::missing},
        {"E:\\A\\NONE", DirectoryProbe::missing}, {"E:\\AB\\B", DirectoryProbe::missing},
        {"E:\\AB\\C", DirectoryProbe::enterable}, {"E:\\A\\C", DirectoryProbe::enterable},
    };
    for (const auto& [path, probe] : cases) {
        EXPECT_EQ(probeDirectory(path), probe) << path;
        // Drops whatever a probe left pending, so that the check for 0 further down speaks only of
        // its own probe.
        takeIoResult();
    }
    // The directory made anew shows through its new entry: from then on its
    // neighbours are asked from the new one.
    std::filesystem::rename(host("e/A"), host("e/OLD"));
    makeDir("e/A/D");
    EXPECT_EQ(probeDirectory("E:\\A\\D"), DirectoryProbe::enterable);
    EXPECT_EQ(takeIoResult(), 0);
    // Both were enterable in the loop above; they now live under E:\OLD, and the new A holds only
    // D.
    for (const char* gone : {"E:\\A\\C", "E:\\A\\B"}) {
        EXPECT_EQ(probeDirectory(gone), DirectoryProbe::missing) << gone;
        takeIoResult();
    }
}

TEST_F(Directories, ExpandPathGivesTheFullUpperCasedForm) {
    start("c/WORK/Sub");
    // Leaves E: at E:\A and then makes C: current again, so the relative cases below start at two
    // different places.
    changeDirectory("E:\\A");
    changeDirectory("C:");
    // From C:\WORK\SUB, ..\x\.\y goes up to C:\WORK and down to X\Y. A ".." at the root is dropped
    // here (d:\..\x gives D:\X), where changeDirectory reports 3. The paths need not exist, and a
    // trailing backslash is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"tarvex", "C:\\WORK\\SUB\\TARVEX"},
        {"..\\x\\.\\y", "C:\\WORK\\X\\Y"},
        {"\\tarvex\\tarvex", "C:\\TARVEX\\TARVEX"},
        {"e:b\\f.txt", "E:\\A\\B\\F.TXT"},
        {"d:\\..\\x", "D:\\X"},
        {"C:\\TARVEX\\", "C:\\TARVEX\\"},
        {"C:\\", "C:\\"},
    };
    for (const auto& [path, expanded] : cases) EXPECT_EQ(expandPath(path), expanded) << path;
}

// No fixture is needed: splitPath works on the text alone.
TEST(SplitPath, DirectoryNameAndExtension) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* extension;
    };
    // The directory runs through the last backslash, or through the colon when there is none. The
    // extension starts at the first dot after that, so NAME.TAR.GZ gives .TAR.GZ and the dot in
    // A.B does not count. Joined again, the three parts give the path back.
    const Case cases[] = {
        {"C:\\TARVEX\\TARVEX.EXE", "C:\\TARVEX\\", "TARVEX", ".EXE"},
        {"C:\\TARVEX", "C:\\", "TARVEX", ""},
        {"C:TARVEX", "C:", "TARVEX", ""},
        {"C:\\A.B\\NAME.TAR.GZ", "C:\\A.B\\", "NAME", ".TAR.GZ"},
        {"NAME", "", "NAME", ""},
        {"C:\\DIR\\", "C:\\DIR\\", "", ""},
    };
    for (const Case& test : cases) {
        const PathParts parts = splitPath(test.path);
        EXPECT_EQ(parts.directory, test.directory) << test.path;
        EXPECT_EQ(parts.name, test.name) << test.path;
        EXPECT_EQ(parts.extension, test.extension) << test.path;
    }
}

}  // namespace
}  // namespace tarvex
