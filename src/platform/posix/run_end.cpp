// What the POSIX host does at the end of a run (platform/run_end.cpp).
#include <link.h>

#include <cstdint>
#include <cstdlib>

#include "platform/host/run_end_steps.h"
#include "platform/posix/fault_points.h"
#include "platform/posix/platform_state.h"
#include "platform/posix/record_file.h"
#include "platform/posix/standard_error.h"

namespace tarvex::host {

namespace {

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

}  // namespace

// The offset of the call instruction in its file (the executable), as
// addr2line reads it: the return address minus one, less the load base.
std::uint32_t callLocationOf(const void* callerAddress) {
    AddressSearch search{reinterpret_cast<std::uintptr_t>(callerAddress) - 1, 0};
    ::dl_iterate_phdr(findLoadedObject, &search);
    return static_cast<std::uint32_t>(search.address - search.loadBase);
}

RunEnding& runEnding() { return posix::platform.ending; }

void flushHeldWrites(bool reportFailures) {
    posix::flushRecordFiles(reportFailures ? posix::FlushFailures::report : posix::FlushFailures::ignore);
}

void writeFailureLines(const std::string& text) { posix::writeToStandardError(text); }

void endProcess(int code) {
    posix::writeUnsyncedFiles();
    std::exit(code);
}

}  // namespace tarvex::host
