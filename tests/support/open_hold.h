#pragma once
// A way to stop a run at a known point: while an OpenHold lives, the first
// open of the named file in a directory, by any process, waits until
// release() is called (or the OpenHold ends). Every other open in that
// directory goes through. It watches the directory with fanotify, which
// needs the right to do so (root); available() says whether it could.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace tarvex::testing {

class FileWatch;

class OpenHold {
public:
    // `hostDirectory` is a host path; `fileName` is compared with the host
    // names upper-cased.
    OpenHold(const std::string& hostDirectory, const std::string& fileName);
    ~OpenHold();
    OpenHold(const OpenHold&) = delete;
    OpenHold& operator=(const OpenHold&) = delete;

    bool available() const;
    // Waits until a process is held in its open; false after `timeout`.
    bool waitUntilHeld(std::chrono::milliseconds timeout);
    // Lets the held open go on.
    void release();

private:
    std::mutex mutex_;
    std::condition_variable heldChanged_;
    int heldEvent_ = -1;     // the event fd of the open being held
    bool wasHeld_ = false;   // the one hold has begun
    bool released_ = false;
    // Last, so that its thread ends before the members above. Shared, so
    // that the Windows side, which has no watch, need not know its type.
    std::shared_ptr<FileWatch> watch_;
};

}  // namespace tarvex::testing
