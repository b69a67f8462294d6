#include "areadb/sort_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/upper_case.h"
#include "shared/area_record.h"
#include "shared/run_settings.h"

namespace tarvex {

namespace {

constexpr std::size_t wordLength = 8;
// A range this short is put in order by comparing whole keys.
constexpr std::ptrdiff_t shortRange = 12;

}  // namespace

SortList::SortList(std::uint8_t sortMode) {
    const TextField field = sortMode == sortByDownloadPath ? downloadPathField : areaNameField;
    fieldOffset_ = field.offset;
    fieldWidth_ = std::min(field.width, sortKeyMaximum);
}

// The words' room for the longest key of every area: what the keys do not
// fill is never touched.
void SortList::reserve(std::size_t areas) {
    entries_.reserve(areas);
    words_.reserve(areas * ((fieldWidth_ + wordLength - 1) / wordLength));
}

// A key holds no NUL, so the zeros past its end order it before every
// longer key that begins with it, and a word of zeros is past every end.
void SortList::add(const std::uint8_t* record) {
    const std::uint8_t* field = record + fieldOffset_;
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(field, 0, fieldWidth_));
    const auto length = static_cast<std::size_t>((nul == nullptr ? field + fieldWidth_ : nul) - field);
    const std::size_t wordCount = (length + wordLength - 1) / wordLength;
    entries_.push_back({static_cast<std::uint32_t>(words_.size()), static_cast<std::uint32_t>(wordCount),
                        static_cast<std::int32_t>(entries_.size())});
    for (std::size_t start = 0; start < length; start += wordLength) {
        const std::size_t end = std::min(start + wordLength, length);
        std::uint64_t word = 0;
        for (std::size_t i = start; i < end; ++i) word = (word << 8) | capitalOf[field[i]];
        words_.push_back(word << (8 * (start + wordLength - end)));
    }
}

// The order of two keys whose words before `depth` are equal.
bool SortList::before(const Entry& a, const Entry& b, std::size_t depth) const {
    for (;; ++depth) {
        const std::uint64_t wordA = wordAt(a, depth);
        const std::uint64_t wordB = wordAt(b, depth);
        if (wordA != wordB) return wordA < wordB;
        if (wordA == 0) return a.recordPosition < b.recordPosition;
    }
}

// The entries from `first` to `last`, whose keys agree before `depth`, put
// in order. A range split more often than `splitsLeft` allows (keys that
// defeat the choice of the splitting word) is sorted by whole comparisons,
// so that no input costs more than a comparison sort.
void SortList::sortFrom(Entry* first, Entry* last, std::size_t depth, int splitsLeft) {
    // From the depth the range has reached.
    const auto wholeKeys = [this, &depth](const Entry& a, const Entry& b) { return before(a, b, depth); };
    while (last - first > shortRange) {
        if (splitsLeft-- == 0) {
            std::sort(first, last, wholeKeys);
            return;
        }
        // The middle one of the first, middle and last words.
        std::uint64_t low = wordAt(first[0], depth);
        std::uint64_t middle = wordAt(first[(last - first) / 2], depth);
        std::uint64_t high = wordAt(last[-1], depth);
        if (low > high) std::swap(low, high);
        const std::uint64_t splitting = std::clamp(middle, low, high);
        // Below, equal to and above the splitting word.
        Entry* equalStart = first;
        Entry* aboveStart = last;
        for (Entry* entry = first; entry < aboveStart;) {
            const std::uint64_t word = wordAt(*entry, depth);
            if (word < splitting) {
                std::swap(*equalStart++, *entry++);
            } else if (word > splitting) {
                std::swap(*entry, *--aboveStart);
            } else {
                ++entry;
            }
        }
        sortFrom(first, equalStart, depth, splitsLeft);
        sortFrom(aboveStart, last, depth, splitsLeft);
        first = equalStart;
        last = aboveStart;
        if (splitting == 0) {
            // Keys that are equal to their end: in file order.
            std::sort(first, last, [](const Entry& a, const Entry& b) { return a.recordPosition < b.recordPosition; });
            return;
        }
        ++depth;
    }
    std::sort(first, last, wholeKeys);
}

std::vector<std::int32_t> SortList::positionsInOrder() {
    // Twice the splits that halve the areas each time, and one for every
    // word of the longest key.
    const auto splits = static_cast<int>(2 * std::bit_width(entries_.size()) + (sortKeyMaximum + wordLength - 1) / wordLength);
    sortFrom(entries_.data(), entries_.data() + entries_.size(), 0, splits);
    std::vector<std::int32_t> positions(entries_.size());
    std::transform(entries_.begin(), entries_.end(), positions.begin(),
                   [](const Entry& entry) { return entry.recordPosition; });
    return positions;
}

}  // namespace tarvex
