#include "platform/posix/cd_directory_records.h"

#include "platform/posix/cd_names.h"

namespace tarvex::posix {

namespace {

// The layout of a directory record.
constexpr std::size_t lengthAt = 0;
constexpr std::size_t attributeRecordLengthAt = 1;
constexpr std::size_t extentAt = 2;      // both byte orders; the little-endian half first
constexpr std::size_t dataLengthAt = 10;
constexpr std::size_t dateAt = 18;
constexpr std::size_t flagsAt = 25;
constexpr std::size_t identifierLengthAt = 32;
constexpr std::size_t identifierAt = 33;

constexpr unsigned char hiddenFlag = 0x01;
constexpr unsigned char directoryFlag = 0x02;
constexpr unsigned yearsFrom = 1900;

std::uint32_t littleEndian32(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8U |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16U | static_cast<std::uint32_t>(bytes[at + 3]) << 24U;
}

CdDate dateOf(std::span<const unsigned char> bytes) {
    return {static_cast<std::uint16_t>(yearsFrom + bytes[dateAt]), bytes[dateAt + 1], bytes[dateAt + 2],
            bytes[dateAt + 3],                                     bytes[dateAt + 4], bytes[dateAt + 5]};
}

// A name that holds a separator of DOS paths leads nowhere in DOS: a
// path that names it names something else (no mastering tool writes one,
// but a damaged image may hold it).
bool dosPathCanName(const std::string& dosName) {
    return dosName.find_first_of("\\/") == std::string::npos;
}

CdRecordRead failed(std::string reason) {
    CdRecordRead read;
    read.failure = std::move(reason);
    return read;
}

}  // namespace

CdRecordRead readDirectoryRecord(std::span<const unsigned char> bytes) {
    if (bytes.size() <= identifierAt) return failed("a directory record is cut short");
    const std::size_t length = bytes[lengthAt];
    const std::size_t identifierLength = bytes[identifierLengthAt];
    if (length > bytes.size()) return failed("a directory record runs past the end of its sector");
    if (length <= identifierAt) return failed("a directory record is shorter than the smallest one");
    if (identifierLength == 0) return failed("a directory record has no name");
    if (identifierAt + identifierLength > length) return failed("a directory record holds a name longer than itself");
    CdRecordRead read;
    read.length = length;
    const unsigned char flags = bytes[flagsAt];
    const std::string_view identifier(reinterpret_cast<const char*>(bytes.data() + identifierAt), identifierLength);
    read.isSelfOrParent = identifierLength == 1 && (identifier[0] == '\0' || identifier[0] == '\1');
    read.entry.dosName = read.isSelfOrParent ? std::string() : cdDosNameOf(identifier);
    if (!read.isSelfOrParent && read.entry.dosName.empty()) return failed("a directory record has an empty name");
    read.entry.isDirectory = (flags & directoryFlag) != 0;
    read.entry.isHidden = (flags & hiddenFlag) != 0;
    // The data follows the extended attribute record, where there is one.
    read.entry.firstSector = littleEndian32(bytes, extentAt) + bytes[attributeRecordLengthAt];
    read.entry.size = littleEndian32(bytes, dataLengthAt);
    read.entry.recorded = dateOf(bytes);
    return read;
}

std::string appendSectorEntries(std::span<const unsigned char> sector, std::vector<CdEntry>& entries) {
    std::size_t at = 0;
    // A record never crosses into the next sector; the zeros after the last
    // one of a sector pad it.
    while (at < sector.size() && sector[at + lengthAt] != 0) {
        CdRecordRead read = readDirectoryRecord(sector.subspan(at));
        if (!read.failure.empty()) return read.failure + " (at byte " + std::to_string(at) + " of its sector)";
        if (!read.isSelfOrParent && dosPathCanName(read.entry.dosName)) entries.push_back(std::move(read.entry));
        at += read.length;
    }
    return {};
}

}  // namespace tarvex::posix
