#pragma once
// The names already given in one directory, asked once for every entry
// while the emulator names it: the names in one vector (short names fit
// in a std::string without an allocation of their own), looked through
// while they are few and found by their hashes in a table of their places
// once they are more, where a tree or a list of nodes would allocate for
// every name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

class ShortNameSet {
public:
    // Room for `expected` names before the table grows.
    explicit ShortNameSet(std::size_t expected = 0) : expected_(expected) {}

    // Adds `name`; false when the set holds it already.
    bool insert(std::string_view name);

private:
    bool holds(std::string_view name) const;
    std::size_t placeOf(std::string_view name, std::size_t hash) const;
    void grow();

    std::size_t expected_;
    std::vector<std::string> names_;     // in the order added
    std::vector<std::uint32_t> places_;  // none while the names are few, else a power of two of them,
                                         // at most half used: 0 free, else 1 + a name's index
};

}  // namespace tarvex
