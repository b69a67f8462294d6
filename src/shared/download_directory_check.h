#pragma once
// PURGE and HIDE take an area's download directory for gone only when the
// host says that it is not there. A directory that cannot be entered, or
// that lies on a drive that is not there, may still hold the area's files:
// the area is kept, and the sysop is told on standard error.
#include <set>
#include <string>

namespace tarvex {

enum class DirectoryVerdict {
    present,  // it can be entered
    gone,     // the host says it is not there
    unknown,  // it cannot be entered for want of permission, or its drive is not there
};

class DownloadDirectoryCheck {
public:
    // The verdict on the directory of `pathKey`. An unknown one is named on
    // standard error, a drive that is not there once per run; any other
    // failure of the test is the failure stop.
    DirectoryVerdict verdictOn(const std::string& pathKey);

private:
    std::set<char> drivesNamed_;  // drive letters
};

}  // namespace tarvex
