/*
 * Formats the two lines of a failure stop, the numbered one from a bare number and address, the
 * plain one from an IoFailure whose empty fields are left out.
 */
#include "platform/failure_message.h"

#include <cstdio>

#include "platform/failure_numbers.h"

namespace tarvex {

namespace {

// The reason for the layer's own numbers, when the failure brings none.
std::string reasonOf(std::uint16_t number) {
    // The empty default makes failureExplanation drop the colon too: a 5 without a reason of its
    // own ends after the paths.
    switch (number) {
        case readPastEnd: return "read past the end of the file";
        case incompleteWrite: return "the write was incomplete (is the disk full?)";
        case fileNotAssigned: return "no file name was assigned";
        case fileNotOpen: return "the file is not open";
        case fileNotOpenForInput: return "the file is not open for reading";
        case fileNotOpenForOutput: return "the file is not open for writing";
        case rangeFailure: return "a value is out of its range";
        case noMemoryLeft: return "no memory left";
        default: return "";
    }
}

}  // namespace

std::string runtimeErrorLine(std::uint16_t number, std::uint32_t location) {
    // The longest line fits: five digits for 65535 and eight for the address make 34 characters
    // and the closing zero.
    char line[48];
    std::snprintf(line, sizeof line, "Runtime error %03u at %08X.\r\n", static_cast<unsigned>(number),
                  static_cast<unsigned>(location));
    return line;
}

std::string failureExplanation(const IoFailure& failure) {
    std::string line = "tarvex could not " + (failure.operation.empty() ? "go on" : failure.operation);
    if (!failure.dosPath.empty()) line += " " + failure.dosPath;
    if (!failure.hostPath.empty()) line += " (host path " + failure.hostPath + ")";
    // The failure's own reason wins over the general one for its number.
    const std::string reason = failure.reason.empty() ? reasonOf(failure.number) : failure.reason;
    if (!reason.empty()) line += ": " + reason;
    return line + "\r\n";
}

}  // namespace tarvex
