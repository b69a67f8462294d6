#include "areadb/sort_list.h"

#include <algorithm>
#include <cstring>

#include "platform/upper_case.h"
#include "shared/area_record.h"
#include "shared/run_settings.h"

namespace tarvex {

namespace {

constexpr std::size_t headLength = 8;

}  // namespace

SortList::SortList(std::uint8_t sortMode) {
    const TextField field = sortMode == sortByDownloadPath ? downloadPathField : areaNameField;
    fieldOffset_ = field.offset;
    fieldWidth_ = std::min(field.width, sortKeyMaximum);
}

// The keys' room for the longest key of every area: what the keys do not
// fill is never touched.
void SortList::reserve(std::size_t areas) {
    entries_.reserve(areas);
    keys_.reserve(areas * fieldWidth_);
}

void SortList::add(const std::uint8_t* record) {
    const std::uint8_t* field = record + fieldOffset_;
    const auto* nul = static_cast<const std::uint8_t*>(std::memchr(field, 0, fieldWidth_));
    const auto length = static_cast<std::size_t>((nul == nullptr ? field + fieldWidth_ : nul) - field);
    Entry entry{0, static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(length),
                static_cast<std::int32_t>(entries_.size())};
    keys_.append(reinterpret_cast<const char*>(field), length);
    const auto key = keys_.end() - static_cast<std::ptrdiff_t>(length);
    std::transform(key, keys_.end(), key, upperCase);
    // A key holds no NUL, so the zeros past a short key order it before
    // every longer key that begins with it.
    for (std::size_t i = 0; i < headLength; ++i) {
        entry.head = (entry.head << 8) | (i < length ? capitalOf[field[i]] : 0U);
    }
    entries_.push_back(entry);
}

// Equal heads are equal keys when either key is shorter than the head;
// else the rest of the keys decides, then their lengths.
bool SortList::before(const Entry& a, const Entry& b) const {
    if (a.head != b.head) return a.head < b.head;
    const std::uint32_t common = std::min(a.keyLength, b.keyLength);
    if (common > headLength) {
        const int order = std::memcmp(keys_.data() + a.keyStart + headLength, keys_.data() + b.keyStart + headLength,
                                      common - headLength);
        if (order != 0) return order < 0;
    }
    if (a.keyLength != b.keyLength) return a.keyLength < b.keyLength;
    return a.recordPosition < b.recordPosition;
}

std::vector<std::int32_t> SortList::positionsInOrder() {
    std::sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) { return before(a, b); });
    std::vector<std::int32_t> positions(entries_.size());
    std::transform(entries_.begin(), entries_.end(), positions.begin(),
                   [](const Entry& entry) { return entry.recordPosition; });
    return positions;
}

}  // namespace tarvex
