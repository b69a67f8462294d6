/*
 * Answers whether a name is new and keeps it if so. insert asks holds first, then appends the name
 * and enters its index in the hash table, which grow builds at the 17th name and rebuilds when
 * over half full. Names are never removed, so a search may stop at the first free place.
 */
#include "platform/short_name_set.h"

#include <algorithm>
#include <functional>

namespace tarvex {

namespace {

// Names up to this many are looked through one by one.
constexpr std::size_t mostLookedThrough = 16;

std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>()(name); }

}  // namespace

bool ShortNameSet::holds(std::string_view name) const {
    if (places_.empty()) return std::find(names_.begin(), names_.end(), name) != names_.end();
    return places_[placeOf(name, hashOf(name))] != 0;
}

// The place that holds `name`, or the free one where it would go.
std::size_t ShortNameSet::placeOf(std::string_view name, std::size_t hash) const {
    const std::size_t mask = places_.size() - 1;
    // The mask wraps the search from the last place to the first; it ends because at least half
    // the places are free.
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const std::uint32_t held = places_[place];
        if (held == 0 || names_[held - 1] == name) return place;
    }
}

void ShortNameSet::grow() {
    // With 17 names and none expected, the size must reach 68 and so becomes 128; the next growth
    // comes at the 65th name.
    std::size_t size = 2 * mostLookedThrough;
    while (size < 2 * std::max(expected_, 2 * names_.size())) size *= 2;
    places_.assign(size, 0);
    for (std::uint32_t index = 0; index < names_.size(); ++index) {
        places_[placeOf(names_[index], hashOf(names_[index]))] = index + 1;
    }
}

bool ShortNameSet::insert(std::string_view name) {
    if (holds(name)) return false;
    if (names_.empty()) names_.reserve(expected_);
    names_.emplace_back(name);
    if (names_.size() > mostLookedThrough && 2 * names_.size() > places_.size()) {
        grow();
    } else if (!places_.empty()) {
        places_[placeOf(name, hashOf(name))] = static_cast<std::uint32_t>(names_.size());
    }
    return true;
}

}  // namespace tarvex
