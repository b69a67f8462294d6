#pragma once
// The failure numbers a run can end with, each named once: DOS's error
// codes (2 to 18), which the hosts give their errors; the run-time errors
// of the layer's files (100 to 105); DOS's critical errors of a device, 150
// plus the device's error code (150 to 162); the program's run-time errors
// (201, 203); and 255, the exit code of an interrupted run, which has no
// failure line.
#include <cstdint>

namespace tarvex {

inline constexpr std::uint16_t fileNotFound = 2;
inline constexpr std::uint16_t pathNotFound = 3;
inline constexpr std::uint16_t tooManyOpenFiles = 4;
inline constexpr std::uint16_t accessDenied = 5;
inline constexpr std::uint16_t invalidDriveNumber = 15;
inline constexpr std::uint16_t noMoreFiles = 18;

inline constexpr std::uint16_t readPastEnd = 100;
inline constexpr std::uint16_t incompleteWrite = 101;
inline constexpr std::uint16_t fileNotAssigned = 102;
inline constexpr std::uint16_t fileNotOpen = 103;
inline constexpr std::uint16_t fileNotOpenForInput = 104;
inline constexpr std::uint16_t fileNotOpenForOutput = 105;

inline constexpr std::uint16_t writeProtected = 150;
inline constexpr std::uint16_t driveNotReady = 152;
inline constexpr std::uint16_t generalFailure = 162;

inline constexpr std::uint16_t rangeFailure = 201;
inline constexpr std::uint16_t noMemoryLeft = 203;

inline constexpr std::uint16_t interruptedExitCode = 255;

}  // namespace tarvex
