#pragma once
// DOSBox as the judge of what a DOS program sees: one headless run of the
// real emulator with the drives mounted as a sysop's configuration would
// mount them, which lists drives with the probe LISTTREE.COM (built from
// tests/dosbox/list_tree.asm) and tests DOS paths from inside. A run takes
// most of a second, so a test asks for everything it needs in one run.
#include <optional>
#include <string>
#include <vector>

namespace tarvex::testing {

struct DosboxMount {
    char drive = 'C';
    std::string hostDirectory;
    std::string label;  // given with -label; empty: none
};

struct DosPathCheck {
    std::string dosPath;
    bool directory = false;  // tested as PATH\NUL, as DOS tests for a directory
};

struct DosboxRequest {
    std::vector<DosboxMount> mounts;
    std::vector<char> drivesToList;
    std::vector<DosPathCheck> pathsToOpen;
    std::vector<std::string> filesToRead;  // DOS paths of files read through TYPE
    // Host paths of configuration files given to DOSBox (-conf) before the
    // run's own, as a sysop's are: their [autoexec] lines run first.
    std::vector<std::string> configurationFiles;
};

struct DriveListing {
    std::optional<std::string> label;  // as the label search gives it; none: no label
    std::vector<std::string> paths;    // every entry's full DOS path, in the order of the search, depth first
};

struct DosboxAnswers {
    std::string failure;                // empty, or why the run gave no answers
    std::vector<DriveListing> listings;  // of drivesToList, in order
    std::vector<bool> opened;           // of pathsToOpen: IF EXIST found it
    std::vector<std::optional<std::string>> contents;  // of filesToRead, as TYPE gave them; none: not there
};

// Empty when DOSBox can run here with the probe at `probe`; else why not,
// in words for the message of a skipped test.
std::string dosboxUnavailable(const std::string& probe);

// Runs DOSBox once for everything `request` asks, with the probe at `probe`.
DosboxAnswers askDosbox(const DosboxRequest& request, const std::string& probe);

}  // namespace tarvex::testing
