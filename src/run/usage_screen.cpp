// The usage screen, printed below the banner when the command line cannot
// be used (and for --help).
#include "platform/run_end.h"
#include "platform/text_file.h"
#include "run/command_line.h"

namespace tarvex {

namespace {

// One entry is one line on the screen, and an empty entry is a blank line. The loop in printUsage
// runs over the whole array, so a new line needs no count changed. The letters after FLAG are
// those that applyFlagLetters accepts, so the two have to change together.
constexpr const char* usageLines[] = {
    "Usage   : TARVEX [Path] [commands] [-Q]",
    "",
    "Commands are : LEV <n>         - Access level of new areas",
    "               LEVDOWN <n>     - Download level of new areas",
    "               LEVUP <n>       - Upload level of new areas",
    "               GROUP <n>       - Group of new areas",
    "               FLAG <FGSDNKPC> - Attribute of new areas",
    "               F<n>            - Option on number of new areas",
    "               COPYFBBS <dir>  - Dir where copy Files.Bbs",
    "               CREATEFBBS <dir> - Dir where create Files.Bbs if not found",
    "               UPLOAD <dir>    - Upload dir of new areas",
    "               LOOK <file>     - Name of index file",
    "               LABEL           - Add disk label to area name",
    "               PURGE           - Delete invalid areas",
    "               HIDE            - Hide invalid areas",
    "               DUPES           - Delete dupes areas",
    "               RENUMBER        - Adjust area numbers",
    "               SORT:<N|D>      - Sort file areas by name or download path",
    "               TIC <ticfile>   - Import areas from standard Tic.Cfg",
    "                                 TIC can be specified instead of [Path]",
    "               -Q              - Quiet mode",
    "",
    "Please refer to the documentation for a more complete command summary",
    "",
};

}  // namespace

// Returns to its caller, which picks the exit code: a lone request for help ends with 0, while
// showUsage ends with 1. The I/O result is checked after each line, not once at the end.
void printUsage() {
    for (const char* line : usageLines) {
        writeText(console(), line);
        endLine(console());
        checkIoResult();
    }
}

// Callers rely on this not returning: after a TIC without its file, readFirstArgument would
// otherwise go on to read argument 2.
void showUsage() {
    printUsage();
    haltRun(1);
}

}  // namespace tarvex
