#include "platform/emulator_names.h"

#include <utility>

#include "platform/code_page_437.h"
#include "platform/dosbox_short_names.h"
#include "platform/upper_case.h"

namespace tarvex {

namespace {

constexpr char unconvertible = '_';

bool isDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

// The whole host name in code page 437, upper-cased.
std::string longNameOf(std::string_view hostName) { return upperCased(cp437FromUtf8(hostName, unconvertible)); }

// DOSBox names every entry, also those it does not show: each can change
// the names of the entries after it. A name that ends in a dot is not
// shown: DOSBox opens such a name without its dot, which is another entry
// or none.
std::vector<ShownName> emulatorNamesOf(const std::vector<std::string>& hostNames, NameView view) {
    DosboxShortNames names;
    std::vector<ShownName> shown(hostNames.size());
    for (std::size_t index = 0; index < hostNames.size(); ++index) {
        const std::string& hostName = hostNames[index];
        if (isDotOrDotDot(hostName)) continue;
        const bool staging = view == NameView::staging;
        ShortName name = names.next(staging ? cp437FromUtf8(hostName, unconvertible) : hostName);
        const bool hidden = (staging && hostName.starts_with('.')) || name.name.ends_with('.');
        if (!hidden) shown[index] = {std::move(name.name), name.alias};
    }
    return shown;
}

std::vector<ShownName> longNamesOf(const std::vector<std::string>& hostNames) {
    std::vector<ShownName> shown(hostNames.size());
    for (std::size_t index = 0; index < hostNames.size(); ++index) {
        if (!isDotOrDotDot(hostNames[index])) shown[index].dosName = longNameOf(hostNames[index]);
    }
    return shown;
}

}  // namespace

std::vector<ShownName> shownNamesOf(const std::vector<std::string>& hostNames, NameView view) {
    return view == NameView::longNames ? longNamesOf(hostNames) : emulatorNamesOf(hostNames, view);
}

std::optional<std::size_t> entryByHostName(const std::vector<std::string>& hostNames,
                                           const std::vector<ShownName>& shown, std::string_view typed) {
    const std::string exact = utf8FromCp437(typed);
    const std::string wanted = upperCased(typed);
    std::optional<std::size_t> found;
    for (std::size_t index = 0; index < hostNames.size(); ++index) {
        if (!shown[index].dosName) continue;
        const std::string& hostName = hostNames[index];
        if (hostName == exact) return index;
        if (longNameOf(hostName) == wanted && (!found || hostName < hostNames[*found])) found = index;
    }
    return found;
}

}  // namespace tarvex
