#pragma once
// A way to stop a run at a known point: while an OpenHold lives, the first
// open of the named file in a directory, by any process, waits until
// release() is called (or the OpenHold ends). Every other open in that
// directory goes through. It watches the directory with fanotify, which
// needs the right to do so (root); available() says whether it could.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tarvex::testing {

class OpenHold {
public:
    // `hostDirectory` is a host path; `fileName` is compared with the host
    // names upper-cased.
    OpenHold(const std::string& hostDirectory, const std::string& fileName);
    ~OpenHold();
    OpenHold(const OpenHold&) = delete;
    OpenHold& operator=(const OpenHold&) = delete;

    bool available() const { return watch_ >= 0; }
    // Waits until a process is held in its open; false after `timeout`.
    bool waitUntilHeld(std::chrono::milliseconds timeout);
    // Lets the held open go on.
    void release();

private:
    void answerOpens();
    void answer(int eventFd);

    std::string fileName_;
    int watch_ = -1;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable heldChanged_;
    int heldEvent_ = -1;     // the event fd of the open being held
    bool wasHeld_ = false;   // the one hold has begun
    bool released_ = false;
};

}  // namespace tarvex::testing
