#pragma once
// Inside the platform layer: taking the arguments the process was given,
// which each host does its own way (startPlatform calls it once the drives
// are set up); the portable layer hands them out (process_arguments.cpp).
#include <cstddef>

namespace tarvex::host {

// The most characters of an argument or of an environment value.
inline constexpr std::size_t processTextMaximum = 255;

// Splits the arguments into the words of a DOS command tail, into the
// portable state (portable_state.h): on POSIX `argv`, with host paths in
// DOS form; on Windows the command line as the system splits it into
// arguments, in UTF-16 (`argv` is not used).
void takeArguments(int argc, char** argv);

}  // namespace tarvex::host
