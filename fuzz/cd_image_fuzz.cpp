// CD images: the bytes of an image, opened as the reader opens an image
// file, every directory walked (to a bound, and never into one of its own
// ancestors) and every file read. The bytes of the input, as text, are also
// read as a CUE sheet.
//
// An image is mostly zeros: the input gives only the sectors that are not,
// so that a whole image fits the fuzzer's small inputs (cd_image_seeds
// makes them from real images):
//   byte 0      the form of the image: 0 sectors of 2048 bytes, 1 raw
//               sectors of 2352 (mode 1), 2 of 2336 (mode 2); other values
//               as their remainder by 3
//   bytes 1, 2  the number of sectors after the system area of 16, little
//               endian, as its remainder by 1024
//   then        any number of: the sector (after the system area; 2 bytes)
//               and the length (2 bytes, at most 2048) of bytes that begin it,
//               then those bytes; a sector beyond the image is left out.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/posix/cd_image.h"
#include "platform/posix/cue_sheet.h"

namespace tarvex::fuzz {
namespace {

constexpr std::size_t sectorSize = 2048;
constexpr std::size_t systemSectors = 16;
constexpr std::size_t mostSectors = 1024;
constexpr std::size_t deepest = 8;
constexpr std::size_t mostDirectories = 64;
constexpr std::size_t piece = 4096;

struct Form {
    std::size_t frame;
    std::string lead;  // the bytes before the data of each sector
};

Form formOf(std::uint8_t code) {
    const std::string sync = std::string(1, '\0') + std::string(10, '\xFF') + std::string(1, '\0');
    const std::string subheader("\0\0\x08\0\0\0\x08\0", 8);
    switch (code % 3) {
        case 1: return {2352, sync + std::string("\0\x02\0\x01", 4)};
        case 2: return {2336, subheader};
        default: return {sectorSize, {}};
    }
}

unsigned littleEndian16(const std::uint8_t* bytes) { return bytes[0] | static_cast<unsigned>(bytes[1]) << 8U; }

std::string imageOf(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return {};
    const Form form = formOf(data[0]);
    const std::size_t sectors = systemSectors + littleEndian16(data + 1) % mostSectors;
    std::string image(sectors * form.frame, '\0');
    for (std::size_t sector = 0; sector < sectors && !form.lead.empty(); ++sector) {
        image.replace(sector * form.frame, form.lead.size(), form.lead);
    }
    for (std::size_t at = 3; at + 4 <= size;) {
        const std::size_t sector = systemSectors + littleEndian16(data + at);
        const std::size_t length = std::min<std::size_t>({littleEndian16(data + at + 2), sectorSize, size - at - 4});
        if (sector < sectors) {
            image.replace(sector * form.frame + form.lead.size(), length, reinterpret_cast<const char*>(data + at + 4),
                          length);
        }
        at += 4 + length;
    }
    return image;
}

struct Walker {
    posix::CdImage& image;
    std::vector<std::uint32_t> path;  // the sectors of the directories on the way
    std::size_t directories = 0;

    void readWhole(const posix::CdEntry& file) {
        std::string buffer(piece, '\0');
        for (std::uint64_t offset = 0;;) {
            const posix::CdBytesRead got = image.read(file, offset, buffer);
            require(got.count <= piece && offset + got.count <= file.size);
            require(got.failure.empty() || got.count == 0);
            if (got.count == 0) return;
            offset += got.count;
        }
    }

    void walk(const posix::CdEntry& directory, const std::string& dosPath) {
        if (path.size() > deepest || ++directories > mostDirectories) return;
        if (std::find(path.begin(), path.end(), directory.firstSector) != path.end()) return;
        const posix::CdListing listing = image.list(directory);
        require(listing.failure.empty() || listing.entries.empty());
        path.push_back(directory.firstSector);
        for (const posix::CdEntry& entry : listing.entries) {
            require(!entry.dosName.empty() && entry.dosName.find(';') == std::string::npos);
            const std::string entryPath = dosPath + "\\" + entry.dosName;
            const posix::CdEntryFound found = image.entryAt(entryPath);
            require(!found.entry || found.entry->dosName == entry.dosName);
            if (entry.isDirectory) {
                walk(entry, entryPath);
            } else {
                readWhole(entry);
            }
        }
        path.pop_back();
    }
};

void checkImage(const std::string& bytes) {
    const int fd = ::memfd_create("image", MFD_CLOEXEC);
    require(fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    posix::CdImageOpened opened = posix::CdImage::open("/proc/self/fd/" + std::to_string(fd));
    require(opened.image ? opened.failure.empty() : !opened.failure.empty());
    if (opened.image) {
        require(opened.image->volumeLabel().size() <= 12);
        Walker walker{*opened.image, {}, 0};
        walker.walk(opened.image->root(), "");
    }
    ::close(fd);
}

void checkCueSheet(const std::string& text) {
    const posix::CueDataTrack track = posix::firstDataTrackOf(text);
    if (!track.failure.empty()) return;
    require(!track.fileName.empty());
    require(track.sectorSize == 2048 || track.sectorSize == 2336 || track.sectorSize == 2352);
}

}  // namespace
}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvex;
    fuzz::checkImage(fuzz::imageOf(data, size));
    fuzz::checkCueSheet(fuzz::textOf(data, size));
    return 0;
}
