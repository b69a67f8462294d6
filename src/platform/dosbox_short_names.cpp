#include "platform/dosbox_short_names.h"

#include <algorithm>

namespace tarvex {

namespace {

constexpr std::size_t baseMaximum = 8;
constexpr std::size_t dotAndExtensionMaximum = 4;

std::string asciiUpperCased(std::string_view text) {
    std::string result(text);
    for (char& character : result) {
        if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    }
    return result;
}

// True when there was a blank to remove.
bool removeBlanks(std::string& text) {
    const auto kept = std::remove(text.begin(), text.end(), ' ');
    const bool removed = kept != text.end();
    text.erase(kept, text.end());
    return removed;
}

void removeTrailingDot(std::string& text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
}

// The first `count` bytes of each, compared as strncmp compares them.
int compareLeading(std::string_view a, std::string_view b, std::size_t count) {
    return a.substr(0, count).compare(b.substr(0, count));
}

// How `name` compares with an alias when the number of a new alias is
// sought: as far as the alias's text before "~" reaches, or as far as the
// part of the name before its dot (eight bytes at most) less the length
// of the alias's "~N", where that reaches further.
int compareWithAlias(std::string_view name, std::string_view alias) {
    const std::size_t tilde = alias.find('~');
    const std::size_t numberEnd = std::min(alias.find('.', tilde), alias.size());
    const auto numberSize = static_cast<long>(numberEnd - tilde);
    const auto base = static_cast<long>(std::min({name.find('.'), name.size(), baseMaximum}));
    const auto reach = std::max(static_cast<long>(tilde), base - numberSize);
    return compareLeading(name, alias, static_cast<std::size_t>(std::max(reach, 0L)));
}

// A name that DOSBox shows as it is unless an entry before it has it:
// 8.3 in capitals, no blank, no trailing dot (so neither "." nor "..").
bool isShownAsItIs(std::string_view name) {
    if (name.empty() || name.back() == '.') return false;
    const bool plain = std::none_of(name.begin(), name.end(), [](char character) {
        return character == ' ' || (character >= 'a' && character <= 'z');
    });
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return plain && name.size() <= baseMaximum;
    return plain && dot <= baseMaximum && name.size() - dot <= dotAndExtensionMaximum;
}

}  // namespace

// Most names: one lookup both tests and takes the name.
bool DosboxShortNames::takeAsItIs(std::string_view hostName) {
    return isShownAsItIs(hostName) && names_.insert(hostName);
}

ShortName DosboxShortNames::next(std::string_view hostName) {
    if (takeAsItIs(hostName)) return {std::string(hostName), false};
    std::string text = asciiUpperCased(hostName);
    bool alias = removeBlanks(text);
    std::size_t dot = text.find('.');
    if (dot != std::string::npos && text.size() - dot > dotAndExtensionMaximum) {
        text.erase(0, text.find_first_not_of('.'));
        alias = true;
        dot = text.find('.');
    }
    const std::size_t baseLength = std::min(dot, text.size());
    if (!alias && baseLength <= baseMaximum) {
        // The name itself, unless an entry before it has it: one lookup
        // both tests and takes it.
        std::string name = text;
        removeTrailingDot(name);
        if (name != "." && name != ".." && names_.insert(name)) return {std::move(name), false};
    }
    ShortName shown{aliasOf(text, baseLength, dot != std::string::npos), true};
    removeTrailingDot(shown.name);
    names_.insert(shown.name);
    return shown;
}

int DosboxShortNames::numberFor(const std::string& name) const {
    long low = 0;
    long high = static_cast<long>(aliases_.size()) - 1;
    while (low <= high) {
        auto middle = static_cast<std::size_t>((low + high) / 2);
        const int order = compareWithAlias(name, aliases_[middle].name);
        if (order > 0) {
            low = static_cast<long>(middle) + 1;
        } else if (order < 0) {
            high = static_cast<long>(middle) - 1;
        } else {
            while (middle + 1 < aliases_.size() && compareWithAlias(name, aliases_[middle + 1].name) == 0) ++middle;
            return aliases_[middle].number + 1;
        }
    }
    return 1;
}

std::string DosboxShortNames::aliasOf(const std::string& name, std::size_t baseLength, bool hasDot) {
    const int number = numberFor(name);
    const std::string suffix = "~" + std::to_string(number);
    std::string alias = name.substr(0, std::min(baseLength, baseMaximum - suffix.size())) + suffix;
    if (hasDot) alias += name.substr(name.rfind('.'), dotAndExtensionMaximum);
    // Placed by the alias as made, kept as it is shown (a trailing dot removed).
    const auto place = std::upper_bound(aliases_.begin(), aliases_.end(), alias,
                                        [](const std::string& made, const Alias& kept) { return made < kept.name; });
    Alias kept{alias, number};
    removeTrailingDot(kept.name);
    aliases_.insert(place, std::move(kept));
    return alias;
}

}  // namespace tarvex
