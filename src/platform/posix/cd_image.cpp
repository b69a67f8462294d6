// The image is opened and its sectors are read through libcdio's ISO 9660
// library, which also finds the sector size of a raw image (by the place of
// the volume descriptor in it); the directory records are read here, each
// directory by its own sectors, so that a listing reads no more than it
// shows.
#include "platform/posix/cd_image.h"

#include <cdio/iso9660.h>
#include <cdio/logging.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

#include "platform/posix/cd_names.h"
#include "platform/posix/cue_sheet.h"

namespace tarvex::posix {

namespace {

// The volume descriptor comes after the system area of 16 sectors.
constexpr std::uint64_t descriptorSector = 16;
constexpr std::size_t rootRecordAt = 156;  // in the primary volume descriptor
// The 33 fixed bytes of a record and a one-byte name, which is the shortest record that
// readDirectoryRecord accepts.
constexpr std::size_t rootRecordLength = 34;
// How far from its place in a raw sector the data may begin: the sync and
// header of a mode 1 sector (16 bytes), and the subheader of mode 2 (8 more).
constexpr std::uint16_t rawDataOffsetsSearched = 32;
// Bounds a listing's share of sectors_ to 32 KB: a damaged directory size of up to 4 GB then fails
// at the image's end instead of asking for a buffer that large.
constexpr std::size_t directorySectorsPerRead = 16;
constexpr std::streamsize largestCueSheet = 64 * 1024;

// CdImage::open takes the root record out of this struct by byte offset, so the struct must match
// the sector byte for byte.
static_assert(sizeof(iso9660_pvd_t) == cdSectorSize, "the descriptor is read as the bytes of its sector");

// The sectors of an image file: a CUE sheet gives their size, and the
// file of any other image is taken as an ISO file first.
enum class SectorForm {
    any,
    plain,  // 2048 bytes of data each
    raw,    // 2352 or 2336 bytes, the data within
};

// What is to be opened once a CUE sheet has been followed; `path` and `form` count only when
// `failure` is empty.
struct ImageFile {
    std::string path;
    SectorForm form = SectorForm::any;
    std::string failure;
};

void discardLibraryMessage(cdio_log_level_t, const char*) {}

// libcdio writes its warnings to standard error; the reader reports in its
// own words instead.
void silenceLibrary() {
    // The handler is set for the whole process; as the initializer of a static it is set once,
    // however many images are opened, and the comma gives the variable its value.
    static const bool silenced = (cdio_log_set_handler(discardLibraryMessage), true);
    (void)silenced;
}

bool namesCueSheet(const std::string& hostPath) {
    // Without this check the subtraction below would wrap around for a shorter name, and substr
    // would throw.
    if (hostPath.size() < 4) return false;
    std::string suffix = hostPath.substr(hostPath.size() - 4);
    for (char& character : suffix) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return suffix == ".cue";
}

std::string reasonOf(int error) { return std::strerror(error); }

ImageFile failedFile(std::string reason) { return {{}, SectorForm::any, std::move(reason)}; }

ImageFile dataFileOfSheet(const std::string& sheetPath) {
    std::ifstream sheet(sheetPath, std::ios::binary);
    if (!sheet) return failedFile("the CUE sheet cannot be read: " + reasonOf(errno));
    // One byte more than the limit, so that a sheet of exactly 65536 bytes passes while a larger
    // one shows itself by filling the 65537th.
    std::string text(static_cast<std::size_t>(largestCueSheet) + 1, '\0');
    sheet.read(text.data(), largestCueSheet + 1);
    // A sheet shorter than the buffer ends the read with eof and fail set, which is the usual
    // case; only bad() means an error here, and gcount() tells how much arrived.
    if (sheet.bad()) return failedFile("the CUE sheet cannot be read: " + reasonOf(errno));
    text.resize(static_cast<std::size_t>(sheet.gcount()));
    if (text.size() > static_cast<std::size_t>(largestCueSheet)) return failedFile("not a CUE sheet (larger than 64 KB)");
    const CueDataTrack track = firstDataTrackOf(text);
    if (!track.failure.empty()) return failedFile(track.failure);
    const SectorForm form = track.sectorSize == cdSectorSize ? SectorForm::plain : SectorForm::raw;
    const std::size_t slash = sheetPath.rfind('/');
    // An absolute name stands as it is, and so does one whose sheet was given without a directory.
    // Otherwise the sheet's directory goes in front: /cds/game.cue naming game.bin gives
    // /cds/game.bin.
    if (track.fileName.front() == '/' || slash == std::string::npos) return {track.fileName, form, {}};
    return {sheetPath.substr(0, slash + 1) + track.fileName, form, {}};
}

// The size of the image file, or the failure that stops its reading.
struct ImageSize {
    off_t bytes = 0;
    std::string failure;
};

// Follows symbolic links, as stat does. The size serves only to word a failure later, in
// descriptorMissing.
ImageSize sizeOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {0, path + " cannot be read: " + reasonOf(errno)};
    if (S_ISDIR(info.st_mode)) return {0, path + " is a directory, not a CD image"};
    return {info.st_size, {}};
}

// An image whose volume descriptor is not found: one too short to hold it
// in sectors of any size may have been cut short.
std::string descriptorMissing(off_t imageBytes) {
    constexpr std::uint64_t largestSector = 2352;
    // 17 sectors of 2352 bytes make 39984 bytes: a file below that may end before its descriptor
    // does, so the message mentions truncation; from that size on it is called foreign only.
    if (static_cast<std::uint64_t>(imageBytes) < (descriptorSector + 1) * largestSector) {
        return "truncated, or not an ISO 9660 image: its " + std::to_string(imageBytes) +
               " bytes hold no primary volume descriptor";
    }
    return "not an ISO 9660 image: it holds no primary volume descriptor";
}

}  // namespace

