#pragma once
// Inside the POSIX layer: taking the arguments the process was given.

namespace tarvex::posix {

// Splits the arguments into the words of a DOS command tail, host paths
// in DOS form. The drives must be set up.
void takeArguments(int argc, char** argv);

}  // namespace tarvex::posix
