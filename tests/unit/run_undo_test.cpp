/*
 * Checks that a run which ends badly takes back its recorded renames and created files, and that a
 * run which ends well keeps them. The fixture plays a back-up: the two database files are renamed
 * away and new ones are created under the old names. Each scenario runs in a child process, as the
 * recorded steps and the redirected standard error belong to a process. The parent then compares
 * the directory, the file contents and the message with what it expects.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform_layer_fixture.h"
#include "platform/file_names.h"
#include "platform/host/run_end_steps.h"
#include "platform/io_result.h"
#include "platform/record_file.h"
#include "platform/run_end.h"
#include "platform/run_undo.h"
#include "platform/text_file.h"

namespace tarvex {
namespace {

using Names = std::vector<std::string>;

class RunUndo : public testing::PlatformLayer {
protected:
    // The mixed spelling on disk matters: the steps use upper-case DOS names, and an undo has to
    // bring back SysFile.Dat and sysfile.idx as they were spelled.
    void SetUp() override {
        PlatformLayer::SetUp();
        makeDir("c/bbs");
        write("c/bbs/SysFile.Dat", "areas");
        write("c/bbs/sysfile.idx", "index");
    }

    // The steps of the back-up, in a child whose standard error goes to
    // c/stderr; `end` then ends the run. Returns what went wrong.
    std::string backUpThen(const std::function<void()>& end) {
        return testing::runInChild([this, end] {
            // Opening with O_TRUNC empties the file, so a test that runs the back-up twice sees
            // only the message of the second run.
            const int errors = ::open(host("c/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (errors < 0 || ::dup2(errors, 2) < 0) return std::string("no standard error");
            setRestoredMessage(" * restored");
            // The renames come first because they free the names that the two creates below then
            // take. An undo has to go backwards, removing the new files before the old ones can
            // return.
            renameFile("BBS\\SYSFILE.IDX", "BBS\\SYSFILE._ID", OnAbnormalEnd::undo);
            renameFile("BBS\\SYSFILE.DAT", "BBS\\SYSFILE._DA", OnAbnormalEnd::undo);
            RecordFile index;
            RecordFile areas;
            createRecords(index, "BBS\\SYSFILE.IDX", 1, OnAbnormalEnd::undo);
            createRecords(areas, "BBS\\SYSFILE.DAT", 1, OnAbnormalEnd::undo);
            writeBlock(areas, reinterpret_cast<const std::uint8_t*>("new"), 3);
            if (takeIoResult() != 0) return std::string("a step failed");
            // The two new files are still open here, so the ending is tried in the middle of the
            // work.
            end();
            return std::string();
        });
    }

    void expectDatabaseAsBefore() {
        EXPECT_EQ(list("c/bbs"), (Names{"SysFile.Dat", "sysfile.idx"}));
        EXPECT_EQ(read("c/bbs/SysFile.Dat"), "areas");
        EXPECT_EQ(read("c/bbs/sysfile.idx"), "index");
    }
};

TEST_F(RunUndo, PutsTheDatabaseBackAndSaysSoInOneLine) {
    // The empty report shows that the child got to its end, so undoing the steps does not itself
    // end the process.
    EXPECT_EQ(backUpThen([] { host::undoRecordedSteps(); }), "");
    expectDatabaseAsBefore();
    EXPECT_EQ(read("c/stderr"), " * restored\r\n");
}

TEST_F(RunUndo, ActsOnlyOnce) {
    EXPECT_EQ(backUpThen([this] {
                  host::undoRecordedSteps();
                  // This puts a file back under a name that the first undo emptied. A second undo
                  // that still had the rename on record would move it or complain about it.
                  write("c/bbs/SYSFILE._DA", "again");
                  host::undoRecordedSteps();
              }),
              "");
    EXPECT_EQ(read("c/stderr"), " * restored\r\n");
    EXPECT_EQ(read("c/bbs/SYSFILE._DA"), "again");
}

TEST_F(RunUndo, PassesOverACreatedFileThatIsAlreadyGone) {
    EXPECT_EQ(backUpThen([this] {
                  ::unlink(host("c/bbs/SYSFILE.DAT").c_str());
                  // The created file is missing, but the undo must still go on to the renames.
                  host::undoRecordedSteps();
              }),
              "");
    expectDatabaseAsBefore();
    EXPECT_EQ(read("c/stderr"), " * restored\r\n");
}

// A rename that cannot be taken back ends the undo there: the steps before
// it stand, and the note in force when it was made says where things are.
TEST_F(RunUndo, AStepThatCannotBeTakenBackEndsTheUndoWithItsNote) {
    EXPECT_EQ(testing::runInChild([this] {
                  const int errors = ::open(host("c/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                  if (errors < 0 || ::dup2(errors, 2) < 0) return std::string("no standard error");
                  setRestoredMessage(" * restored");
                  setUndoFailureNote(" * the index is moved");
                  renameFile("BBS\\SYSFILE.IDX", "BBS\\SYSFILE._ID", OnAbnormalEnd::undo);
                  setUndoFailureNote(" * both are moved");
                  renameFile("BBS\\SYSFILE.DAT", "BBS\\SYSFILE._DA", OnAbnormalEnd::undo);
                  // The rename of SYSFILE.DAT was the last step and is taken back first. Its old
                  // name is occupied again, so the undo stops at once, with the second note.
                  write("c/bbs/SysFile.Dat", "in the way");
                  host::undoRecordedSteps();
                  return std::string();
              }),
              "");
    EXPECT_EQ(read("c/stderr"), " * both are moved (could not rename " + host("c/bbs/SYSFILE._DA") + " back to " +
                                    host("c/bbs/SysFile.Dat") + ": File exists)\r\n");
    // SYSFILE._ID keeps its new name although nothing blocks its way back, and the file in the way
    // is not overwritten.
    EXPECT_EQ(list("c/bbs"), (Names{"SYSFILE._DA", "SYSFILE._ID", "SysFile.Dat"}));
}

TEST_F(RunUndo, HaltWithAnErrorCodeUndoesAndANormalEndKeeps) {
    // haltRun does not return, so the child never delivers its report, and the text about an
    // abnormal end is the expected result.
    EXPECT_EQ(backUpThen([] { haltRun(7); }), " (the child ended abnormally)");
    expectDatabaseAsBefore();
    // This second back-up needs the original files, which the undo above has just put back. After
    // commitRun the undo finds nothing to do, so the new files and the renamed old ones stand side
    // by side.
    EXPECT_EQ(backUpThen([] {
                  commitRun();
                  host::undoRecordedSteps();
              }),
              "");
    EXPECT_EQ(list("c/bbs"), (Names{"SYSFILE.DAT", "SYSFILE.IDX", "SYSFILE._DA", "SYSFILE._ID"}));
    EXPECT_EQ(read("c/stderr"), "");
}

// A run whose last output cannot be written is not complete: the steps
// stay for the failure stop that follows.
TEST_F(RunUndo, ANormalEndWhoseOutputCannotBeWrittenKeepsTheSteps) {
    EXPECT_EQ(backUpThen([] {
                  const int full = ::open("/dev/full", O_WRONLY);
                  if (full < 0 || ::dup2(full, 1) < 0) return;
                  // The text waits in the buffer, so it is commitRun that meets the full device
                  // and leaves 101 pending. If the steps had been dropped by then, the undo would
                  // change nothing.
                  writeText(console(), "the totals line");
                  commitRun();
                  if (takeIoResult() == 101) host::undoRecordedSteps();
              }),
              "");
    expectDatabaseAsBefore();
    EXPECT_EQ(read("c/stderr"), " * restored\r\n");
}

TEST_F(RunUndo, WithoutRecordedStepsSaysNothing) {
    const std::string report = testing::runInChild([this] {
        const int errors = ::open(host("c/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (errors < 0 || ::dup2(errors, 2) < 0) return std::string("no standard error");
        setRestoredMessage(" * restored");
        // Without OnAbnormalEnd::undo the rename is not recorded, so it stays, and the message set
        // above is not written.
        renameFile("BBS\\SYSFILE.DAT", "BBS\\SYSFILE._DA");  // kept
        host::undoRecordedSteps();
        return std::string();
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(read("c/stderr"), "");
    EXPECT_EQ(list("c/bbs"), (Names{"SYSFILE._DA", "sysfile.idx"}));
}

}  // namespace
}  // namespace tarvex