// Owns the library's handle and, for plain sectors, a second descriptor on the same file. Copying
// is deleted because the destructor closes both.
struct CdImage::Source {
    iso9660_t* image = nullptr;
    // Sectors of 2048 bytes, one after the other, are read many at a time
    // from the image file itself (`plainFd`): the library seeks its stream
    // for every read and so fills the stream's whole buffer for a sector.
    // It reads a raw image's sectors (found by the fuzzy search of its
    // volume descriptor) one at a time only.
    int plainFd = -1;

    Source(iso9660_t* opened, int plainSectorsFd) : image(opened), plainFd(plainSectorsFd) {}
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() {
        iso9660_close(image);
        if (plainFd >= 0) ::close(plainFd);
    }

    // Tries the forms from strict to fuzzy: a raw form skips the plain attempt, a plain form never
    // reaches the fuzzy search, and `any` goes through both. The plain attempt needs both opens to
    // succeed.
    static std::unique_ptr<Source> opened(const ImageFile& file) {
        if (file.form != SectorForm::raw) {
            if (iso9660_t* plain = iso9660_open_ext(file.path.c_str(), ISO_EXTENSION_NONE)) {
                const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0) return std::make_unique<Source>(plain, fd);
                // No Source owns the handle yet, so it must be closed by hand.
                iso9660_close(plain);
                return nullptr;
            }
        }
        if (file.form == SectorForm::plain) return nullptr;
        iso9660_t* raw = iso9660_open_fuzzy_ext(file.path.c_str(), ISO_EXTENSION_NONE, rawDataOffsetsSearched);
        return raw == nullptr ? nullptr : std::make_unique<Source>(raw, -1);
    }

    // The bytes read of `count` sectors from `first`.
    long read(unsigned char* into, lsn_t first, std::size_t count) const {
        if (plainFd >= 0) return plainSectorsRead(into, first, count);
        long got = 0;
        // Stops at the first sector that yields nothing, so the bytes got are an unbroken run from
        // `first`; readSectors works out the missing sector from their number.
        for (std::size_t index = 0; index < count; ++index) {
            const long sector = iso9660_iso_seek_read(image, into + got, first + static_cast<lsn_t>(index), 1);
            if (sector <= 0) break;
            got += sector;
        }
        return got;
    }

    long plainSectorsRead(unsigned char* into, lsn_t first, std::size_t count) const {
        const std::size_t wanted = count * cdSectorSize;
        // Both factors are widened before they are multiplied: in 32 bits, sector 1048576 times
        // 2048 would already overflow.
        const auto start = static_cast<off_t>(first) * static_cast<off_t>(cdSectorSize);
        std::size_t got = 0;
        while (got < wanted) {
            // pread may deliver less than asked, hence the loop; an interrupted call is repeated,
            // and 0 (end of file) or another error ends it with a short count. It takes its own
            // offset, so no file position is involved.
            const ssize_t read = ::pread(plainFd, into + got, wanted - got, start + static_cast<off_t>(got));
            if (read < 0 && errno == EINTR) continue;
            if (read <= 0) break;
            got += static_cast<std::size_t>(read);
        }
        return static_cast<long>(got);
    }
};

