#pragma once
// The order of SORT:N and SORT:D: one key and one record position per
// area, ordered by the keys with areas of equal keys in file order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

struct AreaRecord;

inline constexpr std::size_t sortKeyMaximum = 80;

struct SortEntry {
    std::string sortKey;
    std::int32_t recordPosition;  // from 0, in SysFile.Dat before the sort
};

using SortList = std::vector<SortEntry>;

// The area's name (SORT:N) or download path (SORT:D), upper-cased and cut
// to sortKeyMaximum characters.
std::string sortKeyOf(const AreaRecord& record, std::uint8_t sortMode);

// Ascending keys, compared byte by byte as unsigned values, a key before
// every longer key that begins with it; entries of equal keys keep their
// order in the list.
void putInOrder(SortList& list);

}  // namespace tarvex
