/*
 * Stops the run at an area number too high for the database files.
 */
#include "shared/area_number_limit.h"

#include "platform/io_result.h"
#include "platform/run_end.h"
#include "platform/text_file.h"
#include "shared/progress_listing.h"

namespace tarvex {

// Takes 32 bits so that 32768 arrives unwrapped. The open listing line is ended first, so the
// message gets its own line.
void checkAreaNumberLimit(RunState& run, std::int32_t number) {
    if (number <= highestAreaNumber) return;
    endOpenListingLine(run);
    writeText(console(), " * Area number above 32767 (");
    writeNumber(console(), number);
    writeChar(console(), ')');
    endLine(console());
    checkIoResult();
    haltRun(1);
}

}  // namespace tarvex
