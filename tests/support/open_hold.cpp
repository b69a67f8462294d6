/*
 * Holds one open by keeping its event fd from the watch callback until release() answers it;
 * mutex_ guards the state both sides share.
 */
#include "support/open_hold.h"

#include <sys/fanotify.h>

#include "support/file_watch_posix.h"

namespace tarvex::testing {

OpenHold::OpenHold(const std::string& hostDirectory, const std::string& fileName) {
    watch_ = std::make_shared<FileWatch>(hostDirectory, fileName, FAN_OPEN_PERM, [this](int eventFd) {
        std::lock_guard lock(mutex_);
        // released_ counts even when nothing was held yet: an open after an early release() passes
        // instead of waiting for an answer.
        if (wasHeld_ || released_) return FileWatch::Verdict::allow;
        wasHeld_ = true;
        heldEvent_ = eventFd;
        heldChanged_.notify_all();
        return FileWatch::Verdict::hold;
    });
}

OpenHold::~OpenHold() {
    if (available()) release();
}

bool OpenHold::available() const { return watch_->available(); }

bool OpenHold::waitUntilHeld(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return heldChanged_.wait_for(lock, timeout, [this] { return wasHeld_; });
}

void OpenHold::release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    if (heldEvent_ >= 0) watch_->answer(heldEvent_, true);
    heldEvent_ = -1;
}

}  // namespace tarvex::testing
