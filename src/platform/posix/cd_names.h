#pragma once
// Inside the POSIX layer: the names that DOSBox shows for what a CD image
// holds, taken from its primary volume descriptor alone.
#include <string>
#include <string_view>

namespace tarvex::posix {

// The DOS name of a directory record's file identifier: cut at its version
// (`README.TXT;1`), a trailing dot removed (`EMPTY.`), a-z upper-cased and
// every other byte as it is. A name longer than 8.3 (mastered beyond ISO
// level 1) comes whole: DOSBox 0.74-3 shows such names in forms that follow
// no one rule (VERYLONGFILENAME.TEXT as VERYLONG.TEX, NAME.TOOLONGEXT as
// NAME.TOOLONG, ABCDEFGHIJ whole), which the caller has to deal with.
std::string cdDosNameOf(std::string_view identifier);

// The label of an image whose volume identifier is `identifier`: trailing
// blanks removed, case kept, in the 8.3 form that DOSBox gives a CD-ROM's
// label (`MY_BBS_CDROM_2024` as `MY_BBS_C.DRO`, `CDROM123` as `CDROM123.`).
std::string cdVolumeLabelOf(std::string_view identifier);

}  // namespace tarvex::posix
