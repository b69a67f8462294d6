#pragma once
// The order of SORT:N and SORT:D: one key and one record position per
// area, ordered by the keys with areas of equal keys in file order. Each
// key is kept as big-endian words of eight bytes, the last filled with
// zeros, so that comparing words compares eight bytes at once; the areas
// are sorted a word at a time (a three-way radix quicksort: split by the
// word at one depth, then each group of equal words by the next), so that
// a beginning that many keys share is not gone over in every comparison.
#include <cstddef>
#include <cstdint>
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
        std::uint32_t firstWord;  // in words_
        std::uint32_t wordCount;
        std::int32_t recordPosition;
    };

    // The word of the key at `depth`; 0 past its end.
    std::uint64_t wordAt(const Entry& entry, std::size_t depth) const {
        return depth < entry.wordCount ? words_[entry.firstWord + depth] : 0;
    }
    bool before(const Entry& a, const Entry& b, std::size_t depth) const;
    void sortFrom(Entry* first, Entry* last, std::size_t depth, int splitsLeft);

    std::size_t fieldOffset_;
    std::size_t fieldWidth_;
    std::vector<std::uint64_t> words_;
    std::vector<Entry> entries_;
};

}  // namespace tarvex
