#pragma once
// The two lines of the failure stop.
#include <cstdint>
#include <string>

#include "platform/io_result.h"

namespace tarvex {

// "Runtime error NNN at XXXXXXXX." and CR LF.
std::string runtimeErrorLine(std::uint16_t number, std::uint32_t location);

// What failed in plain words, on which DOS path and host path, and why;
// CR LF at the end.
std::string failureExplanation(const IoFailure& failure);

}  // namespace tarvex
