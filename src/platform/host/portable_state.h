#pragma once
// Inside the platform layer: everything the portable part of the layer
// keeps for the run, in one place; each host's startPlatform sets it up
// again (startPortableLayer), as it does its own state record.
#include <memory>
#include <string>
#include <vector>

#include "platform/failure_numbers.h"
#include "platform/io_result.h"

namespace tarvex::host {

struct PortableState {
    IoFailure pending;                  // the failure not yet taken (io_result.h)
    int searchStatus = noMoreFiles;     // the result of the last findFirst or findNext
    // The command tail split into words as typed, and as the run takes
    // them: on POSIX with host paths in DOS form (host/process_arguments.h).
    std::vector<std::string> typedWords;
    std::vector<std::string> argumentWords;
    // Kept back so that the failure stop has memory for its message when
    // the rest has run out.
    std::unique_ptr<char[]> memoryReserve;
};

extern PortableState portable;

// Empties the portable state: nothing pending, no search made, no
// arguments taken. Keeps the memory reserve back, and makes memory that
// runs out a failure stop (203).
void startPortableLayer();

}  // namespace tarvex::host
