#include "shared/progress_listing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/io_result.h"
#include "platform/text_file.h"
#include "shared/run_state.h"

namespace tarvex {

namespace {

// A carriage return back to the start of the open line, and its tee.
constexpr std::string_view teeOverCorner = "\r   \xC3";
constexpr std::string_view cornerBranch = "   \xC0\xC4";
constexpr std::string_view betweenNumberAndName = " - ";
constexpr int numberWidth = 4;
// A padded name fills this many columns, so that a status word starts in
// column 65.
constexpr std::size_t paddedNameWidth = 52;

// Turns the corner of the open line into a tee and moves to a new line.
void closeLineAsTee() {
    writeText(console(), teeOverCorner);
    endLine(console());
    checkIoResult();
}

}  // namespace

void startListing(RunState& run) { run.listingFirstLine = true; }

void listItem(RunState& run, std::int32_t areaNumber, std::string_view name, bool padded) {
    if (run.settings.quiet) return;
    if (run.listingFirstLine) {
        run.listingFirstLine = false;
    } else {
        closeLineAsTee();
    }
    // One write for the whole item, made up where the listing keeps its
    // line, so that its room is there from the first line on: blanks of
    // the item's width, and the texts over them.
    const std::string number = alignedRight(std::to_string(areaNumber), numberWidth);
    const std::size_t nameWidth = padded ? std::max(name.size(), paddedNameWidth) : name.size();
    std::string& item = run.listingLine;
    item.assign(cornerBranch.size() + number.size() + betweenNumberAndName.size() + nameWidth, ' ');
    char* at = std::copy(cornerBranch.begin(), cornerBranch.end(), item.data());
    at = std::copy(number.begin(), number.end(), at);
    at = std::copy(betweenNumberAndName.begin(), betweenNumberAndName.end(), at);
    std::copy(name.begin(), name.end(), at);
    writeText(console(), item);
    checkIoResult();
}

void listStatus(RunState& run, std::string_view word) {
    if (run.settings.quiet) return;
    writeText(console(), word);
    checkIoResult();
}

void endListing(RunState& run) {
    if (run.settings.quiet) return;
    endLine(console());
    checkIoResult();
    run.listingFirstLine = true;
}

void endOpenListingLine(RunState& run) {
    if (run.settings.quiet || run.listingFirstLine) return;
    endListing(run);
}

}  // namespace tarvex
