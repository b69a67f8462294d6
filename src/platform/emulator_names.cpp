#include "platform/emulator_names.h"

#include <algorithm>
#include <initializer_list>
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

// A host name of ASCII capitals (no backslash) is its own long name, as
// most are.
bool isItsOwnLongName(std::string_view hostName) {
    return readsAsItselfInCp437(hostName) &&
           std::all_of(hostName.begin(), hostName.end(), [](char c) { return upperCase(c) == c; });
}

}  // namespace

// DOSBox names every entry, also those it does not show: each can change
// the names of the entries after it. A name that ends in a dot is not
// shown: DOSBox opens such a name without its dot, which is another entry
// or none.
ShownName DirectoryNames::next(std::string_view hostName) {
    if (isDotOrDotDot(hostName)) return {};
    if (view_ == NameView::longNames) return {longNameOf(hostName)};
    const bool staging = view_ == NameView::staging;
    ShortName name = staging ? shortNames_.next(cp437FromUtf8(hostName, unconvertible)) : shortNames_.next(hostName);
    const bool hidden = (staging && hostName.starts_with('.')) || name.name.ends_with('.');
    if (hidden) return {};
    return {std::move(name.name), name.alias};
}

// Only DOSBox's own view shows the host's bytes themselves.
bool DirectoryNames::namesAsItIs(std::string_view hostName) {
    return view_ == NameView::dosbox && shortNames_.takeAsItIs(hostName);
}

std::vector<ShownName> shownNamesOf(const std::vector<std::string>& hostNames, NameView view) {
    DirectoryNames names(view, hostNames.size());
    std::vector<ShownName> shown;
    shown.reserve(hostNames.size());
    for (const std::string& hostName : hostNames) shown.push_back(names.next(hostName));
    return shown;
}

std::optional<std::size_t> entryByHostName(const std::vector<std::string>& hostNames,
                                           const std::vector<ShownName>& shown, std::string_view typed) {
    const auto hostNameAt = [&](std::size_t index) { return std::string_view(hostNames[index]); };
    const auto isShown = [&](std::size_t index) { return shown[index].dosName.has_value(); };
    return HostNameIndex(hostNames.size(), hostNameAt, isShown).find(typed, hostNameAt);
}

namespace {

// The order of the index: by the hash alone, as find looks at every entry
// with the hash it wants.
constexpr auto byHash = [](const auto& a, const auto& b) { return a.hash < b.hash; };

}  // namespace

HostNameIndex::HostNameIndex(std::size_t count, const HostNameAt& hostNameAt,
                             const std::function<bool(std::size_t)>& isShown) {
    const std::hash<std::string_view> hash;
    byHostName_.reserve(count);
    byLongName_.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        if (!isShown(index)) continue;
        const std::string_view hostName = hostNameAt(index);
        const auto place = static_cast<std::uint32_t>(index);
        byHostName_.push_back({hash(hostName), place});
        if (!isItsOwnLongName(hostName)) byLongName_.push_back({hash(longNameOf(hostName)), place});
    }
    byHostName_ = sorted(std::move(byHostName_));
    byLongName_ = sorted(std::move(byLongName_));
}

std::vector<HostNameIndex::Hashed> HostNameIndex::sorted(std::vector<Hashed> hashes) {
    std::sort(hashes.begin(), hashes.end(), byHash);
    hashes.shrink_to_fit();
    return hashes;
}

std::pair<std::vector<HostNameIndex::Hashed>::const_iterator, std::vector<HostNameIndex::Hashed>::const_iterator>
HostNameIndex::withHash(const std::vector<Hashed>& hashes, std::size_t hash) {
    return std::equal_range(hashes.begin(), hashes.end(), Hashed{hash, 0}, byHash);
}

std::optional<std::size_t> HostNameIndex::find(std::string_view typed, const HostNameAt& hostNameAt) const {
    const std::hash<std::string_view> hash;
    const std::string exact = utf8FromCp437(typed);
    for (auto [at, end] = withHash(byHostName_, hash(exact)); at != end; ++at) {
        if (hostNameAt(at->index) == exact) return at->index;
    }
    // An entry that is its own long name is found by its host name.
    const std::string wanted = upperCased(typed);
    const std::size_t wantedHash = hash(wanted);
    std::optional<std::size_t> found;
    for (const std::vector<Hashed>* hashes : {&byHostName_, &byLongName_}) {
        for (auto [at, end] = withHash(*hashes, wantedHash); at != end; ++at) {
            const std::string_view hostName = hostNameAt(at->index);
            if (longNameOf(hostName) == wanted && (!found || hostName < hostNameAt(*found))) found = at->index;
        }
    }
    return found;
}

}  // namespace tarvex
