#pragma once
// A way to make one file of the scratch tree fail in the middle of a run:
// while a ReadDenial lives, reads of the named file in a directory, by any
// process, succeed `allowedReads` times and then fail with "permission
// refused". Every other read in that directory goes through. It watches
// the directory with fanotify, which needs the right to do so (root);
// available() says whether it could.
#include <atomic>
#include <string>
#include <thread>

namespace tarvex::testing {

class ReadDenial {
public:
    // `hostDirectory` is a host path; `fileName` is compared with the host
    // names upper-cased.
    ReadDenial(const std::string& hostDirectory, const std::string& fileName, int allowedReads);
    ~ReadDenial();
    ReadDenial(const ReadDenial&) = delete;
    ReadDenial& operator=(const ReadDenial&) = delete;

    bool available() const { return watch_ >= 0; }
    int deniedReads() const { return denied_; }

private:
    void answerReads();

    std::string fileName_;
    int allowedReads_;
    int watch_ = -1;
    int stop_[2] = {-1, -1};
    std::atomic<int> reads_{0};
    std::atomic<int> denied_{0};
    std::thread thread_;
};

}  // namespace tarvex::testing
