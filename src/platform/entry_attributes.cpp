/*
 * Builds the attribute byte in two steps: the entry's kind gives the base bits, then a dot name
 * and a read-only mount add theirs to whatever kind it is, clearing nothing.
 */
#include "platform/entry_attributes.h"

#include "platform/directory_search.h"

namespace tarvex {

namespace {

std::uint8_t kindAttributes(const EntryFacts& facts) {
    switch (facts.kind) {
        case EntryType::directory: {
            const bool system = !facts.enterable || facts.loopsBack || facts.pathTooLong;
            return static_cast<std::uint8_t>(directoryBit | (system ? systemBit : 0));
        }
        case EntryType::regularFile:
            // A readable file that cannot be written gives 32 + 1 = 33.
            return static_cast<std::uint8_t>(archiveBit | (facts.readable ? 0 : systemBit) |
                                             (facts.writable ? 0 : readOnlyBit));
        case EntryType::other:
            break;
    }
    return systemBit;
}

}  // namespace

std::uint8_t attributesOf(const EntryFacts& facts) {
    std::uint8_t attributes = kindAttributes(facts);
    if (facts.hiddenName) attributes |= hiddenBit;
    if (facts.readOnlyMount) attributes |= readOnlyBit;
    return attributes;
}

}  // namespace tarvex
