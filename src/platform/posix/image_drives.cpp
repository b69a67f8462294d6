#include "platform/posix/image_drives.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

#include "platform/dos_path.h"
#include "platform/entry_attributes.h"
#include "platform/failure_numbers.h"
#include "platform/io_result.h"
#include "platform/posix/cd_image.h"
#include "platform/posix/platform_state.h"

namespace tarvex::posix {

namespace {

constexpr std::size_t readBlock = 64 * 1024;

std::string letterOf(int drive) { return std::string(1, static_cast<char>('A' + drive)); }

std::string insideImage(const std::vector<std::string>& components) {
    std::string path;
    for (const std::string& component : components) path += "\\" + component;
    return path;
}

std::string hostFormOf(const std::string& imagePath, const std::vector<std::string>& components) {
    std::string path = imagePath;
    for (const std::string& component : components) path += "/" + component;
    return path;
}

std::string readOnlyReason(int drive) {
    return "drive " + letterOf(drive) + ": is the CD image " + platform.drives[drive].imagePath +
           ", which is read-only";
}

std::string damageReason(int drive, const std::string& failure) {
    return "the CD image " + platform.drives[drive].imagePath + " is damaged: " + failure;
}

// A name that nothing has: 2 when the directory it is in is there, else 3.
std::uint16_t missingNumber(CdImage& image, const std::vector<std::string>& components) {
    const std::vector<std::string> parent(components.begin(), components.end() - 1);
    const CdEntryFound above = image.entryAt(insideImage(parent));
    return above.entry && above.entry->isDirectory ? fileNotFound : pathNotFound;
}

// The first sectors of the directories from the root down to `components`,
// which a directory entry that leads back to one of them repeats.
std::vector<std::uint32_t> ancestorSectors(CdImage& image, const std::vector<std::string>& components) {
    std::vector<std::uint32_t> sectors{image.root().firstSector};
    for (std::size_t count = 1; count <= components.size(); ++count) {
        const std::vector<std::string> leading(components.begin(), components.begin() + static_cast<long>(count));
        const CdEntryFound found = image.entryAt(insideImage(leading));
        if (found.entry) sectors.push_back(found.entry->firstSector);
    }
    return sectors;
}

FoundEntry foundEntryOf(const CdEntry& entry, const std::string& dosDirectory,
                        const std::vector<std::uint32_t>& ancestors) {
    EntryFacts facts;
    facts.kind = entry.isDirectory ? EntryKind::directory : EntryKind::regularFile;
    facts.hiddenName = entry.isHidden;
    facts.readable = true;
    facts.enterable = true;
    facts.readOnlyMount = true;
    if (entry.isDirectory) {
        facts.loopsBack = std::find(ancestors.begin(), ancestors.end(), entry.firstSector) != ancestors.end();
        facts.pathTooLong = dosPathTooLong(dosDirectory, entry.dosName);
    }
    return {attributesOf(facts), entry.dosName};
}

// The whole file into an anonymous file in memory, which the readers of
// text and record files then read as any other; 0, or the failure in words.
std::string copyIntoMemory(CdImage& image, const CdEntry& entry, int fd) {
    std::array<char, readBlock> block{};
    for (std::uint64_t offset = 0; offset < entry.size;) {
        const CdBytesRead got = image.read(entry, offset, block);
        if (!got.failure.empty()) return got.failure;
        if (got.count == 0) return "the file ends before its recorded size";
        if (::write(fd, block.data(), got.count) != static_cast<ssize_t>(got.count)) return "no memory for its copy";
        offset += got.count;
    }
    return ::lseek(fd, 0, SEEK_SET) == 0 ? "" : "no memory for its copy";
}

}  // namespace

bool isImageDrive(int drive) { return drive >= 0 && drive < driveCount && !platform.drives[drive].imagePath.empty(); }

void openDriveImage(int drive, const std::string& imagePath) {
    DriveState& state = platform.drives[drive];
    state.imagePath = imagePath;
    CdImageOpened opened = CdImage::open(imagePath);
    state.image = std::move(opened.image);
    state.imageFailure = std::move(opened.failure);
}

std::string imageMissingReason(int drive) {
    const DriveState& state = platform.drives[drive];
    std::string reason = "drive " + letterOf(drive) + ": is not there (";
    if (!state.mountedBy.empty()) reason += "mounted by " + state.mountedBy + "; ";
    // The reader names the file where the host refused it.
    if (!state.imageFailure.starts_with(state.imagePath)) reason += "the CD image " + state.imagePath + " cannot be read: ";
    reason += state.imageFailure;
    reason += "); mend the image or the setting";
    return reason;
}

HostPath imagePathOf(int drive, const std::vector<std::string>& components, Lookup lookup) {
    DriveState& state = platform.drives[drive];
    HostPath path{0, joinDosPath(drive, components), hostFormOf(state.imagePath, components), "", 0};
    if (lookup == Lookup::forCreate) {
        path.failure = writeProtected;
        path.reason = readOnlyReason(drive);
        path.error = EROFS;
        return path;
    }
    const CdEntryFound found = state.image->entryAt(insideImage(components));
    if (!found.failure.empty()) {
        path.failure = generalFailure;
        path.reason = damageReason(drive, found.failure);
        path.error = EIO;
    } else if (!found.entry) {
        path.failure = missingNumber(*state.image, components);
        path.reason = "no entry of the CD image has that name";
        path.error = ENOENT;
    } else {
        path.imageEntry = found.entry;
    }
    return path;
}

void openImageFile(OpenedFile& file, int flags, const char* operation) {
    const int drive = file.path.dosPath.front() - 'A';
    const auto fail = [&](std::uint16_t number, const std::string& reason) {
        setIoResult({number, operation, file.path.dosPath, file.path.hostPath, reason});
    };
    if ((flags & O_ACCMODE) != O_RDONLY) return fail(writeProtected, readOnlyReason(drive));
    if (file.path.imageEntry->isDirectory) return fail(accessDenied, "it is a directory");
    const int fd = ::memfd_create("tarvex-image-file", MFD_CLOEXEC);
    if (fd < 0) return fail(noMemoryLeft, "no memory for a copy of the file");
    const std::string failure = copyIntoMemory(*platform.drives[drive].image, *file.path.imageEntry, fd);
    if (!failure.empty()) {
        ::close(fd);
        return fail(generalFailure, damageReason(drive, failure));
    }
    file.fd = fd;
}

bool listImageDirectory(const std::string& dosDirectory, std::vector<FoundEntry>& entries) {
    const int drive = platform.current.drive;
    CdImage& image = *platform.drives[drive].image;
    const std::vector<std::string>& components = platform.current.ofDrive[drive];
    const CdListing listing = image.list(insideImage(components));
    if (!listing.failure.empty()) {
        setIoResult({generalFailure, "list the directory", dosDirectory, hostFormOf(platform.drives[drive].imagePath, components),
                     damageReason(drive, listing.failure)});
        return false;
    }
    const std::vector<std::uint32_t> ancestors = ancestorSectors(image, components);
    entries.clear();
    for (const CdEntry& entry : listing.entries) entries.push_back(foundEntryOf(entry, dosDirectory, ancestors));
    return true;
}

// The reader gives the label as DOS shows it (SHAREWAR.E4, CDROM123.); the
// search makes that form from the label's eleven characters itself, so the
// dot that the form puts in is taken out here.
std::string imageLabel(int drive) {
    std::string label = platform.drives[drive].image->volumeLabel();
    if (label.size() > 8 && label[8] == '.') {
        label.erase(8, 1);
    } else if (!label.empty() && label.back() == '.') {
        label.pop_back();
    }
    return label;
}

}  // namespace tarvex::posix
