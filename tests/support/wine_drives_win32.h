#pragma once
// The drives of a run of the program under Wine. For the time of a run
// each drive of the scratch tree becomes a drive of the Wine prefix, as
// winecfg makes one: Wine's mount manager links the letter in the prefix's
// dosdevices folder to the drive's directory and answers for its volume
// (the label is the first line of `.windows-label` in the directory, which
// the run has for a drive with a label). Drive C: gets a link `windows` to
// the prefix's own Windows folder, without which no program starts; a
// program under Wine cannot make a Unix link, so a Unix shell started from
// it does. Afterwards the prefix has its own drive C: again.
//
// The prefix (WINEPREFIX) must be one of the tests' own, with no drives but
// C: and Z: (the host root, where the scratch trees are).
//
// The drives serve every program of the prefix at once, so runs with other
// drives wait for each other; runs of one scratch tree (the same drives)
// may overlap.
#include <string>
#include <vector>

namespace tarvex::testing {

struct ScratchDrive {
    char letter;            // 'A'..'Y'
    std::string directory;  // Windows path of its directory
    std::string label;      // empty: none
};

class WineDrives {
public:
    explicit WineDrives(const std::vector<ScratchDrive>& drives);
    ~WineDrives();
    WineDrives(const WineDrives&) = delete;
    WineDrives& operator=(const WineDrives&) = delete;
};

// Whether this process runs under Wine.
bool runningUnderWine();
// The Windows path of a host directory, through a drive other than C:.
std::string windowsPathOfHostDirectory(const std::string& unixPath);

}  // namespace tarvex::testing
