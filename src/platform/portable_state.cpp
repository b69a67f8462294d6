/*
 * Resets the portable layer's shared state and sets aside 64 KB, which the new-handler frees
 * before it calls failureStopWith, so that stopping can still allocate.
 */
#include "platform/host/portable_state.h"

#include <new>

#include "platform/run_end.h"

namespace tarvex::host {

namespace {

constexpr std::size_t memoryReserveSize = 64 * 1024;

void stopForLackOfMemory() {
    portable.memoryReserve.reset();
    failureStopWith(noMemoryLeft, "allocate memory");
}

}  // namespace

PortableState portable;

void startPortableLayer() {
    portable = PortableState{};
    portable.memoryReserve = std::make_unique<char[]>(memoryReserveSize);
    std::set_new_handler(stopForLackOfMemory);
}

}  // namespace tarvex::host
