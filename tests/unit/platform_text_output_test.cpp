// Writing texts, numbers and line ends to a text file and to the console,
// with the UTF-8 rule of the console.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/io_result.h"
#include "platform/text_file.h"
#include "platform_layer_fixture.h"

namespace tarvex {
namespace {

using testing::PlatformLayer;

// A text file open for writing into a pipe, and what arrived there.
class PipeFile {
public:
    // The file is put together by hand around the write end of the pipe, so the tests need no file
    // on disk. The one flag sets both isConsole and consoleInUtf8.
    explicit PipeFile(bool asConsoleInUtf8 = false) {
        EXPECT_EQ(::pipe(ends_), 0);
        file.state = TextFileState::writing;
        file.handle = ends_[1];
        file.isConsole = asConsoleInUtf8;
        file.consoleInUtf8 = asConsoleInUtf8;
    }
    // After arrived() the write end is -1, so the second close fails harmlessly instead of hitting
    // a descriptor number that was given out again.
    ~PipeFile() {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    // Call it once and last. The write end must be closed before reading, since read returns 0
    // only when no writer is left and would otherwise wait forever. Nothing is read until the text
    // is flushed, so the text has to fit into the pipe.
    std::string arrived() {
        flushText(file);
        ::close(ends_[1]);
        ends_[1] = -1;
        std::string bytes;
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(ends_[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, count);
        return bytes;
    }
    TextFile file;

private:
    int ends_[2] = {-1, -1};
};

TEST(TextOutput, TextsAndNumbersArePaddedOnTheLeft) {
    PipeFile out;
    // The width is a minimum: 12345 in width 4 keeps its five digits, 7 becomes three blanks and a
    // 7, and a width of zero or below pads nothing.
    writeNumber(out.file, 12345, 4);
    writeNumber(out.file, 7, 4);
    writeNumber(out.file, -5, 4);
    writeNumber(out.file, 0);
    writeText(out.file, "ab", 5);
    writeText(out.file, "abcdef", 5);
    writeText(out.file, "x", 0);
    writeText(out.file, "y", -3);
    writeChar(out.file, ')');
    endLine(out.file);
    EXPECT_EQ(takeIoResult(), 0);
    EXPECT_EQ(out.arrived(), "12345   7  -50   ababcdefxy)\r\n");
}

TEST(TextOutput, OnlyAUtf8ConsoleConvertsTheUpperHalf) {
    // In the console case C0 and C4 become line-drawing characters of three bytes, 81 becomes a
    // two-byte u umlaut and FF a no-break space. 7F is below the upper half and stays one byte.
    const std::string bytes = "\xC0\xC4 M\x81ll \xFF|\x7F";
    PipeFile utf8Console(true);
    writeText(utf8Console.file, bytes);
    EXPECT_EQ(utf8Console.arrived(), "\xE2\x94\x94\xE2\x94\x80 M\xC3\xBCll \xC2\xA0|\x7F");
    PipeFile plainFile;
    writeText(plainFile.file, bytes);
    EXPECT_EQ(plainFile.arrived(), bytes);
}

TEST(TextOutput, ALargeFileGoesOutWhole) {
    PipeFile out;
    std::string expected;
    for (int line = 0; line < 200; ++line) {
        writeNumber(out.file, line, 6);
        endLine(out.file);
        expected += std::string(6 - std::to_string(line).size(), ' ') + std::to_string(line) + "\r\n";
    }
    EXPECT_EQ(out.arrived(), expected);
}

TEST(TextOutput, AFailedWriteLeaves101Pending) {
    // /dev/full can be opened for writing, but a write to it fails with "no space left", so the
    // failure shows up at the flush and not at the open.
    TextFile full{.name = "C:\\LIST\\FILES.BBS", .hostPath = "/dev/full", .state = TextFileState::writing};
    full.handle = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full.handle, 0);
    writeText(full, "lost");
    endLine(full);
    EXPECT_EQ(takeIoResult(), 0);  // still in the buffer
    flushText(full);
    // The details are copied while the failure is still pending, before the next line takes its
    // code.
    const IoFailure failure = pendingIoFailure();
    EXPECT_EQ(takeIoResult(), 101);
    EXPECT_EQ(failure.operation, "write to");
    EXPECT_EQ(failure.dosPath, "C:\\LIST\\FILES.BBS");
    EXPECT_EQ(failure.hostPath, "/dev/full");
    EXPECT_EQ(failure.reason, "No space left on device; free some space on that disk");
    ::close(static_cast<int>(full.handle));
}

TEST(TextOutput, WritingToAFileNotOpenForWriting) {
    TextFile closed;
    writeText(closed, "x");
    EXPECT_EQ(takeIoResult(), 103);
    TextFile reading{.state = TextFileState::reading};
    writeChar(reading, 'x');
    EXPECT_EQ(takeIoResult(), 105);
}

class ConsoleLocale : public PlatformLayer {
protected:
    // The variables belong to the whole process, so they are removed here, or the last row would
    // reach the tests that follow.
    void TearDown() override {
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) ::unsetenv(name);
        PlatformLayer::TearDown();
    }
};

TEST_F(ConsoleLocale, TheFirstSetOfLcAllLcCtypeLangDecides) {
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        bool utf8;
    };
    // A null pointer means unset. An empty LC_ALL counts as unset too, so de_DE.UTF-8 in LC_CTYPE
    // decides that row, while LC_ALL=C wins over two UTF-8 values below it.
    const Case cases[] = {
        {"C.UTF-8", nullptr, nullptr, true},   {"en_US.utf8", "C", "C", true},
        {"C", "C.UTF-8", "C.UTF-8", false},    {"", "de_DE.UTF-8", "C", true},
        {nullptr, "POSIX", "en_US.UTF-8", false}, {nullptr, nullptr, "en_US.UTF-8", true},
        {nullptr, nullptr, nullptr, false},     {"de_DE@euro", nullptr, nullptr, false},
    };
    for (const Case& test : cases) {
        const std::pair<const char*, const char*> settings[] = {
            {"LC_ALL", test.lcAll}, {"LC_CTYPE", test.lcCtype}, {"LANG", test.lang}};
        for (const auto& [name, value] : settings) {
            if (value == nullptr) {
                ::unsetenv(name);
            } else {
                ::setenv(name, value, 1);
            }
        }
        // The layer is started again for each row, after its variables are in place, so the flag
        // is checked against this row's settings.
        start("c");
        EXPECT_EQ(console().consoleInUtf8, test.utf8) << (test.lcAll ? test.lcAll : "-") << " "
                                                       << (test.lcCtype ? test.lcCtype : "-") << " "
                                                       << (test.lang ? test.lang : "-");
        EXPECT_TRUE(console().isConsole);
        EXPECT_EQ(console().handle, 1);
    }
}

}  // namespace
}  // namespace tarvex
