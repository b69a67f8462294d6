#include "areadb/sort_list.h"

#include <algorithm>

#include "areadb/area_record.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"
#include "run/run_settings.h"

namespace tarvex {

std::string sortKeyOf(const AreaRecord& record, std::uint8_t sortMode) {
    const TextField field = sortMode == sortByDownloadPath ? downloadPathField : areaNameField;
    return cutTo(upperCased(record.text(field)), sortKeyMaximum);
}

void putInOrder(SortList& list) {
    // std::string compares its characters as unsigned char, and a string
    // before every longer string that begins with it.
    std::stable_sort(list.begin(), list.end(),
                     [](const SortEntry& a, const SortEntry& b) { return a.sortKey < b.sortKey; });
}

}  // namespace tarvex
