#pragma once
// Inside the platform layer: taking the arguments the process was given,
// which each host does its own way (startPlatform calls it once the drives
// are set up).

namespace tarvex::host {

// Splits the arguments into the words of a DOS command tail: on POSIX
// `argv`, with host paths in DOS form; on Windows the command line as the
// system splits it into arguments, in UTF-16 (`argv` is not used).
void takeArguments(int argc, char** argv);

}  // namespace tarvex::host
