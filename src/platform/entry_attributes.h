#pragma once
// Inside the platform layer: the DOS attribute bits of a directory entry,
// from what the host tells about it.
#include <cstdint>

namespace tarvex {

enum class EntryType { regularFile, directory, other };

struct EntryFacts {
    EntryType kind = EntryType::other;
    bool hiddenName = false;     // the host name begins with a dot
    bool readable = false;       // a file: can be read
    bool writable = false;       // a file: can be written
    bool enterable = false;      // a directory: can be made the current one
    bool loopsBack = false;      // a directory: the current one or one of its ancestors
    bool pathTooLong = false;    // a directory: its DOS path would pass 255 characters
    bool readOnlyMount = false;  // on a file system mounted read-only
};

// Directory 16 (system 4 when it cannot be entered, loops back or is too
// deep), archive 32 (system 4 when it cannot be read, read-only 1 when it
// cannot be written), anything else system 4; hidden 2 for a dot name;
// read-only 1 for everything on a read-only mount.
std::uint8_t attributesOf(const EntryFacts& facts);

}  // namespace tarvex
