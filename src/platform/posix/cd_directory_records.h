#pragma once
// Inside the POSIX layer: the directory records of an ISO 9660 image, read
// from the bytes of its sectors. Every length in a record is checked
// against the bytes at hand, so that a damaged record is a failure in
// words and never a read beyond them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvex::posix {

inline constexpr std::size_t cdSectorSize = 2048;

// The recording date of a record, as the image gives it (local time of
// the mastering, its offset from UTC left out).
struct CdDate {
    std::uint16_t year = 0;  // 1900 to 2155
    std::uint8_t month = 0;  // 1 to 12 on a sound image; 0 when none is recorded
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
};

struct CdEntry {
    std::string dosName;       // as DOSBox shows it (cd_names_posix.h); empty for the root
    bool isDirectory = false;
    bool isHidden = false;     // the record's existence flag: DOSBox shows the entry as hidden
    std::uint32_t firstSector = 0;  // of its data; a directory's identity in the image
    std::uint32_t size = 0;    // in bytes
    CdDate recorded;
};

// What the record at the start of `bytes` holds: its entry and its length,
// or a failure in words.
struct CdRecordRead {
    CdEntry entry;
    std::size_t length = 0;
    bool isSelfOrParent = false;  // the records "." and ".." that lead a directory
    std::string failure;
};

CdRecordRead readDirectoryRecord(std::span<const unsigned char> bytes);

// Appends the entries of one sector of a directory (the part of it within
// the directory's size), in their order, leaving out "." and "..". Returns
// a failure in words, or an empty text.
std::string appendSectorEntries(std::span<const unsigned char> sector, std::vector<CdEntry>& entries);

}  // namespace tarvex::posix