CdImageOpened CdImage::open(const std::string& hostPath) {
    silenceLibrary();
    ImageFile file{hostPath, SectorForm::any, {}};
    // The sheet gives way to its data file before the size is taken, so the checks below concern
    // the data.
    if (namesCueSheet(hostPath)) file = dataFileOfSheet(hostPath);
    if (!file.failure.empty()) return {nullptr, file.failure};
    const ImageSize size = sizeOf(file.path);
    if (!size.failure.empty()) return {nullptr, size.failure};

    std::unique_ptr<Source> source = Source::opened(file);
    if (!source) return {nullptr, descriptorMissing(size.bytes)};
    iso9660_pvd_t descriptor{};
    if (!iso9660_ifs_read_pvd(source->image, &descriptor)) {
        return {nullptr, "not an ISO 9660 image: its primary volume descriptor cannot be read"};
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(&descriptor);
    // The span covers just these 34 bytes, so a root record that claims to be longer is refused as
    // running past its end.
    const CdRecordRead root = readDirectoryRecord({bytes + rootRecordAt, rootRecordLength});
    if (!root.failure.empty() || !root.entry.isDirectory) {
        return {nullptr, "the image is damaged: the root directory record of its volume descriptor is unusable" +
                             (root.failure.empty() ? std::string() : " (" + root.failure + ")")};
    }
    const std::string label = cdVolumeLabelOf({descriptor.volume_id, sizeof descriptor.volume_id});
    // The constructor is private, which rules out std::make_unique.
    return {std::unique_ptr<CdImage>(new CdImage(std::move(source), root.entry, label)), {}};
}

CdImage::CdImage(std::unique_ptr<Source> source, CdEntry root, std::string label)
    : source_(std::move(source)), root_(std::move(root)), label_(std::move(label)) {}

// Defined here because destroying source_ needs the complete Source, which the header only
// declares.
CdImage::~CdImage() = default;

// The first sector fills the upper 32 bits and the size the lower: sector 20 with 2048 bytes gives
// 20 * 2^32 + 2048. The size belongs in the key since records that share a sector but differ in
// size list different amounts.
std::uint64_t CdImage::listingKeyOf(const CdEntry& directory) {
    return (std::uint64_t{directory.firstSector} << 32U) | directory.size;
}

std::string CdImage::readSectors(std::uint64_t first, std::size_t count) {
    constexpr auto lastSector = static_cast<std::uint64_t>(std::numeric_limits<lsn_t>::max());
    // The sum is taken in 64 bits and checked before the cast to lsn_t below, so a sector number
    // from a damaged record cannot turn negative.
    if (first + count > lastSector) {
        return "the image is damaged: sector " + std::to_string(first + count - 1) + " lies beyond any CD";
    }
    const std::size_t bytes = count * cdSectorSize;
    // The buffer is shared by listings and file reads: each call overwrites what the one before
    // left at its start.
    if (sectors_.size() < bytes) sectors_.resize(bytes);
    const long got = source_->read(sectors_.data(), static_cast<lsn_t>(first), count);
    if (got != static_cast<long>(bytes)) {
        // Whole sectors received are skipped: with `first` 100 and 6144 bytes got, three arrived
        // and sector 103 is named.
        const std::uint64_t missing = first + (got > 0 ? static_cast<std::uint64_t>(got) / cdSectorSize : 0);
        return "the image is truncated: sector " + std::to_string(missing) + " is past its end";
    }
    return {};
}

CdListing CdImage::list(const CdEntry& directory) {
    if (!directory.isDirectory) return {{}, directory.dosName + " is not a directory", true};
    std::string failure;
    const KeptListing* kept = keptListing(directory, failure);
    if (kept == nullptr) return {{}, failure};
    // The entries are copied, so the caller's listing outlives the kept one, which a later listing
    // may drop.
    return {kept->entries, {}};
}

// `entries` must stay declared before `byName` in the class: members are initialized in that
// order, and byName takes its size from the filled vector.
CdImage::KeptListing::KeptListing(std::vector<CdEntry> listed) : entries(std::move(listed)), byName(entries.size()) {
    std::iota(byName.begin(), byName.end(), 0U);
    // Sorts places, not entries, which leaves the record order intact. The place breaks ties:
    // names B, A, A give 1, 2, 0.
    std::sort(byName.begin(), byName.end(), [&](std::uint32_t left, std::uint32_t right) {
        return std::tie(entries[left].dosName, left) < std::tie(entries[right].dosName, right);
    });
}

const CdEntry* CdImage::KeptListing::named(const std::string& dosName) const {
    const auto before = [&](std::uint32_t index, const std::string& name) { return entries[index].dosName < name; };
    // lower_bound stops at the first place whose name is not less, which among equal names is the
    // earliest record; it may also stop at a greater name or the end, hence the comparison below.
    const auto found = std::lower_bound(byName.begin(), byName.end(), dosName, before);
    return found != byName.end() && entries[*found].dosName == dosName ? &entries[*found] : nullptr;
}

const CdImage::KeptListing* CdImage::keptListing(const CdEntry& directory, std::string& failure) {
    const auto found = listed_.find(listingKeyOf(directory));
    if (found != listed_.end()) return &found->second;
    CdListing listing = listingRead(directory);
    // A failed listing is not kept, so the next lookup reads the directory again.
    if (!listing.failure.empty()) {
        failure = std::move(listing.failure);
        return nullptr;
    }
    constexpr std::size_t mostEntriesKept = 16384;  // a few megabytes of names
    // Room is made before the new listing goes in, so the pointer returned is never to a listing
    // just dropped. A directory with more entries than the limit is still kept whole.
    if (listedEntryCount_ + listing.entries.size() > mostEntriesKept) forgetListingsOffTheWalk();
    listedEntryCount_ += listing.entries.size();
    // An unordered_map does not move its elements when it grows, so the pointer stays good until
    // the listing is dropped.
    return &listed_.emplace(listingKeyOf(directory), KeptListing(std::move(listing.entries))).first->second;
}

void CdImage::forgetListingsOffTheWalk() {
    std::unordered_map<std::uint64_t, KeptListing> kept;
    // Counted afresh from what is kept, so that listedEntryCount_ again matches listed_.
    listedEntryCount_ = 0;
    const auto keep = [&](const CdEntry& directory) {
        // Moves the map node without copying its entries. It comes back empty for an entry never
        // listed (a file, say) and for a key already taken out, so nothing is counted twice.
        auto listing = listed_.extract(listingKeyOf(directory));
        if (listing.empty()) return;
        listedEntryCount_ += listing.mapped().entries.size();
        kept.insert(std::move(listing));
    };
    keep(root_);
    for (const CdEntry& entry : walked_) keep(entry);
    listed_ = std::move(kept);
}

CdListing CdImage::listingRead(const CdEntry& directory) {
    CdListing listing;
    // Rounds up, in 64 bits so that a size near 4 GB does not wrap: 5000 bytes take 3 sectors. A
    // size of 0 gives no sectors and an empty listing.
    const std::uint64_t sectors = (std::uint64_t{directory.size} + cdSectorSize - 1) / cdSectorSize;
    for (std::uint64_t done = 0; done < sectors; done += directorySectorsPerRead) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(directorySectorsPerRead, sectors - done));
        if (std::string failure = readSectors(directory.firstSector + done, count); !failure.empty()) {
            return {{}, failure};
        }
        for (std::size_t index = 0; index < count; ++index) {
            const std::uint64_t at = (done + index) * cdSectorSize;
            // The last sector counts only as far as the directory's size: of 5000 bytes, the third
            // sector holds 904.
            const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(cdSectorSize, directory.size - at));
            const std::span<const unsigned char> sector(sectors_.data() + index * cdSectorSize, length);
            // The span points into sectors_, which the next read overwrites; the entries hold
            // their own names. One damaged record fails the whole listing, and entries read before
            // it are discarded.
            if (std::string failure = appendSectorEntries(sector, listing.entries); !failure.empty()) {
                return {{}, "the image is damaged: in the directory at sector " +
                                std::to_string(directory.firstSector) + ", " + failure};
            }
        }
    }
    return listing;
}

