// Host names as odd trees hold them: any bytes, converted to DOS names
// (code page 437, upper case), matched against DOS wildcards, and DOS
// paths built from them parsed again.
#include "fuzz_input.h"
#include "platform/code_page_437.h"
#include "platform/directory_search.h"
#include "platform/dos_path.h"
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
    return 0;
}
