#pragma once
// The two record layouts of the area database, byte for byte: AreaRecord
// (640 bytes, SysFile.Dat) and AreaIndexRecord (22 bytes, SysFile.Idx).
// Integers are little-endian; every byte the program does not interpret is
// carried unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex {

inline constexpr std::size_t areaRecordSize = 640;
inline constexpr std::size_t areaIndexRecordSize = 22;

// A text field of the record: its offset and width (at most width - 1
// characters and a NUL).
struct TextField {
    std::size_t offset;
    std::size_t width;
};

inline constexpr TextField areaNameField{0, 70};
inline constexpr TextField uploadPathField{72, 40};
inline constexpr TextField downloadPathField{112, 40};
inline constexpr TextField fileListPathField{152, 50};
// The TIC tag has no width of its own: it may run up to cdromFlag.
inline constexpr TextField ticTagField{256, 277};

inline constexpr std::size_t areaNumberOffset = 70;
inline constexpr std::size_t attributesOffset = 202;
inline constexpr std::size_t areaGroupOffset = 203;
inline constexpr std::size_t accessLevelOffset = 205;
inline constexpr std::size_t indexedLongOffset = 206;
inline constexpr std::size_t downloadLevelOffset = 210;
inline constexpr std::size_t uploadLevelOffset = 215;
inline constexpr std::size_t indexedBytesOffset = 235;
inline constexpr std::size_t indexedBytesWidth = 13;
inline constexpr std::size_t cdromFlagOffset = 533;

struct AreaRecord {
    std::array<std::uint8_t, areaRecordSize> bytes{};

    // The text up to the first NUL, never beyond the field.
    std::string text(TextField field) const;
    // The same text where it stands in the record, valid while the record is.
    std::string_view textView(TextField field) const;
    // Stores the text (cut to width - 1) and a NUL.
    void setText(TextField field, std::string_view value);

    std::int16_t areaNumber() const;
    void setAreaNumber(std::int16_t number);
    std::uint16_t areaGroup() const;
    void setAreaGroup(std::uint16_t group);
    std::uint8_t byteAt(std::size_t offset) const { return bytes[offset]; }
    void setByteAt(std::size_t offset, std::uint8_t value) { bytes[offset] = value; }
};

struct AreaIndexRecord {
    std::array<std::uint8_t, areaIndexRecordSize> bytes{};
};

// The index entry of a record, as written: access level, indexedLong,
// indexedBytes, area number and group (the group's two bytes as they are).
AreaIndexRecord indexEntryOf(const AreaRecord& record);

}  // namespace tarvex
