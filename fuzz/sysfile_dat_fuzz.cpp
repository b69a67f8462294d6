// SysFile.Dat as another program may have left it: the input cut into
// 640-byte records (the last one filled with zeros), each read field by
// field, its index entry derived, and the records put in the order of both
// sorts.
#include <algorithm>
#include <cstring>

#include "areadb/sort_list.h"
#include "fuzz_input.h"
#include "shared/area_record.h"
#include "shared/run_settings.h"

namespace tarvex::fuzz {
namespace {

constexpr TextField textFields[] = {areaNameField, uploadPathField, downloadPathField, fileListPathField,
                                    ticTagField};

void checkRecord(const AreaRecord& record) {
    for (const TextField field : textFields) {
        const std::string text = record.text(field);
        // A field without a NUL (written by another program) ends with the field.
        require(text.size() <= field.width);
        require(text.find('\0') == std::string::npos);
    }
    const AreaIndexRecord entry = indexEntryOf(record);
    require(entry.bytes[0] == record.byteAt(accessLevelOffset));
    require(std::memcmp(&entry.bytes[1], &record.bytes[indexedLongOffset], 4) == 0);
    require(std::memcmp(&entry.bytes[5], &record.bytes[indexedBytesOffset], indexedBytesWidth) == 0);
    require(std::memcmp(&entry.bytes[18], &record.bytes[areaNumberOffset], 2) == 0);
    require(std::memcmp(&entry.bytes[20], &record.bytes[areaGroupOffset], 2) == 0);
}

void checkOrder(const std::vector<AreaRecord>& records, std::uint8_t sortMode) {
    SortList list;
    for (std::size_t position = 0; position < records.size(); ++position) {
        list.push_back({sortKeyOf(records[position], sortMode), static_cast<std::int32_t>(position)});
        require(list.back().sortKey.size() <= sortKeyMaximum);
    }
    putInOrder(list);
    for (std::size_t index = 1; index < list.size(); ++index) {
        const SortEntry& before = list[index - 1];
        const SortEntry& after = list[index];
        require(before.sortKey <= after.sortKey);
        if (before.sortKey == after.sortKey) require(before.recordPosition < after.recordPosition);
    }
}

}  // namespace
}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvex;
    std::vector<AreaRecord> records;
    for (std::size_t offset = 0; offset < size; offset += areaRecordSize) {
        AreaRecord record;
        std::copy_n(data + offset, std::min(areaRecordSize, size - offset), record.bytes.begin());
        fuzz::checkRecord(record);
        records.push_back(record);
    }
    fuzz::checkOrder(records, sortByName);
    fuzz::checkOrder(records, sortByDownloadPath);
    return 0;
}
