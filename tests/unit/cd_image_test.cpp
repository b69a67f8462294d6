// CD images read as DOSBox shows them: the names of the primary volume
// descriptor in the order of the directory records, nested directories,
// the bytes of files, the label, and the same view of an image in every
// form that DOSBox mounts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cd_image_walk.h"
#include "cd_image_workshop.h"
#include "platform/posix/cd_image.h"
#include "platform/posix/cd_names.h"

namespace tarvex {
namespace {

using posix::CdImage;
using Lines = std::vector<std::string>;

// Bytes that differ from one place to the next, NUL and bytes from 128 up among them.
std::string patterned(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t index = 0; index < size; ++index) bytes[index] = static_cast<char>((index * 7 + seed) % 251);
    return bytes;
}

std::unique_ptr<CdImage> opened(const std::string& path) {
    posix::CdImageOpened result = CdImage::open(path);
    EXPECT_EQ(result.failure, "") << path;
    return std::move(result.image);
}

Lines namesIn(CdImage& image, std::string_view path) {
    const posix::CdListing listing = image.list(path);
    EXPECT_EQ(listing.failure, "") << path;
    Lines names;
    for (const posix::CdEntry& entry : listing.entries) names.push_back(entry.dosName + (entry.isDirectory ? "\\" : ""));
    return names;
}

class CdImages : public testing::CdImageWorkshop {
protected:
    // Files of 0, 1, 2048, 2049 and 5000 bytes, two levels of directories
    // and a name longer than 8.3.
    void writeSampleTree() const {
        write("sample/readme.txt", "hello, cd\r\n");
        write("sample/empty", "");
        write("sample/exact.bin", patterned(2048, 1));
        write("sample/big.bin", patterned(5000, 2));
        write("sample/Sub/two.dat", patterned(2049, 3));
        write("sample/Sub/deeper/verylongfilename.text", "x");
    }

