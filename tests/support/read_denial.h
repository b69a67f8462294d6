#pragma once
// A way to make one file of the scratch tree fail in the middle of a run:
// while a ReadDenial lives, reads of the named file in a directory, by any
// process, succeed `allowedReads` times and then fail with "permission
// refused". Every other read in that directory goes through. It watches
// the directory with fanotify, which needs the right to do so (root);
// available() says whether it could.
#include <atomic>
#include <memory>
#include <string>

namespace tarvex::testing {

class FileWatch;

class ReadDenial {
public:
    // `hostDirectory` is a host path; `fileName` is compared with the host
    // names upper-cased.
    ReadDenial(const std::string& hostDirectory, const std::string& fileName, int allowedReads);
    ~ReadDenial();
    ReadDenial(const ReadDenial&) = delete;
    ReadDenial& operator=(const ReadDenial&) = delete;

    bool available() const;
    int deniedReads() const { return denied_; }

private:
    int allowedReads_;
    std::atomic<int> reads_{0};
    std::atomic<int> denied_{0};
    // Last, so that its thread ends before the members above. Shared, so
    // that the Windows side, which has no watch, need not know its type.
    std::shared_ptr<FileWatch> watch_;
};

}  // namespace tarvex::testing
