#pragma once
// Inside the POSIX layer: the drives that the DOS emulator's configuration
// files mount, for the drives that TARVEX_DRIVE_x leaves unset.
// TARVEX_DOSBOX_CONF names the files, ':' between them; their mount and
// imgmount lines are read as the emulator reads them
// (platform/emulator_config.h). What a file holds that cannot be taken is
// named on standard error with the file and the line.
#include <array>
#include <optional>
#include <string>

#include "platform/posix/platform_state.h"

namespace tarvex::posix {

struct EmulatorDrive {
    std::string hostRoot;   // absolute
    std::string label;      // as the emulator shows it; empty: none
    std::string mountedBy;  // "FILE line N", for messages
    bool image = false;     // an imgmount line: hostRoot names a CD image
};

using EmulatorDrives = std::array<std::optional<EmulatorDrive>, driveCount>;

EmulatorDrives readEmulatorDrives();

}  // namespace tarvex::posix
