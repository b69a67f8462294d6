#pragma once
// Inside the Windows layer: taking the arguments the process was given.

namespace tarvex::win32 {

// Splits the command line, as the system splits it into arguments, into
// the words of a DOS command tail.
void takeArguments();

}  // namespace tarvex::win32
