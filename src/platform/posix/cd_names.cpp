#include "platform/posix/cd_names.h"

namespace tarvex::posix {

namespace {

constexpr std::size_t labelNameLength = 8;
constexpr std::size_t labelExtensionLength = 3;

char asciiUpperCase(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

}  // namespace

std::string cdDosNameOf(std::string_view identifier) {
    std::string name(identifier.substr(0, identifier.find(';')));
    if (!name.empty() && name.back() == '.') name.pop_back();
    for (char& character : name) character = asciiUpperCase(character);
    return name;
}

// Eight characters, or up to the first dot and three after it; past eight
// characters without a dot, a dot goes in (taking the place of one that
// follows) and three more follow. A trailing dot goes, except after
// exactly eight characters (`CDROM123.`, `SHARE.CD.`), as MSCDEX leaves it.
std::string cdVolumeLabelOf(std::string_view identifier) {
    const std::size_t end = identifier.find_last_not_of(' ');
    const std::string_view trimmed = end == std::string_view::npos ? std::string_view() : identifier.substr(0, end + 1);
    std::string label;
    bool dotSeen = false;
    std::size_t left = labelNameLength;
    for (std::size_t at = 0; left > 0 && at < trimmed.size(); --left) {
        if (!dotSeen && trimmed[at] == '.') {
            dotSeen = true;
            left = labelExtensionLength + 1;
        }
        label += trimmed[at++];
        if (left == 1 && !dotSeen) {
            if (at < trimmed.size() && trimmed[at] == '.') ++at;
            label += '.';
            dotSeen = true;
            left = labelExtensionLength + 1;
        }
    }
    if (!label.empty() && label.back() == '.' && label.size() != labelNameLength + 1) label.pop_back();
    return label;
}

}  // namespace tarvex::posix
