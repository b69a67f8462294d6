// Host names as odd trees hold them: any bytes, converted to DOS names
// (code page 437, upper case), matched against DOS wildcards, and DOS
// paths built from them parsed again; the bytes split at each NUL as the
// names of one directory, named as the emulators name them.
#include <algorithm>
#include <optional>

#include "fuzz_input.h"
#include "platform/code_page_437.h"
#include "platform/directory_search.h"
#include "platform/dos_path.h"
#include "platform/emulator_names.h"
#include "platform/upper_case.h"

namespace tarvex::fuzz {
namespace {

void checkDosName(const std::string& hostName) {
    const std::string dosName = upperCased(cp437FromUtf8(hostName, '_'));
    require(dosName.size() <= hostName.size());
    require(dosName.find('\\') == std::string::npos);
    // A name in code page 437 goes to UTF-8 and back unchanged.
    const std::string backslashFree = cp437FromUtf8(hostName, '_');
    require(cp437FromUtf8(utf8FromCp437(backslashFree), '_') == backslashFree);
    require(matchesWildcard("*.*", dosName));
}

void checkPath(const std::string& text) {
    const DosPathText parsed = parseDosPath(text);
    std::vector<std::string> components;
    if (!appendComponents(components, parsed.components)) return;
    for (const std::string& component : components) {
        require(!component.empty() && component != "." && component != "..");
        require(component.find_first_of("\\/") == std::string::npos);
    }
    const int drive = parsed.drive >= 0 ? parsed.drive : 2;
    const DosPathText again = parseDosPath(joinDosPath(drive, components));
    require(again.drive == drive && again.fromRoot && again.components == components);
}

// An 8.3 name, or an alias of at most eight bytes before its dot and
// three after.
void checkShortName(const ShownName& shown) {
    const std::string& name = *shown.dosName;
    require(name.find(' ') == std::string::npos);
    const std::size_t dot = std::min(name.find('.'), name.size());
    require(dot <= 8 && name.size() - dot <= 4);
    if (shown.alias) require(name.find('~') != std::string::npos && name.find('.', dot + 1) == std::string::npos);
}

void checkDirectoryNames(const std::string& text) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        if (end > start) names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const NameView view : {NameView::dosbox, NameView::staging, NameView::longNames}) {
        const std::vector<ShownName> shown = shownNamesOf(names, view);
        require(shown.size() == names.size());
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (!shown[index].dosName) continue;
            if (view != NameView::longNames) checkShortName(shown[index]);
            const std::optional<std::size_t> found = entryByHostName(names, shown, cp437FromUtf8(names[index], '_'));
            require(found.has_value() && shown[*found].dosName.has_value());
        }
    }
}

}  // namespace
}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvex;
    const std::string text = fuzz::textOf(data, size);
    const std::size_t split = text.find('\0');
    const std::string pattern = text.substr(0, split);
    const std::string name = split == std::string::npos ? std::string() : text.substr(split + 1);
    fuzz::checkDosName(text);
    matchesWildcard(pattern, name);
    fuzz::checkPath(text);
    fuzz::checkDirectoryNames(text);
    return 0;
}
