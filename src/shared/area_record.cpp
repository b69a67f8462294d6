/*
 * Reads and writes the fields of an area record in its raw bytes and derives the index entry from
 * them. Numbers go through uint16At and putUint16, which fix the byte order whatever the machine's
 * own is. indexEntryOf copies the stored bytes unchanged, so an entry agrees with its record as
 * long as it is made after the last change to it.
 */
#include "shared/area_record.h"

#include <algorithm>
#include <cstring>

namespace tarvex {

namespace {

// Low byte first: 0x2C, 0x01 is 44 + 256 = 300.
std::uint16_t uint16At(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void putUint16(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

// Where the fields of an index entry lie.
constexpr std::size_t indexAccessLevelOffset = 0;
// Offset 1 is not aligned for a four-byte integer, so the field is copied as bytes.
constexpr std::size_t indexIndexedLongOffset = 1;
constexpr std::size_t indexedLongWidth = 4;
constexpr std::size_t indexIndexedBytesOffset = 5;
// The bytes field has offsets 5 to 17, so indexedBytesWidth may be at most 13; the end of a wider
// one would be overwritten by the number.
constexpr std::size_t indexAreaNumberOffset = 18;
constexpr std::size_t indexAreaGroupOffset = 20;

}  // namespace

std::string AreaRecord::text(TextField field) const { return std::string(textView(field)); }

// The view points into the record and must not outlive it; a later setText on the field shows
// through. Text without a zero byte takes the full width.
std::string_view AreaRecord::textView(TextField field) const {
    const char* start = reinterpret_cast<const char*>(bytes.data()) + field.offset;
    const auto* end = static_cast<const char*>(std::memchr(start, '\0', field.width));
    return std::string_view(start, end == nullptr ? field.width : static_cast<std::size_t>(end - start));
}

// Keeps at most width - 1 characters, so that the zero fits; the width must be at least 1. Bytes
// after the zero stay: "ABC" over "HELLO" leaves the O behind it.
void AreaRecord::setText(TextField field, std::string_view value) {
    const std::size_t length = std::min(value.size(), field.width - 1);
    std::copy_n(value.begin(), length, bytes.begin() + static_cast<std::ptrdiff_t>(field.offset));
    bytes[field.offset + length] = 0;
}

std::int16_t AreaRecord::areaNumber() const {
    return static_cast<std::int16_t>(uint16At(&bytes[areaNumberOffset]));
}

void AreaRecord::setAreaNumber(std::int16_t number) {
    putUint16(&bytes[areaNumberOffset], static_cast<std::uint16_t>(number));
}

std::uint16_t AreaRecord::areaGroup() const { return uint16At(&bytes[areaGroupOffset]); }

void AreaRecord::setAreaGroup(std::uint16_t group) { putUint16(&bytes[areaGroupOffset], group); }

AreaIndexRecord indexEntryOf(const AreaRecord& record) {
    AreaIndexRecord entry;
    const auto copyField = [&](std::size_t from, std::size_t width, std::size_t to) {
        std::copy_n(record.bytes.begin() + static_cast<std::ptrdiff_t>(from), width,
                    entry.bytes.begin() + static_cast<std::ptrdiff_t>(to));
    };
    entry.bytes[indexAccessLevelOffset] = record.byteAt(accessLevelOffset);
    copyField(indexedLongOffset, indexedLongWidth, indexIndexedLongOffset);
    copyField(indexedBytesOffset, indexedBytesWidth, indexIndexedBytesOffset);
    copyField(areaNumberOffset, 2, indexAreaNumberOffset);
    // A group above 32767 keeps its two bytes: the BBS reads them as it
    // wrote them into the record.
    copyField(areaGroupOffset, 2, indexAreaGroupOffset);
    return entry;
}

}  // namespace tarvex
