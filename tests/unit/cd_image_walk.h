#pragma once
// What a test sees of a whole CD image: every entry, depth first in the
// order of the listings, with a digest of the bytes of every file.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/posix/cd_image.h"

namespace tarvex::testing {

struct CdWalk {
    // "PATH\" for a directory, "PATH SIZE DIGEST" for a file.
    std::vector<std::string> lines;
    std::string failure;  // the first failure met; the walk stops there
};

// Reads the files in pieces of `piece` bytes; goes no deeper than eight levels.
CdWalk walkOf(posix::CdImage& image, std::size_t piece = 700);

// The digest of `bytes` in the walk's lines (64-bit FNV-1a, in hex).
std::string digestOf(const std::string& bytes);

}  // namespace tarvex::testing
