#include "run/config_file.h"

#include "platform/io_result.h"
#include "platform/text_file.h"
#include "run/config_line.h"
#include "shared/run_state.h"
#include "shared/text_lines.h"

namespace tarvex {

namespace {

constexpr const char* configFileName = "tarvex.cfg";

}  // namespace

void readConfigFile(RunState& run) {
    TextFile file;
    openText(file, run.programDir + configFileName);
    if (takeIoResult() != 0) return;  // no file: the built-in defaults stand
    std::string line;
    while (readNextLine(file, line)) applyConfigLine(run.settings, line);
    closeText(file);
    checkIoResult();
}

}  // namespace tarvex
