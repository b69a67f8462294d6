#include "areadb/sort_list.h"

#include <algorithm>

#include "platform/upper_case.h"
#include "shared/area_record.h"
#include "shared/run_settings.h"

namespace tarvex {

std::string sortKeyOf(const AreaRecord& record, std::uint8_t sortMode) {
    const TextField field = sortMode == sortByDownloadPath ? downloadPathField : areaNameField;
    std::string key = record.text(field);
    if (key.size() > sortKeyMaximum) key.resize(sortKeyMaximum);
    for (char& character : key) character = upperCase(character);
    return key;
}

void putInOrder(SortList& list) {
    // std::string compares its characters as unsigned char, and a string
    // before every longer string that begins with it.
    std::stable_sort(list.begin(), list.end(),
                     [](const SortEntry& a, const SortEntry& b) { return a.sortKey < b.sortKey; });
}

}  // namespace tarvex