    static Lines sampleWalk() {
        using testing::digestOf;
        return {"\\BIG.BIN 5000 " + digestOf(patterned(5000, 2)),
                "\\EMPTY 0 " + digestOf(""),
                "\\EXACT.BIN 2048 " + digestOf(patterned(2048, 1)),
                "\\README.TXT 11 " + digestOf("hello, cd\r\n"),
                "\\SUB\\",
                "\\SUB\\DEEPER\\",
                "\\SUB\\DEEPER\\VERYLONG.TEX 1 " + digestOf("x"),
                "\\SUB\\TWO.DAT 2049 " + digestOf(patterned(2049, 3))};
    }
};

// What the mastering program made of the names is what DOSBox shows: the
// version and a trailing dot gone, upper-cased, in the order of the
// records. Mastering sorts them by the names it wrote, so that SUB comes
// before EMPTY where the image holds "Sub" and "empty"; and xorriso sorts
// the whole names where genisoimage sorts by name, then extension.
TEST_F(CdImages, ShowsTheRecordedNamesInRecordOrder) {
    for (const char* name : {"B.TXT", "A_LONG", "A.TXT", "A-B", "verylongfilename.text", "empty", "Sub/x"}) {
        write(std::string("names/") + name, "x");
    }
    const Lines untranslatedByXorriso = {"A-B", "A.TXT", "A_LONG", "B.TXT", "SUB\\", "EMPTY", "VERYLONGFILENAME.TEXT"};
    const Lines untranslatedByGenisoimage = {"A.TXT", "A-B", "A_LONG", "B.TXT", "SUB\\", "EMPTY",
                                             "VERYLONGFILENAME.TEXT"};
    const struct {
        const char* options;
        Lines root;
    } cases[] = {
        {"", {"A.TXT", "A_B", "A_LONG", "B.TXT", "EMPTY", "SUB\\", "VERYLONG.TEX"}},
        {"-iso-level 2", {"A.TXT", "A_B", "A_LONG", "B.TXT", "EMPTY", "SUB\\", "VERYLONGFILENAME.TEXT"}},
        {"-untranslated-filenames", masteredByXorriso() ? untranslatedByXorriso : untranslatedByGenisoimage},
        {"-allow-lowercase -omit-period", {"A.TXT", "A_B", "A_LONG", "B.TXT", "SUB\\", "EMPTY", "VERYLONG.TEX"}},
    };
    for (const auto& [options, root] : cases) {
        const auto image = opened(master("names", "names.iso", options));
        ASSERT_TRUE(image) << options;
        EXPECT_EQ(namesIn(*image, ""), root) << options;
        EXPECT_EQ(namesIn(*image, "SUB"), Lines{"X"}) << options;
    }
}

// Every file's bytes come whole, whatever the size of the pieces read:
// pieces that cross sector ends, a sector each, a piece larger than any file.
TEST_F(CdImages, ReadsNestedDirectoriesAndTheBytesOfEveryFile) {
    writeSampleTree();
    const auto image = opened(master("sample", "sample.iso", ""));
    ASSERT_TRUE(image);
    for (const std::size_t piece : {1U, 700U, 2048U, 65536U}) {
        const testing::CdWalk walk = testing::walkOf(*image, piece);
        EXPECT_EQ(walk.failure, "") << piece;
        EXPECT_EQ(walk.lines, sampleWalk()) << "pieces of " << piece;
    }
}

TEST_F(CdImages, FindsEntriesByTheirDosPathsCaseBlind) {
    writeSampleTree();
    const auto image = opened(master("sample", "sample.iso", ""));
    ASSERT_TRUE(image);
    const struct {
        const char* path;
        const char* name;  // nullptr: the path leads nowhere
        bool isDirectory;
        std::uint32_t size;
    } cases[] = {
        {"", "", true, 2048},
        {"\\", "", true, 2048},
        {"sub\\Deeper\\verylong.tex", "VERYLONG.TEX", false, 1},
        {"/SUB/TWO.DAT", "TWO.DAT", false, 2049},
        {"\\SUB\\\\DEEPER\\", "DEEPER", true, 2048},
        {"EMPTY", "EMPTY", false, 0},
        {"EMPTY.", "EMPTY", false, 0},
        {"README.TXT;1", "README.TXT", false, 11},
        {"NOTHERE", nullptr, false, 0},
        {"README.TXT\\X", nullptr, false, 0},
        {"SUB\\NOTHERE\\X", nullptr, false, 0},
        {"VERYLONGFILENAME.TEXT", nullptr, false, 0},
    };
    for (const auto& [path, name, isDirectory, size] : cases) {
        const posix::CdEntryFound found = image->entryAt(path);
        EXPECT_EQ(found.failure, "") << path;
        ASSERT_EQ(found.entry.has_value(), name != nullptr) << path;
        if (!found.entry) continue;
        EXPECT_EQ(found.entry->dosName, name) << path;
        EXPECT_EQ(found.entry->isDirectory, isDirectory) << path;
        EXPECT_EQ(found.entry->size, size) << path;
    }
    EXPECT_TRUE(image->list("README.TXT").missing);
    EXPECT_TRUE(image->list("SUB\\NOTHERE").missing);
    const posix::CdEntry file = *image->entryAt("README.TXT").entry;
    std::string buffer(16, '\0');
    for (const std::uint64_t offset : {11U, 12U, 1U << 31U}) {
        const posix::CdBytesRead got = image->read(file, offset, buffer);
        EXPECT_EQ(got.count, 0U) << offset;
        EXPECT_EQ(got.failure, "") << offset;
    }
    EXPECT_NE(image->read(image->root(), 0, buffer).failure, "");
}

// A lookup finds what it finds in an image opened afresh, whatever was
// looked up before it: deeper, beside, above, through a file, nowhere.
TEST_F(CdImages, ALookupFindsTheSameWhateverCameBeforeIt) {
    writeSampleTree();
    const std::string iso = master("sample", "sample.iso", "");
    const char* const paths[] = {"",           "SUB\\DEEPER\\VERYLONG.TEX", "SUB",          "sub\\deeper",
                                 "SUB\\TWO.DAT", "README.TXT",                "SUB\\NOTHERE", "SUB\\TWO.DAT\\X",
                                 "DEEPER"};
    const auto found = [](CdImage& image, const char* path) {
        const posix::CdEntryFound entry = image.entryAt(path);
        std::string text = entry.failure + (entry.entry ? entry.entry->dosName : "-") + " at";
        for (const std::uint32_t sector : image.sectorsOnPath(path)) text += " " + std::to_string(sector);
        return text;
    };
    for (const char* before : paths) {
        for (const char* path : paths) {
            const auto fresh = opened(iso);
            const auto walked = opened(iso);
            ASSERT_TRUE(fresh && walked);
            walked->entryAt(before);
            EXPECT_EQ(found(*walked, path), found(*fresh, path)) << before << " then " << path;
        }
    }
    const auto image = opened(iso);
    ASSERT_TRUE(image);
    const std::uint32_t sub = image->entryAt("SUB").entry->firstSector;
    const std::uint32_t deeper = image->entryAt("SUB\\DEEPER").entry->firstSector;
    const std::uint32_t root = image->root().firstSector;
    EXPECT_EQ(image->sectorsOnPath("SUB\\DEEPER"), (std::vector<std::uint32_t>{root, sub, deeper}));
    EXPECT_EQ(image->sectorsOnPath("SUB\\NOTHERE\\X"), (std::vector<std::uint32_t>{root, sub}));
}

// Names that DOSBox shows alike lead to the first of them in the order of
// the records.
TEST_F(CdImages, EqualNamesLeadToTheFirstRecord) {
    write("twins/Twin/first.txt", "1");
    write("twins/twin/second.txt", "2");
    const auto image = opened(master("twins", "twins.iso", "-allow-lowercase"));
    ASSERT_TRUE(image);
    EXPECT_EQ(namesIn(*image, ""), (Lines{"TWIN\\", "TWIN\\"}));
    EXPECT_TRUE(image->entryAt("TWIN\\FIRST.TXT").entry);
    EXPECT_FALSE(image->entryAt("twin\\SECOND.TXT").entry);
}

TEST_F(CdImages, RecordsTheMasteringDate) {
    write("dated/file.txt", "x");
    const auto image = opened(master("dated", "dated.iso", ""));
    ASSERT_TRUE(image);
    const posix::CdEntry file = *image->entryAt("FILE.TXT").entry;
    EXPECT_GE(file.recorded.year, 2020);
    EXPECT_GE(file.recorded.month, 1);
    EXPECT_LE(file.recorded.month, 12);
    EXPECT_GE(file.recorded.day, 1);
    EXPECT_LE(file.recorded.day, 31);
}

// As DOSBox 0.74-3 showed the label of images with these volume
// identifiers to a DOS program (find-first with the label attribute).
TEST_F(CdImages, LabelIsTheVolumeIdentifierInItsDosForm) {
    write("labelled/file.txt", "x");
    const struct {
        const char* identifier;
        const char* label;
    } cases[] = {
        {"MY_BBS_CDROM_2024", "MY_BBS_C.DRO"}, {"ABCDEFG", "ABCDEFG"},        {"CDROM123", "CDROM123."},
        {"ABCDEFGHIJKL", "ABCDEFGH.IJK"},      {"ABCDEFGH.IJ", "ABCDEFGH.IJ"}, {"ABCDEFGHIJK.", "ABCDEFGH.IJK"},
        {"SHARE.CD.2024", "SHARE.CD."},        {"ab.c", "ab.c"},               {".ABC", ".ABC"},
        {"A B C", "A B C"},                    {"ABC.", "ABC"},                {"ABCDEFGH.", "ABCDEFGH."},
        {"AB.CDEFGH", "AB.CDE"},               {"ABCDEFGHI", "ABCDEFGH.I"},    {"A..B", "A..B"},
    };
    for (const auto& [identifier, label] : cases) {
        const auto image = opened(master("labelled", "labelled.iso", "", identifier));
        ASSERT_TRUE(image) << identifier;
        EXPECT_EQ(image->volumeLabel(), label) << identifier;
    }
}

TEST(CdNames, DosNamesAndLabelsOfIdentifiers) {
    const std::pair<std::string, std::string> names[] = {
        {"README.TXT;1", "README.TXT"}, {"EMPTY.;1", "EMPTY"},   {"readme.txt", "README.TXT"},
        {"NAME;2", "NAME"},             {"A.B.;1", "A.B"},       {"TRAIL.", "TRAIL"},
        {"SUB", "SUB"},                 {"\x82t\xE9.txt", "\x82T\xE9.TXT"}, {";1", ""},
    };
    for (const auto& [identifier, name] : names) EXPECT_EQ(posix::cdDosNameOf(identifier), name) << identifier;
    const std::pair<std::string, std::string> labels[] = {
        {"CD" + std::string(30, ' '), "CD"}, {std::string(32, ' '), ""}, {"", ""},
        {std::string(32, 'x'), "xxxxxxxx.xxx"},
    };
    for (const auto& [identifier, label] : labels) EXPECT_EQ(posix::cdVolumeLabelOf(identifier), label) << identifier;
}

// The forms of one image that DOSBox mounts, each read as the ISO file is.
TEST_F(CdImages, ReadsEveryFormOfAnImageAlike) {
    writeSampleTree();
    master("sample", "sample.iso", "", "MY_BBS_CDROM_2024");
    const auto rawCopy = [this](const std::string& raw, testing::RawLayout layout) {
        writeRawCopy("sample.iso", raw, layout);
    };
    const struct {
        const char* form;
        std::function<std::string()> made;  // the path to open
    } forms[] = {
        {"ISO file", [&] { return path("sample.iso"); }},
        {"raw mode 1 image", [&] { rawCopy("raw.img", testing::RawLayout::mode1Of2352); return path("raw.img"); }},
        {"raw mode 2 image", [&] { rawCopy("raw2.bin", testing::RawLayout::mode2Of2352); return path("raw2.bin"); }},
        {"CUE with MODE1/2352, the BIN beside it in another directory",
         [&] {
             rawCopy("data/Image One.bin", testing::RawLayout::mode1Of2352);
             write("sheets/one.cue", "FILE \"../data/Image One.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n"
                                     "    INDEX 01 00:00:00\r\n");
             return path("sheets/one.cue");
         }},
        {"CUE with MODE2/2352",
         [&] {
             rawCopy("two.bin", testing::RawLayout::mode2Of2352);
             write("TWO.CUE", "FILE two.bin BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
             return path("TWO.CUE");
         }},
        {"CUE with MODE2/2336",
         [&] {
             rawCopy("three.bin", testing::RawLayout::mode2Of2336);
             write("three.cue", "FILE \"three.bin\" BINARY\n  TRACK 01 MODE2/2336\n    INDEX 01 00:00:00\n");
             return path("three.cue");
         }},
        {"CUE with MODE2/2336, the data where DOSBox reads it",
         [&] {
             rawCopy("four.bin", testing::RawLayout::mode2Of2336AsDosboxReadsIt);
             write("four.cue", "FILE four.bin BINARY\n  TRACK 01 MODE2/2336\n    INDEX 01 00:00:00\n");
             return path("four.cue");
         }},
        {"CUE with MODE1/2048, naming the ISO file by its absolute path",
         [&] {
             write("iso.cue", "FILE \"" + path("sample.iso") + "\" BINARY\n  TRACK 01 MODE1/2048\n");
             return path("iso.cue");
         }},
    };
    for (const auto& [form, made] : forms) {
        const auto image = opened(made());
        ASSERT_TRUE(image) << form;
        EXPECT_EQ(image->volumeLabel(), "MY_BBS_C.DRO") << form;
        const testing::CdWalk walk = testing::walkOf(*image);
        EXPECT_EQ(walk.failure, "") << form;
        EXPECT_EQ(walk.lines, sampleWalk()) << form;
    }
}

}  // namespace
}  // namespace tarvex
