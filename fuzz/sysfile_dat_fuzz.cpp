// SysFile.Dat as another program may have left it: the input cut into
// 640-byte records (the last one filled with zeros), each read field by
// field, its index entry derived, and the records put in the order of both
// sorts.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "areadb/sort_list.h"
#include "fuzz_input.h"
#include "platform/upper_case.h"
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

// The key the order follows, taken here the plain way: the field's text,
// upper-cased and cut.
std::string keyOf(const AreaRecord& record, std::uint8_t sortMode) {
    std::string key = upperCased(record.textView(sortMode == sortByDownloadPath ? downloadPathField : areaNameField));
    if (key.size() > sortKeyMaximum) key.resize(sortKeyMaximum);
    return key;
}

void checkOrder(const std::vector<AreaRecord>& records, std::uint8_t sortMode) {
    SortList list(sortMode);
    for (const AreaRecord& record : records) list.add(record.bytes.data());
    const std::vector<std::int32_t> positions = list.positionsInOrder();
    require(positions.size() == records.size());
    std::vector<bool> seen(records.size(), false);
    for (std::size_t index = 0; index < positions.size(); ++index) {
        const auto position = static_cast<std::size_t>(positions[index]);
        require(position < records.size() && !seen[position]);
        seen[position] = true;
        if (index == 0) continue;
        const auto previous = static_cast<std::size_t>(positions[index - 1]);
        // std::string compares as unsigned bytes, a prefix first.
        const std::string before = keyOf(records[previous], sortMode);
        const std::string after = keyOf(records[position], sortMode);
        require(before <= after);
        if (before == after) require(previous < position);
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
