/*
 * Passes the arguments to the platform layer before the run starts.
 */
#include "platform/platform_start.h"
#include "run/driver.h"

int main(int argc, char** argv) {
    tarvex::startPlatform(argc, argv);
    tarvex::runTarvex();
}
