#pragma once
// Inside the POSIX layer: the names that DOSBox shows for what a CD image
// holds, taken from its primary volume descriptor alone.
#include <string>
#include <string_view>

namespace tarvex::posix {

// The DOS name of a directory record's file identifier: cut at its version
// (`README.TXT;1`), a trailing dot removed (`EMPTY.`), a-z upper-cased and
// every other byte as it is.
std::string cdDosNameOf(std::string_view identifier);

// The label of an image whose volume identifier is `identifier`: trailing
// blanks removed, case kept, in the 8.3 form that reaches DOS (the first
// eight characters, then a dot and the next three when there are more).
std::string cdVolumeLabelOf(std::string_view identifier);

}  // namespace tarvex::posix
