// What the Windows host does at the end of a run (platform/run_end.cpp).
#include <cstdint>
#include <cstdlib>

#include "platform/host/run_end_steps.h"
#include "platform/windows/console.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/windows_api.h"

namespace tarvex::host {

// The offset of the call instruction from the start of the program's
// image: the return address minus one, less the module base.
std::uint32_t callLocationOf(const void* callerAddress) {
    const auto base = reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr));
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(callerAddress) - 1 - base);
}

RunEnding& runEnding() { return win32::platform.ending; }

// Windows holds no writes back: each record file's write goes out at once.
void flushHeldWrites(bool) {}

void writeFailureLines(const std::string& text) { win32::writeToStandardError(text); }

void endProcess(int code) { std::exit(code); }

}  // namespace tarvex::host
