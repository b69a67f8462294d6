#include "support/open_hold.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace tarvex::testing {

namespace {

std::string upperCasedName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::string pathOf(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

OpenHold::OpenHold(const std::string& hostDirectory, const std::string& fileName)
    : fileName_(upperCasedName(fileName)) {
    watch_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
    if (watch_ < 0) return;
    if (::fanotify_mark(watch_, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                        hostDirectory.c_str()) != 0 ||
        ::pipe2(stop_, O_CLOEXEC) != 0) {
        ::close(watch_);
        watch_ = -1;
        return;
    }
    thread_ = std::thread([this] { answerOpens(); });
}

OpenHold::~OpenHold() {
    if (watch_ < 0) return;
    release();
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(stop_[1], &stop, 1);
    thread_.join();
    ::close(watch_);  // lets any open still waiting go through
    ::close(stop_[0]);
    ::close(stop_[1]);
}

bool OpenHold::waitUntilHeld(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return heldChanged_.wait_for(lock, timeout, [this] { return wasHeld_; });
}

void OpenHold::release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    if (heldEvent_ >= 0) answer(heldEvent_);
    heldEvent_ = -1;
}

void OpenHold::answer(int eventFd) {
    const fanotify_response response{eventFd, FAN_ALLOW};
    [[maybe_unused]] const ssize_t written = ::write(watch_, &response, sizeof response);
    ::close(eventFd);
}

void OpenHold::answerOpens() {
    alignas(fanotify_event_metadata) char buffer[8192];
    for (;;) {
        pollfd fds[2] = {{watch_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents != 0) return;
        ssize_t length = ::read(watch_, buffer, sizeof buffer);
        if (length <= 0) continue;
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
        for (; FAN_EVENT_OK(event, length); event = FAN_EVENT_NEXT(event, length)) {
            if (event->fd < 0) continue;
            std::lock_guard lock(mutex_);
            const bool toHold = !wasHeld_ && !released_ && (event->mask & FAN_OPEN_PERM) != 0 &&
                                upperCasedName(pathOf(event->fd)) == fileName_;
            if (!toHold) {
                answer(event->fd);
                continue;
            }
            wasHeld_ = true;
            heldEvent_ = event->fd;
            heldChanged_.notify_all();
        }
    }
}

}  // namespace tarvex::testing
