#pragma once
// What the lister shows of one area record: its fields as values, the
// texts still in code page 437.
#include <cstdint>
#include <string>

#include "shared/area_record.h"

namespace tarvex {

struct ListedArea {
    std::int16_t number = 0;
    std::string name;
    std::string uploadPath;
    std::string downloadPath;
    std::string fileListPath;  // empty: FILES.BBS in the download directory
    std::uint8_t accessLevel = 0;
    std::uint8_t downloadLevel = 0;
    std::uint8_t uploadLevel = 0;
    std::uint16_t group = 0;
    std::uint8_t attributes = 0;
    bool cdrom = false;
    std::string flags;  // the FLAG letters of the attribute bits, C for the CD-ROM flag
    std::string ticTag;
    bool hidden = false;  // the access level is HIDDEN (192)
};

ListedArea listedAreaOf(const AreaRecord& record);

}  // namespace tarvex
