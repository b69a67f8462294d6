#include "run/config_file.h"

#include "platform/io_result.h"
#include "platform/text_file.h"
#include "run/config_line.h"
#include "run/run_state.h"

namespace tarvex {

namespace {

constexpr const char* configFileName = "tarvex.cfg";

bool atEnd(TextFile& file) {
    const bool end = atEndOfText(file);
    checkIoResult();
    return end;
}

}  // namespace

void readConfigFile(RunState& run) {
    TextFile file;
    openText(file, run.programDir + configFileName);
    if (takeIoResult() != 0) return;  // no file: the built-in defaults stand
    while (!atEnd(file)) {
        const std::string line = readLine(file);
        checkIoResult();
        applyConfigLine(run.settings, line);
    }
    closeText(file);
    checkIoResult();
}

}  // namespace tarvex
