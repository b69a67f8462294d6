#pragma once
// A test that needs what only the POSIX side of the harness gives (a file
// size limit, another user, a signal, /dev/full, a working directory on no
// drive), or that checks what only the Linux program does, skips itself in
// the Windows build and says why. Test files that need Linux throughout
// stay out of the Windows build (cmake/WindowsTests.cmake).
#include <gtest/gtest.h>

#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "not on Windows: " << (reason)
#else
#define SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif
