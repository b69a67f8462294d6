#pragma once
// The pending I/O result. A file or directory operation that fails leaves
// its failure number here together with what it was doing; the caller
// either takes the result at once (takeIoResult) or lets checkIoResult end
// the run with the failure stop.
#include <cstdint>
#include <string>

namespace tarvex {

// What a failed operation was doing, for the plain-words line of the
// failure stop.
struct IoFailure {
    std::uint16_t number = 0;
    std::string operation;  // "create", "write", "change directory to", ...
    std::string dosPath;
    std::string hostPath;
    std::string reason;     // the system's reason in words; what to do, where that is plain
};

// Records a failure as pending (the first one wins until it is taken).
void setIoResult(const IoFailure& failure);

// The pending number, which is then cleared (0: nothing pending).
std::uint16_t takeIoResult();

// Ends the run with the failure stop when a failure is pending; the
// location reported is that of the caller.
void checkIoResult();

// The pending failure with its details (for callers that report it
// themselves or re-raise it).
const IoFailure& pendingIoFailure();

}  // namespace tarvex
