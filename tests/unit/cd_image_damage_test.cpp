// Damaged, truncated and foreign CD images: every failure comes in words
// (truncated, damaged, not an ISO 9660 image), and no damage leads to a
// wrong byte, a read beyond the image or a loop.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "cd_image_walk.h"
#include "cd_image_workshop.h"
#include "platform/posix/cd_image.h"

namespace tarvex {
namespace {

using posix::CdImage;

// The size of a logical sector of ISO 9660. Sector numbers in directory records count in these
// units, so the byte offset of a sector is its number times 2048.
constexpr std::size_t sectorSize = 2048;
// ISO 9660 leaves the first 16 sectors to the system, so the primary volume descriptor starts at
// byte 32768.
constexpr std::size_t descriptorAt = 16 * sectorSize;
// The descriptor embeds the directory record of the root at offset 156, which is byte 32924 of the
// image. The tests reach that record's fields by their offsets in it: 0 its length, 2 the sector,
// 10 the size, 25 the flags, 32 the length of the name.
constexpr std::size_t rootRecordAt = descriptorAt + 156;

// True when `failure` holds `words`, or one of its alternatives (split by '|').
bool says(const std::string& failure, const std::string& words) {
    for (std::size_t start = 0;;) {
        const std::size_t end = words.find('|', start);
        // For the last alternative `end` is npos; the count is then larger than what is left, and
        // substr stops at the end of `words`. An empty alternative would match any failure, so
        // `words` must not hold one.
        if (failure.find(words.substr(start, end - start)) != std::string::npos) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

std::uint32_t littleEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Goes from the highest byte down, so that each shift makes room for the next lower one.
    // Without the cast, a byte from 128 up could be sign-extended and would spoil the bits above
    // it.
    for (std::size_t index = 4; index-- > 0;) value = value << 8U | static_cast<unsigned char>(bytes[at + index]);
    return value;
}

// A field of both byte orders: little-endian, then big-endian.
void putBothEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    // Fills eight bytes from both ends inwards: 0x10000000 becomes 00 00 00 10, then 10 00 00 00.
    // Both halves must agree, so that a test damages the value alone and not the agreement of its
    // two forms.
    for (std::size_t index = 0; index < 4; ++index) {
        bytes[at + index] = static_cast<char>(value >> (8 * index));
        bytes[at + 7 - index] = static_cast<char>(value >> (8 * index));
    }
}

// Where the record named `identifier` starts in the directory at `sector`.
std::size_t recordAt(const std::string& image, std::uint32_t sector, const std::string& identifier) {
    // A length byte of zero marks the end of the records in a sector, and the search ends there.
    // It therefore finds only records in the first sector of a directory, which is enough for the
    // small trees mastered here.
    for (std::size_t at = sector * sectorSize; image[at] != 0;) {
        const auto length = static_cast<unsigned char>(image[at]);
        // Byte 32 holds the length of the identifier, which starts at byte 33. The comparison
        // takes the identifier as recorded, so a file needs its version, as in "BIG.BIN;1", while
        // a directory such as "SUB" has none.
        if (image.compare(at + 33, static_cast<unsigned char>(image[at + 32]), identifier) == 0) return at;
        at += length;
    }
    throw std::runtime_error("no record " + identifier);
}

// Masters one small intact image for each test and keeps its bytes in `iso_`. The tests damage
// copies of them, so `iso_` stays the reference from which rootSector and subSector find their
// way.
class DamagedCdImages : public testing::CdImageWorkshop {
protected:
    void SetUp() override {
        CdImageWorkshop::SetUp();
        // GTEST_SKIP in the base class returns from that SetUp only. Without this check the lines
        // below would go on to write and master with no directory and no mastering program.
        if (IsSkipped()) return;
        write("tree/readme.txt", "hello, cd\r\n");
        // 5000 bytes take three sectors, two full ones and 904 bytes, so cuts and damage can also
        // strike in the middle of a file.
        write("tree/Sub/big.bin", std::string(5000, 'b'));
        write("tree/Sub/deeper/last.txt", "the end");
        master("tree", "tree.iso", "");
        iso_ = read("tree.iso");
    }

    // Offset 2 of a directory record holds the sector where its data starts, the little-endian
    // half first.
    std::uint32_t rootSector() const { return littleEndianAt(iso_, rootRecordAt + 2); }

    // Follows the intact image, so the result holds even while a test is damaging the SUB record
    // in its copy.
    std::uint32_t subSector() const { return littleEndianAt(iso_, recordAt(iso_, rootSector(), "SUB") + 2); }

    // Opens the bytes `image` as an image file; the failure of the open, or
    // of a walk through the whole image.
    std::string failureOf(const std::string& image, testing::CdWalk* walk = nullptr) {
        // Each call overwrites the same file, so an image from an earlier call must no longer be
        // needed.
        write("damaged.iso", image);
        posix::CdImageOpened opened = CdImage::open(path("damaged.iso"));
        // When the open fails, `walk` is left as the caller passed it.
        if (!opened.image) return opened.failure;
        testing::CdWalk seen = testing::walkOf(*opened.image);
        if (walk) *walk = seen;
        return seen.failure;
    }

