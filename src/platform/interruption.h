#pragma once
// Interruptions by the user (on POSIX SIGINT, SIGTERM and SIGHUP) are only
// noted when they come; the run ends at the next safe point: the taking or
// checking of the I/O result, or a console write.

namespace tarvex {

// Notes interruptions from now on.
void catchInterruptions();

// Ends the run (exit code 255) when an interruption has been noted.
void stopIfInterrupted();

}  // namespace tarvex
