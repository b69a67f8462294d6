#pragma once
// Inside the POSIX layer: the data file that a CUE sheet names for its
// first track, the one a CD image's file system is on.
#include <string>
#include <string_view>

namespace tarvex::posix {

struct CueDataTrack {
    std::string fileName;  // as the sheet gives it (relative to the sheet's directory unless absolute)
    unsigned sectorSize = 0;  // 2048, 2336 or 2352
    std::string failure;      // in words; empty when the sheet names a data track
};

// The first track of the sheet `text` must be a data track (MODE1/2048,
// MODE1/2352, MODE2/2336 or MODE2/2352) of a BINARY file.
CueDataTrack firstDataTrackOf(std::string_view text);

}  // namespace tarvex::posix
