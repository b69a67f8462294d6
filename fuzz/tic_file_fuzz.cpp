// The TIC processor's configuration: its lines upper-cased, the AREA
// lines split into path and tag, and an area made of each as the import
// makes it.
#include "create/new_area_builder.h"
#include "create/tic_area_line.h"
#include "fuzz_input.h"
#include "platform/upper_case.h"
#include "shared/area_record.h"

namespace tarvex::fuzz {
namespace {

void checkArea(const TicAreaLine& area) {
    require(!area.path.empty() && area.path.back() == '\\');
    require(area.path.find(' ') == std::string::npos && area.tag.find(' ') == std::string::npos);
    require(area.tag.size() <= 248);
    if (area.path.size() > downloadPathField.width - 1) return;  // skipped by the import

    AreaRecord record;
    record.setText(downloadPathField, area.path);
    setAreaNameFromPath(record, area.path, "");
    record.setText(ticTagField, area.tag);
    require(record.text(downloadPathField) == area.path);
    require(record.text(ticTagField) == area.tag);
    require(record.byteAt(cdromFlagOffset) == 0);
    require(record.text(areaNameField).size() < areaNameField.width);
}

}  // namespace
}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvex;
    for (const std::string& line : fuzz::linesOf(data, size)) {
        if (const std::optional<TicAreaLine> area = parseTicAreaLine(upperCased(line))) fuzz::checkArea(*area);
    }
    return 0;
}
