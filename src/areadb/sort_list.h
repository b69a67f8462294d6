#pragma once
// The order of SORT:N and SORT:D: one key and one record position per
// area, ordered by the keys with areas of equal keys in file order. The
// keys lie side by side in one block of text, each with its first eight
// bytes as a number, so that most comparisons take one step and none
// builds a string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

inline constexpr std::size_t sortKeyMaximum = 80;

class SortList {
public:
    // Keys from the area's name (sortByName) or download path
    // (sortByDownloadPath).
    explicit SortList(std::uint8_t sortMode);

    void reserve(std::size_t areas);
    // The area in the 640 bytes of `record`, the next in file order: its
    // name or download path, upper-cased and cut to sortKeyMaximum
    // characters, is its key.
    void add(const std::uint8_t* record);

    // The record positions (from 0, in file order as added) in ascending
    // order of the keys, compared byte by byte as unsigned values, a key
    // before every longer key that begins with it; areas of equal keys in
    // file order.
    std::vector<std::int32_t> positionsInOrder();

private:
    struct Entry {
        std::uint64_t head;       // the first eight bytes, big-endian, zeros past the end
        std::uint32_t keyStart;   // in keys_
        std::uint32_t keyLength;
        std::int32_t recordPosition;
    };

    bool before(const Entry& a, const Entry& b) const;

    std::size_t fieldOffset_;
    std::size_t fieldWidth_;
    std::string keys_;
    std::vector<Entry> entries_;
};

}  // namespace tarvex
