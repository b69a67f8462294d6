/*
 * Makes the kernel ask before files in one directory are accessed, and answers from a thread of
 * its own. The constructor readies the watch and the stop pipe before it starts the thread; the
 * destructor writes to the pipe, joins, and only then closes the descriptors. A judge runs on the
 * watch thread, and an event it holds stays open until answer() is called with its descriptor.
 */
#include "support/file_watch_posix.h"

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

// An event brings an open descriptor, not a name, so the path is read from the link in /proc.
// readlink adds no terminating zero, hence the explicit length.
std::string pathOf(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

FileWatch::FileWatch(const std::string& hostDirectory, const std::string& fileName, std::uint64_t events,
                     std::function<Verdict(int eventFd)> judge)
    : fileName_(upperCasedName(fileName)), events_(events), judge_(std::move(judge)) {
    // This class lets the watch receive permission events, which plain notification does not.
    watch_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
    if (watch_ < 0) return;
    // FAN_EVENT_ON_CHILD extends the mark from the directory itself to the files directly in it.
    if (::fanotify_mark(watch_, FAN_MARK_ADD, events_ | FAN_EVENT_ON_CHILD, AT_FDCWD, hostDirectory.c_str()) != 0 ||
        ::pipe2(stop_, O_CLOEXEC) != 0) {
        ::close(watch_);
        watch_ = -1;
        return;
    }
    thread_ = std::thread([this] { answerEvents(); });
}

FileWatch::~FileWatch() {
    if (watch_ < 0) return;
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(stop_[1], &stop, 1);
    thread_.join();
    ::close(watch_);
    ::close(stop_[0]);
    ::close(stop_[1]);
}

void FileWatch::answer(int eventFd, bool allow) {
    // The kernel matches a response by descriptor number, so it is written before the descriptor
    // is closed.
    const fanotify_response response{eventFd, static_cast<std::uint32_t>(allow ? FAN_ALLOW : FAN_DENY)};
    [[maybe_unused]] const ssize_t written = ::write(watch_, &response, sizeof response);
    ::close(eventFd);
}

void FileWatch::answerEvents() {
    alignas(fanotify_event_metadata) char buffer[8192];
    for (;;) {
        pollfd fds[2] = {{watch_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Stopping comes before pending events, so none is judged once the destructor has begun.
        if (fds[1].revents != 0) return;
        ssize_t length = ::read(watch_, buffer, sizeof buffer);
        if (length <= 0) continue;
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
        for (; FAN_EVENT_OK(event, length); event = FAN_EVENT_NEXT(event, length)) {
            // An event without a descriptor, such as a queue overflow, has nothing to answer.
            if (event->fd < 0) continue;
            const bool watched = (event->mask & events_) != 0 && upperCasedName(pathOf(event->fd)) == fileName_;
            const Verdict verdict = watched ? judge_(event->fd) : Verdict::allow;
            if (verdict != Verdict::hold) answer(event->fd, verdict == Verdict::allow);
        }
    }
}

}  // namespace tarvex::testing
