/*
 * Builds area records and index entries as raw bytes at fixed offsets, and reads fields back the
 * same way. databaseOf() turns each area into a record with areaRecord(), and indexFile() then
 * derives the index from those finished records, so both halves agree on the shared fields. An
 * offset changed in areaRecord() must change in indexEntry() too.
 */
#include "support/records.h"

#include <stdexcept>

namespace tarvex::testing {

namespace {

void putText(std::string& record, std::size_t offset, std::size_t width, const std::string& text) {
    // A text as long as its field is refused too, because the NUL needs a byte: a 40-byte field
    // takes at most 39 characters.
    if (text.size() >= width) throw std::logic_error("text too long for its field: " + text);
    for (std::size_t i = 0; i < width; ++i) {
        // Bytes after the NUL keep what they held, so the fill pattern stays visible behind a
        // short text.
        record[offset + i] = i < text.size() ? text[i] : (i == text.size() ? '\0' : record[offset + i]);
    }
}

void putLittleEndian(std::string& record, std::size_t offset, std::uint32_t value, int bytes) {
    // Lowest byte first: 300 (0x012C) in two bytes becomes 2C 01.
    for (int i = 0; i < bytes; ++i) record[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string areaRecord(const AreaFields& fields) {
    std::string record(640, '\0');
    if (fields.fillReserved) {
        // The fill must come before the fields, which then overwrite their own bytes.
        for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(0xA0 + i % 7);
    }
    putText(record, 0, 70, fields.name);
    putLittleEndian(record, 70, static_cast<std::uint16_t>(fields.number), 2);
    putText(record, 72, 40, fields.uploadPath);
    putText(record, 112, 40, fields.downloadPath);
    putText(record, 152, 50, fields.fileListPath);
    record[202] = static_cast<char>(fields.attributes);
    putLittleEndian(record, 203, fields.group, 2);
    record[205] = static_cast<char>(fields.accessLevel);
    // With fillReserved a zero means "not given" and leaves the pattern in these four bytes.
    if (!fields.fillReserved || fields.indexedLong != 0) putLittleEndian(record, 206, fields.indexedLong, 4);
    record[210] = static_cast<char>(fields.downloadLevel);
    record[215] = static_cast<char>(fields.uploadLevel);
    // Longer input is cut at 13 bytes; shorter input leaves the remaining bytes as they were.
    for (std::size_t i = 0; i < fields.indexedBytes.size() && i < 13; ++i) record[235 + i] = fields.indexedBytes[i];
    if (!fields.ticTag.empty() || !fields.fillReserved) {
        for (std::size_t i = 0; i < fields.ticTag.size(); ++i) record[256 + i] = fields.ticTag[i];
        record[256 + fields.ticTag.size()] = '\0';
    }
    record[533] = static_cast<char>(fields.cdromFlag);
    return record;
}

std::string indexEntry(const std::string& record) {
    if (record.size() != 640) throw std::logic_error("not a 640-byte record");
    std::string entry;
    // The entry has its own field order: access level, long, indexed bytes, number, group, which
    // makes 1 + 4 + 13 + 2 + 2 = 22 bytes.
    entry += record[205];
    entry += record.substr(206, 4);
    entry += record.substr(235, 13);
    entry += record.substr(70, 2);
    entry += record.substr(203, 2);
    return entry;
}

std::string areaFile(const std::vector<std::string>& records) {
    std::string file;
    for (const auto& record : records) file += record;
    return file;
}

std::string indexFile(const std::vector<std::string>& records) {
    std::string file;
    for (const auto& record : records) file += indexEntry(record);
    return file;
}

// For n equal to the number of records this gives an empty string; beyond that substr throws.
std::string recordAt(const std::string& file, std::size_t n) { return file.substr(n * 640, 640); }

std::string textAt(const std::string& record, std::size_t offset, std::size_t width) {
    const std::string field = record.substr(offset, width);
    // Without a NUL, find gives npos and the whole width is returned.
    return field.substr(0, field.find('\0'));
}

int int16At(const std::string& record, std::size_t offset) {
    // The cast brings the sign back: FF FF reads as 65535 and becomes -1.
    return static_cast<std::int16_t>(uint16At(record, offset));
}

unsigned uint16At(const std::string& record, std::size_t offset) {
    // Through unsigned char, so that a byte above 0x7F is not sign-extended into the upper bits.
    return static_cast<unsigned char>(record[offset]) | (static_cast<unsigned char>(record[offset + 1]) << 8);
}

unsigned byteAt(const std::string& record, std::size_t offset) {
    return static_cast<unsigned char>(record[offset]);
}

AreaFields existingArea(int number, const std::string& name, const std::string& downloadPath,
                        std::uint8_t accessLevel) {
    AreaFields area;
    area.number = number;
    area.name = name;
    area.downloadPath = downloadPath;
    area.uploadPath = "C:\\UP\\";
    area.accessLevel = accessLevel;
    area.group = static_cast<std::uint16_t>(300 + number);
    // Differs from area to area, so that swapped records show: area 2 gets 0x02040608 and group
    // 302.
    area.indexedLong = 0x01020304u * static_cast<std::uint32_t>(number);
    area.indexedBytes = "ib" + std::to_string(number);
    area.ticTag = "TAG" + std::to_string(number);
    area.fillReserved = true;
    return area;
}

Database databaseOf(const std::vector<AreaFields>& areas) {
    std::vector<std::string> records;
    for (const AreaFields& area : areas) records.push_back(areaRecord(area));
    return {areaFile(records), indexFile(records)};
}

}  // namespace tarvex::testing
