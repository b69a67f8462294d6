/*
 * Asks the shell through "command -v" whether a program is found, and uses that to prefer xorriso
 * over genisoimage.
 */
#include "support/installed_tools.h"

#include <cstdlib>

namespace tarvex::testing {

bool installed(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string masteringCommand() {
    if (installed("xorriso")) return "xorriso -as mkisofs";
    if (installed("genisoimage")) return "genisoimage";
    return {};
}

}  // namespace tarvex::testing
