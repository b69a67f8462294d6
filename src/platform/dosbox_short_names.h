#pragma once
// How DOSBox 0.74-3 makes the 8.3 names of one host directory, entry by
// entry in the order in which the host lists it:
// - the name is upper-cased (a-z only; other bytes stay as they are) and
//   its blanks are removed;
// - when the text from the first dot on is longer than four characters,
//   the leading dots are removed;
// - an alias is made when a blank or a leading dot was removed, when the
//   part before the first dot is longer than eight bytes, when the text
//   from the first dot on is longer than four, or when the name (without
//   one trailing dot) is already the name of an entry listed before;
// - the alias is the first bytes of the part before the first dot, "~",
//   the number, and, where the name has a dot, the last dot and up to
//   three characters after it; eight bytes at most before the dot;
// - one trailing dot is removed from what is shown.
// The number of an alias comes from the aliases made so far, kept in byte
// order: a search that halves the range looks for one that the new name
// matches, compared as far as the alias's text before "~" reaches, or as
// far as the new name's part before the dot (eight bytes at most) less the
// length of the alias's "~N", where that is further; the number is one more
// than that of the last alias in the run of matching ones from the one
// found, and one when none is found. As this search looks
// at only some of the aliases, two entries can be given the same alias,
// and an alias is not checked against the names already shown.
#include <string>
#include <string_view>
#include <vector>

#include "platform/short_name_set.h"

namespace tarvex {

struct ShortName {
    std::string name;
    bool alias = false;
};

class DosboxShortNames {
public:
    DosboxShortNames() = default;
    // Room for the names of a directory of `entryCount` entries.
    explicit DosboxShortNames(std::size_t entryCount) : names_(entryCount) {}

    // The name of the next entry of the directory, `hostName` as bytes.
    ShortName next(std::string_view hostName);
    // Where DOSBox shows the next entry by `hostName` itself (no alias),
    // takes it as next would and is true; else false, with nothing taken.
    bool takeAsItIs(std::string_view hostName);

private:
    struct Alias {
        std::string name;
        int number = 0;
    };

    int numberFor(const std::string& name) const;
    std::string aliasOf(const std::string& name, std::size_t baseLength, bool hasDot);

    ShortNameSet names_;          // every name so far (beside "." and "..", which every directory has)
    std::vector<Alias> aliases_;  // the aliases so far, in byte order of their names
};

}  // namespace tarvex
