#pragma once
// The line on standard error for a [Path] that cannot be entered, so that
// a misspelt path or one the shell has spoilt does not pass as a run that
// simply found nothing to scan.
#include <string>

#include "platform/directories.h"

namespace tarvex {

// `probe` is what the test of `path` found (not enterable); its failure is
// still pending and gives the reason.
std::string noScanNotice(DirectoryProbe probe, const std::string& path);

// ".." typed where the start directory is a drive's root.
std::string noParentNotice();

}  // namespace tarvex
