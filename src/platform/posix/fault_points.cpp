/*
 * Counts the file system changes that pass through faultPoint and, at a chosen count, ends the
 * process with SIGKILL or hands the caller an errno to fail with. Beside the count it keeps, by
 * device and inode, the size at the last sync and, for files written since, the size known to be
 * on the disk. Writes and syncs report here by descriptor. All of this sits in one record of the
 * platform state, and nothing is counted or noted until loadFaultPoints has set its flag.
 */
#include "platform/posix/fault_points.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "platform/posix/platform_state.h"

namespace tarvex::posix {

namespace {

FaultPoints& points() { return platform.faultPoints; }

bool identityOf(int fd, FileIdentity& identity, off_t* size = nullptr) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    identity = {info.st_dev, info.st_ino};
    if (size != nullptr) *size = info.st_size;
    return true;
}

// An unset variable and a text that is no number both give 0, which leaves the fault switched off.
long numberIn(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr ? 0 : std::atol(value);
}

}  // namespace

void loadFaultPoints() {
    FaultPoints& state = points();
    state.crashAt = numberIn("TARVEX_TEST_CRASH_AT");
    state.failAt = numberIn("TARVEX_TEST_FAIL_AT");
    state.failUndo = numberIn("TARVEX_TEST_FAIL_UNDO") != 0;
    if (const char* path = std::getenv("TARVEX_TEST_UNSYNCED")) state.unsyncedListPath = path;
    state.active = state.crashAt > 0 || state.failAt > 0 || state.failUndo || !state.unsyncedListPath.empty();
}

int faultPoint() {
    FaultPoints& state = points();
    if (!state.active) return 0;
    ++state.passed;
    // The count was raised just above, so the first point is number 1 and a crashAt of 0 never
    // matches.
    if (state.passed == state.crashAt) {
        // SIGKILL cannot be caught and runs no exit handlers, so the list has to be written before
        // it.
        writeUnsyncedFiles();
        ::kill(::getpid(), SIGKILL);
    }
    return state.passed == state.failAt ? EIO : 0;
}

int undoFaultPoint() {
    // The ordinary point is passed even when every undo step is to fail, so the steps keep their
    // numbers and a crash can still fall on one.
    const int injected = faultPoint();
    return points().failUndo ? EROFS : injected;
}

void noteWritten(int fd) {
    FaultPoints& state = points();
    FileIdentity identity;
    if (!state.active || !identityOf(fd, identity)) return;
    const auto synced = state.lastSynced.find(identity);
    // emplace leaves an existing entry alone: a file synced at 100 bytes, then grown to 300 and
    // written again, stays listed with 100.
    state.unsynced.emplace(identity, synced == state.lastSynced.end() ? 0 : synced->second);
}

void noteSynced(int fd) {
    FaultPoints& state = points();
    FileIdentity identity;
    off_t size = 0;
    if (!state.active || !identityOf(fd, identity, &size)) return;
    state.lastSynced[identity] = size;
    state.unsynced.erase(identity);
}

void noteFileSystemSynced(int fd) {
    FaultPoints& state = points();
    FileIdentity identity;
    if (!state.active || !identityOf(fd, identity)) return;
    std::erase_if(state.unsynced, [&](const auto& entry) { return entry.first.first == identity.first; });
}

void writeUnsyncedFiles() {
    const FaultPoints& state = points();
    if (state.unsyncedListPath.empty()) return;
    std::string lines;
    for (const auto& [identity, size] : state.unsynced) {
        lines += std::to_string(identity.first) + " " + std::to_string(identity.second) + " " +
                 std::to_string(size) + "\n";
    }
    const int fd = ::open(state.unsyncedListPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, lines.data(), lines.size());
    ::close(fd);
}

}  // namespace tarvex::posix