// Compares the path with walked_ component by component and lists a directory only from the first
// difference on. After A\B\C, the path A\D takes A as it is, cuts walked_ down to it and looks for
// D in its listing.
CdImage::PathWalk CdImage::walk(std::string_view path) {
    PathWalk walked;
    while (!path.empty()) {
        const std::size_t end = path.find_first_of("\\/");
        // The names in the listings went through the same function, so a plain comparison of
        // strings is enough below.
        const std::string component = cdDosNameOf(path.substr(0, end));
        path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
        // Skips what a leading, doubled or trailing separator leaves; an empty path or a lone
        // separator thus ends at depth 0, the root.
        if (component.empty()) continue;
        const std::size_t depth = walked.depth;
        // The path goes on below a file: it leads nowhere, which is not a failure.
        if (!walkedDirectory(depth).isDirectory) return walked;
        if (depth < walked_.size() && walked_[depth].dosName == component) {
            ++walked.depth;
            continue;
        }
        // Must come before the listing: what lies below the parting belongs to another path, and
        // forgetListingsOffTheWalk keeps what walked_ holds.
        walked_.resize(depth);
        const KeptListing* kept = keptListing(walkedDirectory(depth), walked.failure);
        if (kept == nullptr) return walked;
        const CdEntry* found = kept->named(component);
        if (found == nullptr) return walked;
        // A copy, since `found` points into a kept listing that a later step may drop.
        walked_.push_back(*found);
        ++walked.depth;
    }
    // A path shorter than the last one leaves the deeper entries in walked_, so callers must go by
    // `depth`, not by the size of walked_.
    walked.reachedEnd = true;
    return walked;
}

