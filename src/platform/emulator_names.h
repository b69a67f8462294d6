#pragma once
// The DOS names that a DOS emulator shows for the entries of one mounted
// host directory. The emulator names a whole directory at once, entry by
// entry in the order in which the host lists it (readdir order), and an
// entry's name can depend on every entry listed before it: a generated
// alias (VERYLO~1.TXT) takes its number from the aliases made so far.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dosbox_short_names.h"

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

// The names that `view` shows for the entries of one directory, asked
// entry by entry in the order in which the host lists them.
class DirectoryNames {
public:
    // Room for a directory of `entryCount` entries.
    DirectoryNames(NameView view, std::size_t entryCount) : view_(view), shortNames_(entryCount) {}

    // The name of the next entry, `hostName` ("." and ".." are never shown).
    ShownName next(std::string_view hostName);
    // Where the view shows the next entry by `hostName` itself, as DOSBox
    // shows most (no alias), names it so and is true; else false, with
    // nothing named: next names it then. Asks for no copy of the name.
    bool namesAsItIs(std::string_view hostName);

private:
    NameView view_;
    DosboxShortNames shortNames_;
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

// entryByHostName for the many lookups in one large directory: the entries
// are hashed once by their host names, and by their whole upper-cased
// names where those differ, and a lookup compares only the few whose hashes
// match. `hostNameAt(i)` gives the host name of entry i; the index holds
// while the entries do.
class HostNameIndex {
public:
    using HostNameAt = std::function<std::string_view(std::size_t)>;

    // Entries 0 to count - 1, of which those that `isShown` says.
    HostNameIndex(std::size_t count, const HostNameAt& hostNameAt, const std::function<bool(std::size_t)>& isShown);

    std::optional<std::size_t> find(std::string_view typed, const HostNameAt& hostNameAt) const;

private:
    struct Hashed {
        std::size_t hash;
        std::uint32_t index;
    };

    static std::vector<Hashed> sorted(std::vector<Hashed> hashes);
    static std::pair<std::vector<Hashed>::const_iterator, std::vector<Hashed>::const_iterator> withHash(
        const std::vector<Hashed>& hashes, std::size_t hash);

    std::vector<Hashed> byHostName_;
    std::vector<Hashed> byLongName_;  // of the entries that are not their own long name
};

}  // namespace tarvex