    std::string iso_;
};

TEST_F(DamagedCdImages, RefusesWhatIsNoImageInWords) {
    write("short.iso", "not an image at all");
    // 40 sectors reach past sector 16, so the descriptor can be read but is all zeros. The 19
    // bytes of short.iso end before it, which is why the two cases expect different words.
    write("zeros.iso", std::string(40 * sectorSize, '\0'));
    write("lost.cue", "FILE lost.bin BINARY\nTRACK 01 MODE1/2352\n");
    write("audio.cue", "FILE tree.iso BINARY\nTRACK 01 AUDIO\n");
    // The sheet itself would be a valid one; the 70000 spaces before it take it over the limit of
    // 65536 bytes.
    write("huge.cue", std::string(70000, ' ') + "\nFILE tree.iso BINARY\nTRACK 01 MODE1/2048\n");
    writeRawCopy("tree.iso", "raw.bin", testing::RawLayout::mode1Of2352);
    // The sheet claims sectors of 2048 bytes for a copy with frames of 2352. The reader would look
    // at byte 32768, while the descriptor's data lies at 16 * 2352 + 16 = 37648.
    write("plain.cue", "FILE raw.bin BINARY\nTRACK 01 MODE1/2048\n");
    const struct {
        const char* file;
        const char* words;
    } cases[] = {
        {"missing.iso", "missing.iso cannot be read: No such file or directory"},
        {"tree", "is a directory, not a CD image"},
        {"short.iso", "truncated, or not an ISO 9660 image: its 19 bytes hold no primary volume descriptor"},
        {"zeros.iso", "not an ISO 9660 image: it holds no primary volume descriptor"},
        {"lost.cue", "lost.bin cannot be read"},
        {"missing.cue", "the CUE sheet cannot be read: No such file or directory"},
        {"audio.cue", "first track is AUDIO"},
        {"huge.cue", "not a CUE sheet (larger than 64 KB)"},
        {"plain.cue", "not an ISO 9660 image: it holds no primary volume descriptor"},
    };
    for (const auto& [file, words] : cases) {
        const posix::CdImageOpened opened = CdImage::open(path(file));
        EXPECT_FALSE(opened.image) << file;
        EXPECT_TRUE(says(opened.failure, words)) << file << " gives: " << opened.failure;
    }
}

// Cut anywhere, an image either still gives every byte it gave whole (the
// cut took only what no listing or file uses) or fails, saying truncated.
TEST_F(DamagedCdImages, AnImageCutShortSaysTruncatedAndNeverReadsWrongBytes) {
    testing::CdWalk whole;
    // The intact image must walk without failure first, as its lines are the measure for every cut
    // below.
    ASSERT_EQ(failureOf(iso_, &whole), "");
    writeRawCopy("tree.iso", "raw.img", testing::RawLayout::mode1Of2352);
    const std::string raw = read("raw.img");
    for (const auto& [image, frame] : {std::pair{iso_, sectorSize}, std::pair{raw, std::size_t{2352}}}) {
        int failures = 0;
        // Steps of half a frame cut both at the ends of frames and in their middle. The first cut
        // leaves an empty file.
        for (std::size_t cut = 0; cut < image.size(); cut += frame / 2) {
            testing::CdWalk walk;
            const std::string failure = failureOf(image.substr(0, cut), &walk);
            if (failure.empty()) {
                EXPECT_EQ(walk.lines, whole.lines) << "cut at " << cut << " of " << image.size();
            } else {
                ++failures;
                EXPECT_TRUE(says(failure, "truncated")) << "cut at " << cut << " gives: " << failure;
            }
        }
        // There are about two cuts for each frame, so more than half of them must fail. This keeps
        // the test from passing on an image whose tail nothing uses.
        EXPECT_GT(failures, static_cast<int>(image.size() / frame)) << frame;
    }
}

TEST_F(DamagedCdImages, ADamagedVolumeDescriptorSaysWhat) {
    // Each case changes one field. Flipping 0x20 turns the first letter of "CD001" into lower
    // case, 0x10000000 is the sector 268435456 of the expected words, and 0xFFFFF800 is 4 GB less
    // one sector, so that the size remains a multiple of 2048.
    const struct {
        const char* damage;
        std::function<void(std::string&)> done;
        const char* words;
    } cases[] = {
        {"the type of the descriptor", [](std::string& image) { image[descriptorAt] = 2; }, "not an ISO 9660 image"},
        {"its standard identifier", [](std::string& image) { image[descriptorAt + 1] ^= 0x20; },
         "not an ISO 9660 image"},
        {"the root record's length", [](std::string& image) { image[rootRecordAt] = 0x7F; },
         "the root directory record of its volume descriptor is unusable"},
        {"the root record's name length", [](std::string& image) { image[rootRecordAt + 32] = 0; },
         "unusable (a directory record has no name)"},
        {"the root record's directory flag", [](std::string& image) { image[rootRecordAt + 25] = 0; },
         "the root directory record of its volume descriptor is unusable"},
        {"the root directory's place", [](std::string& image) { putBothEndian(image, rootRecordAt + 2, 0x10000000); },
         "truncated: sector 268435456 is past its end"},
        // What follows the directory decides which: sectors of the mastering's
        // records, or the end.
        {"the root directory's size",
         [](std::string& image) { putBothEndian(image, rootRecordAt + 10, 0xFFFFF800); },
         "the image is damaged: in the directory at sector|the image is truncated"},
    };
    for (const auto& [damage, done, words] : cases) {
        // A fresh copy for each case keeps one damage from hiding or causing the failure of the
        // next.
        std::string image = iso_;
        done(image);
        const std::string failure = failureOf(image);
        EXPECT_TRUE(says(failure, words)) << damage << " gives: " << failure;
    }
}

// The records of a directory that lead outside the image, or that do not
// hold together, fail the listing that meets them.
TEST_F(DamagedCdImages, DirectoryRecordsLeadingAstraySayWhat) {
    // Both lookups search the image passed in but take the directory's sector from the intact one.
    // They run before the bytes change, so the record is still whole when it is sought.
    const auto subRecord = [this](std::string& image) { return recordAt(image, rootSector(), "SUB"); };
    const auto bigRecord = [this](std::string& image) { return recordAt(image, subSector(), "BIG.BIN;1"); };
    // The sectors in the words are the hexadecimal values written: 0x7FFF0000 is 2147418112 and
    // 0x00100000 is 1048576. A record has 33 bytes before its name, so a length of 20 cannot hold
    // even these.
    const struct {
        const char* damage;
        std::function<void(std::string&)> done;
        const char* words;
    } cases[] = {
        {"a directory past the end", [&](std::string& image) { putBothEndian(image, subRecord(image) + 2, 0x7FFF0000); },
         "truncated: sector 2147418112 is past its end"},
        {"a directory beyond any CD",
         [&](std::string& image) { putBothEndian(image, subRecord(image) + 2, 0xFFFFFFF0); }, "lies beyond any CD"},
        {"a directory of 4 GB", [&](std::string& image) { putBothEndian(image, subRecord(image) + 10, 0xFFFFF800); },
         "the image is damaged: in the directory at sector|the image is truncated"},
        {"a file past the end", [&](std::string& image) { putBothEndian(image, bigRecord(image) + 2, 0x00100000); },
         "truncated: sector 1048576 is past its end"},
        {"a file of 4 GB", [&](std::string& image) { putBothEndian(image, bigRecord(image) + 10, 0xFFFFFFFF); },
         "truncated"},
        {"a name longer than its record", [&](std::string& image) { image[subRecord(image) + 32] = 100; },
         "damaged: in the directory at sector"},
        {"a record shorter than a name", [&](std::string& image) { image[subRecord(image)] = 20; },
         "a directory record is shorter than the smallest one"},
    };
    for (const auto& [damage, done, words] : cases) {
        std::string image = iso_;
        done(image);
        // The open or the walk may report the failure; failureOf returns either, so the cases
        // depend on the words alone.
        const std::string failure = failureOf(image);
        EXPECT_TRUE(says(failure, words)) << damage << " gives: " << failure;
    }
}

// The reader lists one directory at a time; a record that leads back to an
// ancestor shows as that ancestor, by its sector, for the walker to stop.
TEST_F(DamagedCdImages, ADirectoryLeadingBackToItsAncestorShowsAsIt) {
    std::string image = iso_;
    const std::size_t deeper = recordAt(image, subSector(), "DEEPER");
    // Only the place changes; the record keeps its name and the size of DEEPER.
    putBothEndian(image, deeper + 2, rootSector());
    write("looped.iso", image);
    const auto opened = CdImage::open(path("looped.iso"));
    ASSERT_TRUE(opened.image) << opened.failure;
    // Each DEEPER on the path lands in the root again, where SUB is found anew. The lookup ends
    // because the path has an end, not because the loop is noticed.
    const posix::CdEntryFound loop = opened.image->entryAt("SUB\\DEEPER\\SUB\\DEEPER\\SUB\\DEEPER");
    ASSERT_TRUE(loop.entry) << loop.failure;
    EXPECT_EQ(loop.entry->firstSector, opened.image->root().firstSector);
    // The root holds README.TXT and SUB; the records of a directory for itself and its parent are
    // not listed.
    EXPECT_EQ(opened.image->list(*loop.entry).entries.size(), 2U);
}

}  // namespace
}  // namespace tarvex
