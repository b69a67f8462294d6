// The data file of a CUE sheet: the FILE of its first track, which must be
// a data track of a BINARY file.
#include <gtest/gtest.h>

#include <string>

#include "platform/posix/cue_sheet.h"

namespace tarvex {
namespace {

// The sheets vary in form: quoted and bare names, either line ending, keywords in lower case, a
// byte order mark in front, no newline at the end. The last FILE before the first TRACK counts, so
// two.bin wins over one.bin, and an AUDIO track after the data track does no harm.
TEST(CueSheet, NamesTheFileOfItsFirstDataTrack) {
    const struct {
        const char* sheet;
        const char* fileName;
        unsigned sectorSize;
    } cases[] = {
        {"FILE \"SHARE 3.BIN\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n", "SHARE 3.BIN", 2352},
        {"REM made by hand\r\nfile share.bin binary\r\ntrack 1 mode2/2336\r\n", "share.bin", 2336},
        {"\xEF\xBB\xBF" "FILE share.iso BINARY\n\tTRACK 01 MODE1/2048\n", "share.iso", 2048},
        {"FILE \"../data/a.bin\" BINARY\nTRACK 01 MODE2/2352\nTRACK 02 AUDIO\n", "../data/a.bin", 2352},
        {"FILE one.bin BINARY\nFILE two.bin BINARY\nTRACK 01 MODE1/2048", "two.bin", 2048},
    };
    for (const auto& [sheet, fileName, sectorSize] : cases) {
        const posix::CueDataTrack track = posix::firstDataTrackOf(sheet);
        // An empty failure text is the sign of success; the other fields are compared with the
        // case besides.
        EXPECT_EQ(track.failure, "") << sheet;
        EXPECT_EQ(track.fileName, fileName) << sheet;
        EXPECT_EQ(track.sectorSize, sectorSize) << sheet;
    }
}

// The first track decides: AUDIO is refused even though a data track follows. An empty quoted name
// counts as no file at all, and with its quote left open a FILE line has no type.
TEST(CueSheet, RefusesSheetsWithoutADataTrackFirst) {
    const struct {
        const char* sheet;
        const char* words;
    } cases[] = {
        {"", "names no track"},
        {"REM nothing\n", "names no track"},
        {"TRACK 01 MODE1/2352\nFILE a.bin BINARY\n", "no file before its first track"},
        {"FILE a.bin BINARY\nTRACK 01 AUDIO\nTRACK 02 MODE1/2352\n", "first track is AUDIO, not a data track"},
        {"FILE a.bin BINARY\nTRACK 01 MODE1/2340\n", "not a data track"},
        {"FILE a.bin BINARY\nTRACK 01\n", "not a data track"},
        {"FILE a.wav WAVE\nTRACK 01 MODE1/2352\n", "of type WAVE, not BINARY"},
        {"FILE \"unclosed BINARY\nTRACK 01 MODE1/2352\n", "gives no type for its data file"},
        {"FILE \"\" BINARY\nTRACK 01 MODE1/2352\n", "no file before its first track"},
    };
    for (const auto& [sheet, words] : cases) {
        const posix::CueDataTrack track = posix::firstDataTrackOf(sheet);
        EXPECT_NE(track.failure.find(words), std::string::npos) << sheet << "\ngives: " << track.failure;
        // The name stays empty on a refusal, even where the FILE line itself was in order, as with
        // a.bin before an AUDIO track.
        EXPECT_EQ(track.fileName, "") << sheet;
    }
}

}  // namespace
}  // namespace tarvex
