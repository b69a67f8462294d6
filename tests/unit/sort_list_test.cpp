#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "areadb/sort_list.h"
#include "platform/upper_case.h"
#include "shared/area_record.h"
#include "shared/run_settings.h"

namespace tarvex {
namespace {

// The positions of areas of these names, given in file order, once put in
// order by name.
std::vector<std::int32_t> orderOf(const std::vector<std::string>& names) {
    SortList list(sortByName);
    for (const std::string& name : names) {
        AreaRecord record;
        record.setText(areaNameField, name);
        list.add(record.bytes.data());
    }
    return list.positionsInOrder();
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
        // Past the first eight bytes, where the rest of the key decides.
        {"long keys that differ late", {"SHAREWARE UTILS", "SHAREWARE GAMES", "SHAREWARE"}, {2, 1, 0}},
        {"a long prefix before the longer key", {"SHAREWARE GAMESX", "SHAREWARE GAMES", "SHAREWAR"}, {2, 1, 0}},
        {"long equal keys stay in file order", {"SHAREWARE GAMES", "SHAREWARE ARTS", "SHAREWARE GAMES"}, {1, 0, 2}},
        {"a byte above 127 late in the key", {"SHAREWARE \x8E", "SHAREWARE Z"}, {1, 0}},
        {"a whole name of 69 characters", {std::string(69, 'B'), std::string(68, 'B') + "A"}, {1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(orderOf(c.keys), c.order) << c.what;
}

TEST(SortList, KeepsFileOrderOfManyEqualKeys) {
    std::vector<std::string> keys;
    for (int i = 0; i < 2000; ++i) keys.push_back(i % 3 == 0 ? "X LONGER THAN EIGHT" : "W LONGER THAN EIGHT");
    const std::vector<std::int32_t> order = orderOf(keys);
    std::vector<std::int32_t> expected;
    for (int i = 0; i < 2000; ++i) if (i % 3 != 0) expected.push_back(i);
    for (int i = 0; i < 2000; ++i) if (i % 3 == 0) expected.push_back(i);
    EXPECT_EQ(order, expected);
}

// Many names of few letters, with long shared beginnings and every length
// from empty to the whole field, against a plain stable sort of the
// upper-cased names.
TEST(SortList, OrdersManyNamesAsAPlainStableSortDoes) {
    const std::string prefixes[] = {"", "SHAREWARE ", "shareware games ", "SHAREWARE GAMES ARCADE AND MORE "};
    const char letters[] = {'A', 'a', 'B', ' ', '1', '\x82', '\x90', '\xFF'};
    std::mt19937 random(11);
    std::vector<std::string> names;
    for (int i = 0; i < 6000; ++i) {
        std::string name = prefixes[random() % std::size(prefixes)];
        const std::size_t length = random() % 40;
        for (std::size_t k = 0; k < length; ++k) name += letters[random() % std::size(letters)];
        names.push_back(name.substr(0, areaNameField.width - 1));
    }
    std::vector<std::int32_t> expected(names.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&names](std::int32_t a, std::int32_t b) { return upperCased(names[a]) < upperCased(names[b]); });
    EXPECT_EQ(orderOf(names), expected);
}

TEST(SortList, KeyIsTheUpperCasedNameOrDownloadPath) {
    // By name the upper-cased "gam\x82s" (\x90) comes after "GAM\x8Fs"; as
    // they stand it would come before. By download path the order turns.
    const std::vector<std::pair<std::string, std::string>> areas = {
        {"gam\x82s and more", "c:\\b\\"},
        {"GAM\x8Fs", "D:\\A\\"},
    };
    SortList byName(sortByName);
    SortList byPath(sortByDownloadPath);
    for (const auto& [name, path] : areas) {
        AreaRecord record;
        record.setText(areaNameField, name);
        record.setText(downloadPathField, path);
        byName.add(record.bytes.data());
        byPath.add(record.bytes.data());
    }
    EXPECT_EQ(byName.positionsInOrder(), (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(byPath.positionsInOrder(), (std::vector<std::int32_t>{0, 1}));
}

}  // namespace
}  // namespace tarvex
