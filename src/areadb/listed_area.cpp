/*
 * Turns one stored area record into plain values for display. Numbers and texts are taken from
 * their fields, and the attribute byte is kept both as it stands and, together with the CD-ROM
 * byte, as a string of letters.
 */
#include "areadb/listed_area.h"

#include <array>
#include <utility>

namespace tarvex {

namespace {

constexpr std::uint8_t hiddenAccessLevel = 192;

// The letters in the order of their bits; 0x10 has none.
constexpr std::array<std::pair<std::uint8_t, char>, 7> flagBits = {{
    {0x01, 'F'}, {0x02, 'N'}, {0x04, 'K'}, {0x08, 'P'}, {0x20, 'S'}, {0x40, 'D'}, {0x80, 'G'},
}};

// The letters follow the order of the table, with C at the end: attributes 0x29 with the CD-ROM
// flag set give FPSC. Bit 0x10 adds nothing.
std::string flagLettersOf(std::uint8_t attributes, bool cdrom) {
    std::string letters;
    for (const auto& [bit, letter] : flagBits) {
        if ((attributes & bit) != 0) letters += letter;
    }
    if (cdrom) letters += 'C';
    return letters;
}

}  // namespace

ListedArea listedAreaOf(const AreaRecord& record) {
    ListedArea area;
    area.number = record.areaNumber();
    area.name = record.text(areaNameField);
    area.uploadPath = record.text(uploadPathField);
    area.downloadPath = record.text(downloadPathField);
    area.fileListPath = record.text(fileListPathField);
    area.accessLevel = record.byteAt(accessLevelOffset);
    area.downloadLevel = record.byteAt(downloadLevelOffset);
    area.uploadLevel = record.byteAt(uploadLevelOffset);
    area.group = record.areaGroup();
    area.attributes = record.byteAt(attributesOffset);
    area.cdrom = record.byteAt(cdromFlagOffset) != 0;
    // Built from the two values set just above, so it has to come after them.
    area.flags = flagLettersOf(area.attributes, area.cdrom);
    area.ticTag = record.text(ticTagField);
    area.hidden = area.accessLevel == hiddenAccessLevel;
    return area;
}

}  // namespace tarvex
