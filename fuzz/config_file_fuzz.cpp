// tarvex.cfg: the file read line by line, each line taken as keyword and
// value.
#include "fuzz_input.h"
#include "run/config_line.h"
#include "shared/run_settings.h"

namespace {

bool isLevel(std::uint8_t level) { return level >= 16 && level <= 192 && level % 16 == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvex;
    RunSettings settings;
    storeDefaults(settings);
    for (const std::string& line : fuzz::linesOf(data, size)) applyConfigLine(settings, line);
    fuzz::require(isLevel(settings.accessLevel) && isLevel(settings.downloadLevel) &&
                  isLevel(settings.uploadLevel));
    fuzz::require(settings.uploadDir.size() <= directoryOptionMaximum);
    return 0;
}
