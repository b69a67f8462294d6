#include "create/tic_import.h"

#include <cstdint>
#include <vector>

#include "create/new_area_builder.h"
#include "create/tic_area_line.h"
#include "platform/io_result.h"
#include "platform/notices.h"
#include "platform/text_file.h"
#include "platform/upper_case.h"
#include "shared/area_record.h"
#include "shared/console_lines.h"
#include "shared/progress_listing.h"
#include "shared/run_state.h"
#include "shared/shell_taken_backslashes.h"
#include "shared/text_lines.h"

namespace tarvex {

namespace {

constexpr std::size_t downloadPathMaximum = downloadPathField.width - 1;

// Makes the area of one line, upper-cased where it stands, when its path is
// new. A path too long for downloadPath is kept in `tooLong` instead.
void importLine(RunState& run, std::string& line, std::vector<std::string>& tooLong) {
    upperCaseInPlace(line);
    const std::optional<TicAreaLine> area = parseTicAreaLine(line);
    if (!area || run.registry.findOrAdd(area->path)) return;
    if (area->path.size() > downloadPathMaximum) {
        tooLong.push_back(area->path);
        return;
    }
    beginNewArea(run, area->path, area->path);
    run.record.setText(ticTagField, area->tag);
    appendNewArea(run);
}

constexpr std::uint16_t fileNotFound = 2;
constexpr std::uint16_t pathNotFound = 3;

// The run goes on without the import; standard error says why.
void reportUnopenedFile(const std::string& ticFile) {
    const IoFailure& failure = pendingIoFailure();
    const bool missing = failure.number == fileNotFound || failure.number == pathNotFound;
    std::string cause = missing ? "no such file" : "the file cannot be opened: " + failure.reason;
    if (looksLikeShellTakenBackslashes(ticFile)) cause += "; " + std::string(shellTakenBackslashes);
    writeNotice(" * No TIC import, " + cause + " (" + ticFile + ")");
    takeIoResult();
}

}  // namespace

void importTicAreas(RunState& run) {
    TextFile file;
    openText(file, run.settings.ticFile);
    if (pendingIoFailure().number != 0) {
        reportUnopenedFile(run.settings.ticFile);
        return;
    }

    startListing(run);
    printLine(" * Creating new areas from " + run.settings.ticFile);
    std::vector<std::string> tooLong;
    std::string line;
    while (readNextLine(file, line)) importLine(run, line, tooLong);
    // The last listing line is still open; in quiet mode this gives an
    // empty line.
    if (run.newAreaCount > 0) printLine("");
    closeText(file);
    checkIoResult();
    for (const std::string& path : tooLong) printLine(" * Too long AREA path skipped (" + path + ")");
}

}  // namespace tarvex
