// Setting the layer up for a run, in the same order on every host.
#include "platform/platform_start.h"

#include "platform/host/console_binding.h"
#include "platform/host/current_directories.h"
#include "platform/host/drives.h"
#include "platform/host/host_start.h"
#include "platform/host/portable_state.h"
#include "platform/host/process_arguments.h"
#include "platform/interruption.h"

namespace tarvex {

void startPlatform(int argc, char** argv) {
    host::startHostLayer();
    host::bindConsole();
    host::startPortableLayer();
    catchInterruptions();
    host::setUpDrives();
    host::takeStartDirectory();
    host::takeArguments(argc, argv);
}

}  // namespace tarvex
