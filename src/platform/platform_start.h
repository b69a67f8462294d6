#pragma once
// Setting the platform layer up for a run: the drives and current
// directories, the console, the arguments, the handling of interruptions
// and of memory that runs out.

namespace tarvex {

void startPlatform(int argc, char** argv);

}  // namespace tarvex
