/*
 * Words the notices for a scan that is left out. noScanNotice frames the cause that causeOf picks
 * for the probe result. Some causes are read from the pending I/O failure, so the notice has to be
 * built before the caller takes that result.
 */
#include "run/scan_path_notice.h"

#include "platform/io_result.h"
#include "shared/shell_taken_backslashes.h"

namespace tarvex {

namespace {

std::string missingCause(const std::string& path) {
    std::string cause = "no such directory";
    if (looksLikeShellTakenBackslashes(path)) cause += "; " + std::string(shellTakenBackslashes);
    return cause;
}

// A missing or refused directory has a fixed text; the other results need the reason of the
// pending failure.
std::string causeOf(DirectoryProbe probe, const std::string& path) {
    switch (probe) {
        case DirectoryProbe::missing: return missingCause(path);
        case DirectoryProbe::refused: return "the directory may not be entered";
        case DirectoryProbe::driveNotThere: return pendingIoFailure().reason;
        default: return "the directory cannot be tested: " + pendingIoFailure().reason;
    }
}

}  // namespace

std::string noScanNotice(DirectoryProbe probe, const std::string& path) {
    return " * No scan, " + causeOf(probe, path) + " (" + path + ")";
}

std::string noParentNotice() { return " * No scan, the start directory is a drive's root and has no parent (..)"; }

}  // namespace tarvex