CdEntryFound CdImage::entryAt(std::string_view path) {
    PathWalk walked = walk(path);
    if (!walked.failure.empty()) return {std::nullopt, std::move(walked.failure)};
    // Neither entry nor failure: the image was readable, but the path names nothing in it.
    if (!walked.reachedEnd) return {};
    return {walkedDirectory(walked.depth), {}};
}

std::vector<std::uint32_t> CdImage::sectorsOnPath(std::string_view path) {
    // A failure of the walk is not passed on; the sectors found up to that point are returned.
    const std::size_t depth = walk(path).depth;
    std::vector<std::uint32_t> sectors{root_.firstSector};
    for (std::size_t index = 0; index < depth; ++index) sectors.push_back(walked_[index].firstSector);
    return sectors;
}

CdListing CdImage::list(std::string_view path) {
    CdEntryFound found = entryAt(path);
    if (!found.failure.empty()) return {{}, found.failure};
    if (!found.entry || !found.entry->isDirectory) {
        // `missing` is set here to tell a wrong path from an image that cannot be read, which
        // returns above without it.
        return {{}, "no directory " + std::string(path) + " in the image", true};
    }
    return list(*found.entry);
}

CdBytesRead CdImage::read(const CdEntry& file, std::uint64_t offset, std::span<char> into) {
    if (file.isDirectory) return {0, file.dosName + " is a directory"};
    // Also keeps the subtraction below from wrapping around.
    if (offset >= file.size || into.empty()) return {};
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), file.size - offset));
    const std::uint64_t skipped = offset % cdSectorSize;
    // Whole sectors are read to cover an unaligned range: 5000 bytes from offset 3000 skip 952
    // bytes of the file's second sector and need (952 + 5000 + 2047) / 2048 = 3 sectors.
    const std::size_t sectors = static_cast<std::size_t>((skipped + count + cdSectorSize - 1) / cdSectorSize);
    if (std::string failure = readSectors(file.firstSector + offset / cdSectorSize, sectors); !failure.empty()) {
        return {0, failure};
    }
    // sectors_ begins at a sector boundary, so the bytes before `offset` are stepped over; `count`
    // never exceeds into.size().
    std::copy_n(sectors_.begin() + static_cast<std::ptrdiff_t>(skipped), count, into.begin());
    return {count, {}};
}

}  // namespace tarvex::posix
