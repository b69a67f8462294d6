#pragma once
// The DOS names that a DOS emulator shows for the entries of one mounted
// host directory. The emulator names a whole directory at once, entry by
// entry in the order in which the host lists it (readdir order), and an
// entry's name can depend on every entry listed before it: a generated
// alias (VERYLO~1.TXT) takes its number from the aliases made so far.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

enum class NameView {
    dosbox,     // DOSBox 0.74-3: 8.3 names and aliases of the host's bytes
    staging,    // DOSBox Staging: the same of the names in code page 437, dot files hidden
    longNames,  // the whole host names, in code page 437 and upper-cased
};

struct ShownName {
    std::optional<std::string> dosName;  // none where the view does not show the entry
    bool alias = false;                  // a generated ~N name, which can change with the directory
};

// For each of `hostNames` (the names of one directory in the order in
// which the host lists them, "." and ".." left in or out), the name that
// `view` shows for it. "." and ".." are never shown.
std::vector<ShownName> shownNamesOf(const std::vector<std::string>& hostNames, NameView view);

// The entry that a host name typed by the sysop (`typed`, in code page 437)
// names among the shown entries of the same directory: the host name that
// is `typed` byte for byte, else the first host name in byte order whose
// whole name upper-cased is `typed` upper-cased. None when no shown entry
// has that host name.
std::optional<std::size_t> entryByHostName(const std::vector<std::string>& hostNames,
                                           const std::vector<ShownName>& shown, std::string_view typed);

}  // namespace tarvex
