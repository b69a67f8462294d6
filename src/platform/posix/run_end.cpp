#include "platform/failure_numbers.h"
#include "platform/run_end.h"

#include <link.h>

#include <cstdint>
#include <cstdlib>

#include "platform/code_page_437.h"
#include "platform/failure_message.h"
#include "platform/host/run_end_steps.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/record_file.h"
#include "platform/posix/run_undo.h"
#include "platform/posix/standard_error.h"
#include "platform/text_file.h"

namespace tarvex {

namespace {

using posix::platform;

struct AddressSearch {
    std::uintptr_t address = 0;
    std::uintptr_t loadBase = 0;
};

int findLoadedObject(dl_phdr_info* info, std::size_t, void* data) {
    auto* search = static_cast<AddressSearch*>(data);
    for (int index = 0; index < info->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[index];
        if (segment.p_type != PT_LOAD) continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (search->address >= start && search->address < start + segment.p_memsz) {
            search->loadBase = info->dlpi_addr;
            return 1;
        }
    }
    return 0;
}

// The offset of the call instruction in its file (the executable), as
// addr2line reads it: the return address minus one, less the load base.
std::uint32_t locationOf(const void* callerAddress) {
    AddressSearch search{reinterpret_cast<std::uintptr_t>(callerAddress) - 1, 0};
    ::dl_iterate_phdr(findLoadedObject, &search);
    return static_cast<std::uint32_t>(search.address - search.loadBase);
}

// A second end begun while one is under way (a failure while the recorded
// steps are undone) ends the process at once with the first end's code.
void endAtOnceIfStopping() {
    if (platform.stopping) std::_Exit(platform.exitCode);
}

[[noreturn]] void endProcess(int code) {
    posix::writeUnsyncedFiles();
    platform.exitCode = code;
    std::exit(code);
}

}  // namespace

[[gnu::noinline]] void haltRun(int code) {
    endAtOnceIfStopping();
    flushText(console());
    posix::flushRecordFiles(posix::FlushFailures::report);
    if (pendingIoFailure().number != 0) failureStopAt(pendingIoFailure(), TARVEX_CALLER_ADDRESS());
    platform.stopping = true;
    platform.exitCode = code;
    if (code != 0) posix::undoRecordedSteps();
    endProcess(code);
}

void failureStopAt(const IoFailure& failure, const void* callerAddress) {
    endAtOnceIfStopping();
    const IoFailure stopped = failure;  // the console's own failure may be left pending below
    platform.stopping = true;
    platform.exitCode = stopped.number;
    flushText(console());
    IoFailure shown = stopped;
    if (console().consoleInUtf8) shown.dosPath = utf8FromCp437(shown.dosPath);
    posix::writeToStandardError(runtimeErrorLine(stopped.number, locationOf(callerAddress)) +
                                failureExplanation(shown));
    posix::flushRecordFiles(posix::FlushFailures::ignore);
    posix::undoRecordedSteps();
    endProcess(stopped.number);
}

[[gnu::noinline]] void failureStop(const IoFailure& failure) {
    failureStopAt(failure, TARVEX_CALLER_ADDRESS());
}

[[gnu::noinline]] void failureStopWith(std::uint16_t number, const char* what) {
    failureStopAt(IoFailure{number, what, "", "", ""}, TARVEX_CALLER_ADDRESS());
}

void endInterruptedRun() {
    endAtOnceIfStopping();
    platform.stopping = true;
    platform.exitCode = interruptedExitCode;
    flushText(console());
    posix::flushRecordFiles(posix::FlushFailures::ignore);
    posix::undoRecordedSteps();
    endProcess(interruptedExitCode);
}

}  // namespace tarvex
