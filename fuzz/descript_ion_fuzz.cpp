// Descript.Ion: the first line of the input names the scanned directory
// (as the directory search gives it, upper case), the rest is the file.
#include "create/directory_description.h"
#include "fuzz_input.h"
#include "platform/upper_case.h"
#include "shared/area_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvex;
    const std::vector<std::string> lines = fuzz::linesOf(data, size);
    if (lines.empty()) return 0;
    const std::string dirName = upperCased(lines.front());
    DirectoryDescriptions descriptions;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        descriptions.addLine(lines[index]);
        const std::string_view description = descriptions.of(dirName);
        fuzz::require(description.size() < areaNameField.width);
        fuzz::require(description.empty() || description.front() != ' ');
    }
    return 0;
}
