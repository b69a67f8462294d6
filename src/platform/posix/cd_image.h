#pragma once
// Inside the POSIX layer: a CD image read as DOSBox shows it when it mounts
// the image with imgmount. The image is an ISO file (2048-byte sectors), a
// raw image of 2352-byte (or 2336-byte) sectors, or a CUE sheet with its
// data file; only its primary volume descriptor is read (no Joliet, no
// Rock Ridge names). In a raw sector the data is found where the volume
// descriptor is: a 2336-byte sector holds it after its subheader, or (as
// DOSBox 0.74-3 alone reads it) after room for a 2352-byte sector's header. It is read, never written. A damaged, truncated or
// foreign file gives a failure in words, never a read beyond what it holds:
// every listing reads one directory, and every read is bounded by the
// image, so that no damage leads to a loop. A directory whose records lead
// back to an ancestor is the walker's to notice (CdEntry::firstSector is a
// directory's identity).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/posix/cd_directory_records.h"

namespace tarvex::posix {

struct CdListing {
    std::vector<CdEntry> entries;
    std::string failure;  // in words; empty when the directory was read
    bool missing = false;  // the path leads to no directory of the image (not a failure of the image)
};

struct CdEntryFound {
    std::optional<CdEntry> entry;  // none, with no failure: the path leads nowhere
    std::string failure;
};

struct CdBytesRead {
    std::size_t count = 0;
    std::string failure;
};

class CdImage;

struct CdImageOpened {
    std::unique_ptr<CdImage> image;
    std::string failure;  // in words, when there is no image
};

class CdImage {
public:
    // Opens the image, or the CUE sheet (a name ending in .cue, any case)
    // and the data file it names, relative to the sheet's directory.
    static CdImageOpened open(const std::string& hostPath);

    CdImage(const CdImage&) = delete;
    CdImage& operator=(const CdImage&) = delete;
    ~CdImage();

    // As DOSBox gives it (cd_names_posix.h); empty when the image has none.
    const std::string& volumeLabel() const { return label_; }

    const CdEntry& root() const { return root_; }

    // The entry at `path`: components separated by `\` or `/`, each the DOS
    // name of an entry (matched case-blind; the first of equal names); an
    // empty path, or `\`, is the root.
    CdEntryFound entryAt(std::string_view path);

    // The first sectors of the root and of each entry on `path` as far as
    // it leads, its last one included: what a directory record that leads
    // back up the tree repeats.
    std::vector<std::uint32_t> sectorsOnPath(std::string_view path);

    // The entries of a directory in the order of its records, which is the
    // order in which DOSBox lists them (and, as mastered, that of their names).
    CdListing list(const CdEntry& directory);
    CdListing list(std::string_view path);

    // Up to into.size() bytes of the file from `offset`; fewer only at its end.
    CdBytesRead read(const CdEntry& file, std::uint64_t offset, std::span<char> into);

private:
    struct Source;

    // A directory's entries as kept, in the order of its records, with
    // their places in the order of their names (equal names in the order
    // of their records) for a lookup by name that scans no directory.
    struct KeptListing {
        explicit KeptListing(std::vector<CdEntry> listed);
        const CdEntry* named(const std::string& dosName) const;  // the first of that name; nullptr: none
        std::vector<CdEntry> entries;
        std::vector<std::uint32_t> byName;
    };

    // How far a lookup of a path got: its first `depth` entries are the
    // start of walked_; `reachedEnd` when they are all of its components.
    struct PathWalk {
        std::size_t depth = 0;
        bool reachedEnd = false;
        std::string failure;
    };

    CdImage(std::unique_ptr<Source> source, CdEntry root, std::string label);

    // Reads `count` sectors from `first` into the start of sectors_; a
    // failure in words.
    std::string readSectors(std::uint64_t first, std::size_t count);
    CdListing listingRead(const CdEntry& directory);
    // The listing of a directory as kept in listed_, valid until the next
    // listing; nullptr, with `failure` set, when it cannot be read.
    const KeptListing* keptListing(const CdEntry& directory, std::string& failure);
    // Looks `path` up, going on from where it parts from walked_, which it
    // leaves holding the entries on its way as far as it got.
    PathWalk walk(std::string_view path);
    // Makes room in listed_: keeps only the listings of the root and of the
    // directories on walked_, which the lookups that follow pass through again.
    void forgetListingsOffTheWalk();
    static std::uint64_t listingKeyOf(const CdEntry& directory);
    // The directory that the first `depth` entries of walked_ lead to.
    const CdEntry& walkedDirectory(std::size_t depth) const { return depth == 0 ? root_ : walked_[depth - 1]; }

    std::unique_ptr<Source> source_;
    CdEntry root_;
    std::string label_;
    std::vector<unsigned char> sectors_;  // grows to the largest read, never shrinks
    // The directories listed, by their first sector and size (listingKeyOf):
    // every lookup of a path lists the directories on its way. When it would
    // hold more entries than the part of the tree a scan is in, it keeps
    // only the directories on the way to the one listed.
    std::unordered_map<std::uint64_t, KeptListing> listed_;
    std::size_t listedEntryCount_ = 0;
    // The entries that the last path looked up passed through, from the
    // root's down: a lookup that shares the start of that path goes on from
    // where it parts, so that a walk down the tree never starts at the root.
    std::vector<CdEntry> walked_;
};

}  // namespace tarvex::posix
