/*
 * Exercises the text-file routines on files in the fixture's directory: tests write or create
 * files, open them by DOS name, and compare the lines, listings or raw bytes that result. Failures
 * are not returned by the calls but fetched afterwards with takeIoResult. A TextFile is opened or
 * created, used and closed, and can then serve for another file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform_layer_fixture.h"
#include "platform/io_result.h"
#include "platform/text_file.h"

namespace tarvex {
namespace {

using TextFiles = testing::PlatformLayer;

// The loop's step runs after readLine, so each pass stores the line just read. Testing for the end
// first makes an empty file give no lines instead of one empty line.
std::vector<std::string> readAllLines(const std::string& name) {
    TextFile file;
    openText(file, name);
    EXPECT_EQ(takeIoResult(), 0);
    std::vector<std::string> lines;
    for (std::string line; !atEndOfText(file); lines.push_back(line)) readLine(file, line);
    closeText(file);
    EXPECT_EQ(takeIoResult(), 0);
    return lines;
}

using Lines = std::vector<std::string>;

TEST_F(TextFiles, SplitsLinesAtCrLfCrOrLfAndEndsAtCharacter26) {
    // Of these 300 characters a line keeps 255; the other 45 are dropped, and the next read starts
    // after the line end.
    const std::string longLine(300, 'x');
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\nlast", {"one", "last"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"one\n\rtwo\r\n", {"one", "", "two"}},  // LF CR is two line ends
        {"one\n\ntwo", {"one", "", "two"}},
        {"one\r\rtwo\r\n", {"one", "", "two"}},
        {"one\r\n\r\n", {"one", ""}},
        {"one\r\n\n\r\n", {"one", "", ""}},
        {longLine + "\nnext\n", {std::string(255, 'x'), "next"}},
        {longLine + "\rnext", {std::string(255, 'x'), "next"}},
        {"one\r\n\x1Anever\r\n", {"one"}},
        {"one\x1Anever\r\n", {"one"}},
        {longLine + "\r\nnext\r\n", {std::string(255, 'x'), "next"}},
        {longLine + "\x1Anever", {std::string(255, 'x')}},
        {std::string(255, 'y') + "\r\nnext", {std::string(255, 'y'), "next"}},
    };
    for (const auto& c : cases) {
        write("c/TEXT.TXT", c.bytes);
        EXPECT_EQ(readAllLines("TEXT.TXT"), c.lines) << c.bytes.substr(0, 40);
    }
}

TEST_F(TextFiles, ReadsLinesAcrossTheBufferBoundary) {
    // The CR of the first line is the last byte of the first buffer, its LF
    // the first of the second.
    std::string bytes = std::string(16383, 'a') + "\r\n";
    Lines expected{std::string(255, 'a')};
    // These lines add 53890 bytes, enough to cross several more 16384-byte buffers, and their
    // numbers make a lost or repeated line show up.
    for (int number = 0; number < 5000; ++number) {
        bytes += "line " + std::to_string(number) + "\r\n";
        expected.push_back("line " + std::to_string(number));
    }
    write("c/BIG.TXT", bytes);
    EXPECT_EQ(readAllLines("BIG.TXT"), expected);
}

TEST_F(TextFiles, OpensByTheDosNameInAnyHostCase) {
    write("c/tarvex.cfg", "LEV 32\r\n");
    // Both names must reach c/tarvex.cfg, through the root of drive C: and through the current
    // directory.
    EXPECT_EQ(readAllLines("C:\\TARVEX.CFG"), Lines{"LEV 32"});
    EXPECT_EQ(readAllLines("Tarvex.Cfg"), Lines{"LEV 32"});
}

TEST_F(TextFiles, RefusesWhatCannotBeReadAsAFile) {
    makeDir("c/dir");
    ASSERT_EQ(::mkfifo(host("c/pipe").c_str(), 0644), 0);  // would block an open that waits
    // The codes tell the causes apart: 2 for a missing file, 3 for a missing directory on the way,
    // 5 for a directory or pipe, 15 for the drive.
    const struct {
        const char* name;
        int failure;
    } cases[] = {{"MISSING.CFG", 2}, {"NODIR\\MISSING.CFG", 3}, {"DIR", 5}, {"PIPE", 5}, {"Q:\\A.CFG", 15}};
    for (const auto& c : cases) {
        TextFile file;
        openText(file, c.name);
        EXPECT_EQ(takeIoResult(), c.failure) << c.name;
        EXPECT_EQ(file.state, TextFileState::closed);
    }
}

TEST_F(TextFiles, CreateReplacesAFileOfTheSameDosNameOrMakesAnUpperCaseOne) {
    write("c/files.001", "old contents\r\n");
    TextFile file;
    createText(file, "FILES.001");
    ASSERT_EQ(takeIoResult(), 0);
    writeText(file, "A.ZIP");
    endLine(file);
    closeText(file);
    ASSERT_EQ(takeIoResult(), 0);
    createText(file, "Files.002");
    ASSERT_EQ(takeIoResult(), 0);
    closeText(file);
    ASSERT_EQ(takeIoResult(), 0);
    // FILES.001 went into the existing files.001, which keeps its lower-case name; Files.002
    // matched nothing and was made in upper case.
    EXPECT_EQ(list("c"), (std::vector<std::string>{"FILES.002", "files.001"}));
    EXPECT_EQ(read("c/files.001"), "A.ZIP\r\n");
    EXPECT_EQ(read("c/FILES.002"), "");
}

TEST_F(TextFiles, ReadingOrClosingAClosedFileFails) {
    TextFile file;
    std::string line;
    readLine(file, line);
    EXPECT_EQ(takeIoResult(), 103);
    closeText(file);
    EXPECT_EQ(takeIoResult(), 103);
}

TEST_F(TextFiles, ForAnOrdinaryUserAnUnreadableFileIsRefusedWith5) {
    write("c/secret.cfg", "x\r\n");
    ::chmod(host("c/secret.cfg").c_str(), 0200);
    // Mode 0200 lets the owner write but not read. Root ignores such bits, so the open is tried in
    // a child, which reports by string: empty means the expected 5.
    const std::string report = testing::runInChild(
        [] {
            TextFile file;
            openText(file, "SECRET.CFG");
            const int failure = takeIoResult();
            return failure == 5 ? std::string() : "open gave " + std::to_string(failure);
        },
        true);
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace tarvex
