#pragma once
// The drives a DOS emulator's configuration file gives: the `mount` and
// `imgmount` lines of its [autoexec] section, as DOSBox and its kin read
// them. Only the text is read here; whether a path exists is the caller's
// to test.
//
//   mount L PATH [-t dir|cdrom|floppy] [-label X] [-freesize N] [-size ...]
//   mount -u L
//   imgmount L FILE [-t iso|cdrom] [-fs iso]
//
// Option names are case-blind and may stand anywhere on the line; a path
// with blanks is quoted; `~` is the home directory; a relative path is taken
// against the directory of the file that holds it. Lines that begin with `#`
// or `%` are comments. A drive mounted twice keeps its first mount, as the
// emulator refuses the second.
#include <string>
#include <vector>

namespace tarvex {

enum class MountKind { directory, cdrom, floppy, image };

struct EmulatorMount {
    char drive = 'C';       // upper case
    MountKind kind = MountKind::directory;
    std::string hostPath;   // absolute, or as written when no directory was given to resolve it
    bool labelGiven = false;
    std::string label;      // the -label value as written
    bool relativePath = false;  // the path was taken against the file's directory
    int line = 0;           // in the file
};

struct EmulatorConfigProblem {
    int line = 0;
    std::string what;  // in words
};

struct EmulatorConfig {
    std::vector<EmulatorMount> mounts;
    std::vector<EmulatorConfigProblem> problems;
};

// Reads the text of one configuration file into `config`, adding to what
// earlier files gave. `fileDirectory` (ending without a slash) resolves
// relative paths; `home` replaces a leading `~`.
void readEmulatorConfig(const std::string& text, const std::string& fileDirectory, const std::string& home,
                        EmulatorConfig& config);

// The label the emulator shows for a mounted directory: D_DRIVE for drive D
// when none is given, the given one upper-cased; a CD-ROM mount shows none
// without -label and keeps the given one's case. Empty: no label.
std::string labelOfMount(const EmulatorMount& mount);

}  // namespace tarvex
