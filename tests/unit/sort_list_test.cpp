#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "areadb/sort_list.h"
#include "shared/area_record.h"
#include "shared/run_settings.h"

namespace tarvex {
namespace {

// The positions of the keys, given in file order, once put in order.
std::vector<std::int32_t> orderOf(const std::vector<std::string>& keys) {
    SortList list;
    for (std::size_t i = 0; i < keys.size(); ++i) list.push_back({keys[i], static_cast<std::int32_t>(i)});
    putInOrder(list);
    std::vector<std::int32_t> positions;
    for (const SortEntry& entry : list) positions.push_back(entry.recordPosition);
    return positions;
}

TEST(SortList, OrdersKeysByUnsignedBytes) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<std::int32_t> order;
    };
    const Case cases[] = {
        {"equal keys stay in file order", {"B", "A", "B", "A", "B"}, {1, 3, 0, 2, 4}},
        {"a prefix before the longer key", {"GAMESX", "GAMES", "GAME"}, {2, 1, 0}},
        {"a blank before a letter or a digit", {"A1", "AB", "A B"}, {2, 0, 1}},
        {"bytes above 127 after the letters", {"\x8E" "PFEL", "ZEBRA", "APFEL"}, {2, 1, 0}},
        {"the empty key first", {"A", "", "A"}, {1, 0, 2}},
        {"no keys", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(orderOf(c.keys), c.order) << c.what;
}

TEST(SortList, KeepsFileOrderOfManyEqualKeys) {
    std::vector<std::string> keys;
    for (int i = 0; i < 2000; ++i) keys.push_back(i % 3 == 0 ? "X" : "W");
    const std::vector<std::int32_t> order = orderOf(keys);
    std::vector<std::int32_t> expected;
    for (int i = 0; i < 2000; ++i) if (i % 3 != 0) expected.push_back(i);
    for (int i = 0; i < 2000; ++i) if (i % 3 == 0) expected.push_back(i);
    EXPECT_EQ(order, expected);
}

TEST(SortList, KeyIsTheUpperCasedNameOrDownloadPath) {
    AreaRecord record;
    record.setText(areaNameField, "Gam\x82s and more");
    record.setText(downloadPathField, "d:\\games\\");
    EXPECT_EQ(sortKeyOf(record, sortByName), "GAM\x90S AND MORE");
    EXPECT_EQ(sortKeyOf(record, sortByDownloadPath), "D:\\GAMES\\");
}

}  // namespace
}  // namespace tarvex
