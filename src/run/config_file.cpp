/*
 * Applies tarvex.cfg to the settings line by line; a line with a mistake gets a notice and the
 * reading goes on. It also records which line set the upload directory, for uploadOriginNotice to
 * name later. The file name is appended to programDir as it stands, so that must end in its
 * separator.
 */
#include "run/config_file.h"

#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/text_file.h"
#include "run/config_line.h"
#include "shared/run_state.h"
#include "shared/text_lines.h"

namespace tarvex {

namespace {

constexpr const char* configFileName = "tarvex.cfg";

std::string configLineNotice(const ConfigLineMistake& mistake, int lineNumber) {
    return " * " + mistake.what + " in " + configFileName + " line " + std::to_string(lineNumber) + ", passed over (" +
           mistake.value + ")";
}

}  // namespace

std::string uploadOriginNotice(const RunState& run) {
    return std::string(" * The UPLOAD came from ") + configFileName + " line " +
           std::to_string(run.settings.uploadDirConfigLine) + " (" + run.programDir + configFileName + ")";
}

void readConfigFile(RunState& run) {
    TextFile file;
    openText(file, run.programDir + configFileName);
    if (takeIoResult() != 0) return;  // no file: the built-in defaults stand
    std::string line;
    for (int lineNumber = 1; readNextLine(file, line); ++lineNumber) {
        // applyConfigLine does not tell which setting it changed, so the directory is compared
        // before and after. A line that repeats the directory already set keeps the earlier line's
        // number.
        const std::string uploadDir = run.settings.uploadDir;
        const auto mistake = applyConfigLine(run.settings, line);
        if (mistake) writeNotice(configLineNotice(*mistake, lineNumber));
        if (run.settings.uploadDir != uploadDir) run.settings.uploadDirConfigLine = lineNumber;
    }
    closeText(file);
    checkIoResult();
}

}  // namespace tarvex
