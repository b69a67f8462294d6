#pragma once
// Database bytes for tests, built here independently of the program's own
// record code: a 640-byte area record and its 22-byte index entry.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex::testing {

struct AreaFields {
    std::string name;
    int number = 0;
    std::string uploadPath;
    std::string downloadPath;
    std::string fileListPath;
    std::uint8_t attributes = 0;
    std::uint16_t group = 0;
    std::uint8_t accessLevel = 176;
    std::uint32_t indexedLong = 0;
    std::uint8_t downloadLevel = 176;
    std::uint8_t uploadLevel = 176;
    std::string indexedBytes;  // up to 13 bytes
    std::string ticTag;
    std::uint8_t cdromFlag = 0;
    // When set, every byte the program does not interpret gets a
    // recognisable non-zero value, to show that it is carried unchanged.
    bool fillReserved = false;
};

// An area already in the database whose every byte the program does not
// interpret is set (the reserved bytes, the indexed long and bytes, the
// TIC tag, the group, the upload path), so that a pass that changes one of
// them shows.
AreaFields existingArea(int number, const std::string& name, const std::string& downloadPath,
                        std::uint8_t accessLevel = 176);

// The 640 bytes of the record.
std::string areaRecord(const AreaFields& fields);
// The 22 bytes of the index entry derived from a 640-byte record.
std::string indexEntry(const std::string& record);
// The records one after the other, and their index.
std::string areaFile(const std::vector<std::string>& records);
std::string indexFile(const std::vector<std::string>& records);

// SysFile.Dat and SysFile.Idx of `areas`, in their order.
struct Database {
    std::string areas;
    std::string index;
};
Database databaseOf(const std::vector<AreaFields>& areas);

// Reading a record back: record n of a SysFile.Dat image.
std::string recordAt(const std::string& file, std::size_t n);
std::string textAt(const std::string& record, std::size_t offset, std::size_t width);
int int16At(const std::string& record, std::size_t offset);
unsigned uint16At(const std::string& record, std::size_t offset);
unsigned byteAt(const std::string& record, std::size_t offset);

}  // namespace tarvex::testing
