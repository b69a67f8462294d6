/*
 * Turns names from a CD image into the forms DOS shows, by cutting and upper-casing text alone,
 * with no state and no file access.
 */
#include "platform/cd_names_posix.h"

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
    // Only one dot goes, and only after the version cut: `EMPTY.;1` becomes `EMPTY.` and then
    // `EMPTY`.
    if (!name.empty() && name.back() == '.') name.pop_back();
    for (char& character : name) character = asciiUpperCase(character);
    return name;
}

std::string cdVolumeLabelOf(std::string_view identifier) {
    const std::size_t end = identifier.find_last_not_of(' ');
    const std::string_view trimmed = end == std::string_view::npos ? std::string_view() : identifier.substr(0, end + 1);
    if (trimmed.size() <= labelNameLength) return std::string(trimmed);
    // The twelve characters `ABCDEFGHIJKL` give `ABCDEFGH.IJK`; the twelfth is dropped.
    return std::string(trimmed.substr(0, labelNameLength)) + "." +
           std::string(trimmed.substr(labelNameLength, labelExtensionLength));
}

}  // namespace tarvex::posix
