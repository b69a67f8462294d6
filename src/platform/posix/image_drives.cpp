// The drives that are CD images: everything is read from the image, which
// never changes, and nothing is written to it.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/dos_path.h"
#include "platform/entry_attributes.h"
#include "platform/failure_numbers.h"
#include "platform/file_names.h"
#include "platform/host/search_results.h"
#include "platform/io_result.h"
#include "platform/posix/cd_image.h"
#include "platform/posix/drive_backends.h"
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

std::string readOnlyReason(int drive, const std::string& imagePath) {
    return "drive " + letterOf(drive) + ": is the CD image " + imagePath + ", which is read-only";
}

std::string damageReason(const std::string& imagePath, const std::string& failure) {
    return "the CD image " + imagePath + " is damaged: " + failure;
}

// A name that nothing has: 2 when the directory it is in is there, else 3.
std::uint16_t missingNumber(CdImage& image, const std::vector<std::string>& components) {
    const std::vector<std::string> parent(components.begin(), components.end() - 1);
    const CdEntryFound above = image.entryAt(insideImage(parent));
    return above.entry && above.entry->isDirectory ? fileNotFound : pathNotFound;
}

FoundEntry foundEntryOf(const CdEntry& entry, const std::string& dosDirectory,
                        const std::vector<std::uint32_t>& ancestors) {
    EntryFacts facts;
    facts.kind = entry.isDirectory ? EntryType::directory : EntryType::regularFile;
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
    std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, readBlock)));
    for (std::uint64_t offset = 0; offset < entry.size;) {
        const CdBytesRead got = image.read(entry, offset, block);
        if (!got.failure.empty()) return got.failure;
        if (got.count == 0) return "the file ends before its recorded size";
        if (::write(fd, block.data(), got.count) != static_cast<ssize_t>(got.count)) return "no memory for its copy";
        offset += got.count;
    }
    return ::lseek(fd, 0, SEEK_SET) == 0 ? "" : "no memory for its copy";
}

class ImageDrive final : public DriveBackend {
public:
    ImageDrive(int drive, const std::string& imagePath) : drive_(drive), imagePath_(imagePath) {
        CdImageOpened opened = CdImage::open(imagePath);
        image_ = std::move(opened.image);
        failure_ = std::move(opened.failure);
    }

    bool isThere() override { return image_ != nullptr; }

    std::string missingReason() override {
        const DriveState& state = platform.drives[drive_];
        std::string reason = "drive " + letterOf(drive_) + ": is not there (";
        if (!state.mountedBy.empty()) reason += "mounted by " + state.mountedBy + "; ";
        // The reader names the file where the host refused it.
        if (!failure_.starts_with(imagePath_)) reason += "the CD image " + imagePath_ + " cannot be read: ";
        reason += failure_;
        reason += "); mend the image or the setting";
        return reason;
    }

    // The host path is the image's path with the components after it, for
    // messages alone; the entry found goes with the path.
    HostPath resolve(const std::vector<std::string>& components, Lookup lookup) override {
        HostPath path{0, joinDosPath(drive_, components), hostFormOf(imagePath_, components), "", 0};
        if (lookup == Lookup::forCreate) {
            path.failure = writeProtected;
            path.reason = readOnlyReason(drive_, imagePath_);
            path.error = EROFS;
            return path;
        }
        const CdEntryFound found = image_->entryAt(insideImage(components));
        if (!found.failure.empty()) {
            path.failure = generalFailure;
            path.reason = damageReason(imagePath_, found.failure);
            path.error = EIO;
        } else if (!found.entry) {
            path.failure = missingNumber(*image_, components);
            path.reason = "no entry of the CD image has that name";
            path.error = ENOENT;
        } else {
            path.entry = found.entry;
        }
        return path;
    }

    int enterError(const HostPath& path, Lookup) override { return path.entry->isDirectory ? 0 : ENOTDIR; }

    EntryKind entryKind(const HostPath& path) override {
        return path.entry->isDirectory ? EntryKind::other : EntryKind::file;
    }

    // What the host has under the image's path and the components (nothing)
    // refuses nothing; the creation that follows does.
    std::string replaceRefusal(const HostPath&) override { return {}; }

    std::optional<std::vector<FoundEntry>> listCurrentDirectory(const std::string& dosDirectory,
                                                                const SearchedEntries& wanted) override {
        const std::vector<std::string>& components = platform.current.ofDrive[drive_];
        const std::string path = insideImage(components);
        const CdListing listing = image_->list(path);
        if (!listing.failure.empty()) {
            setIoResult({generalFailure, "list the directory", dosDirectory, hostFormOf(imagePath_, components),
                         damageReason(imagePath_, listing.failure)});
            return std::nullopt;
        }
        const std::vector<std::uint32_t> ancestors = image_->sectorsOnPath(path);
        std::vector<FoundEntry> found;
        for (const CdEntry& entry : listing.entries) {
            if (matchesWildcard(wanted.pattern, entry.dosName)) {
                found.push_back(foundEntryOf(entry, dosDirectory, ancestors));
            }
        }
        return found;
    }

    // The whole file is copied into memory, where the readers of text and
    // record files read it as any other.
    void openForReading(OpenedFile& file, const char* operation) override {
        const auto fail = [&](std::uint16_t number, const std::string& reason) {
            setIoResult({number, operation, file.path.dosPath, file.path.hostPath, reason});
        };
        if (file.path.entry->isDirectory) return fail(accessDenied, "it is a directory");
        const int fd = ::memfd_create("tarvex-image-file", MFD_CLOEXEC);
        if (fd < 0) return fail(noMemoryLeft, "no memory for a copy of the file");
        const std::string failure = copyIntoMemory(*image_, *file.path.entry, fd);
        if (!failure.empty()) {
            ::close(fd);
            return fail(generalFailure, damageReason(imagePath_, failure));
        }
        file.fd = fd;
    }

    void create(OpenedFile& file, const FileCreation&, const char* operation) override {
        setIoResult({writeProtected, operation, file.path.dosPath, file.path.hostPath, readOnlyReason(drive_, imagePath_)});
    }

    int renameNoReplace(const HostPath&, const HostPath&, OnAbnormalEnd) override { return EROFS; }

    int erase(const HostPath&) override { return EROFS; }

    // The reader gives the label as DOS shows it (SHAREWAR.E4, CDROM123.);
    // the search makes that form from the label's eleven characters itself,
    // so the dot that the form puts in is taken out here.
    std::string label() override {
        std::string label = image_->volumeLabel();
        if (label.size() > 8 && label[8] == '.') {
            label.erase(8, 1);
        } else if (!label.empty() && label.back() == '.') {
            label.pop_back();
        }
        return label;
    }

private:
    int drive_;
    std::string imagePath_;
    std::unique_ptr<CdImage> image_;  // nullptr when it could not be opened
    std::string failure_;             // then why not
};

}  // namespace

std::unique_ptr<DriveBackend> imageDrive(int drive, const std::string& imagePath) {
    return std::make_unique<ImageDrive>(drive, imagePath);
}

}  // namespace tarvex::posix
