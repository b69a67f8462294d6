#pragma once
// Interruptions by the user or the system (on POSIX SIGINT, SIGTERM,
// SIGHUP and every other signal that would end the process but for those
// of a crash) are only noted when they come; the run ends at the next safe point: the taking or
// checking of the I/O result, or a console write.

namespace tarvex {

// Notes interruptions from now on.
void catchInterruptions();

// Ends the run (exit code 255) when an interruption has been noted.
void stopIfInterrupted();

}  // namespace tarvex
