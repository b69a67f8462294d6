#pragma once
// A fanotify watch on one file of a host directory, shared by the test
// helpers that hold or refuse the program's access to that file. Needs root;
// without it available() is false and nothing is watched.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace tarvex::testing {

class FileWatch {
public:
    enum class Verdict { allow, deny, hold };

    // `judge` decides every permission event of `events` on a file whose
    // host name, upper-cased, is `fileName` upper-cased; other events are
    // allowed at once. A held event waits until answer() is called for it.
    FileWatch(const std::string& hostDirectory, const std::string& fileName, std::uint64_t events,
              std::function<Verdict(int eventFd)> judge);
    // Stops watching; closing the watch lets any held event go through.
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    bool available() const { return watch_ >= 0; }
    void answer(int eventFd, bool allow);

private:
    void answerEvents();

    std::string fileName_;
    std::uint64_t events_;
    std::function<Verdict(int)> judge_;
    int watch_ = -1;
    int stop_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace tarvex::testing
