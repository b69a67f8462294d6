/*
 * Denies reads by count: the watch callback numbers each read it is asked about and refuses those
 * past the limit.
 */
#include "support/read_denial.h"

#include <sys/fanotify.h>

#include "support/file_watch_posix.h"

namespace tarvex::testing {

ReadDenial::ReadDenial(const std::string& hostDirectory, const std::string& fileName, int allowedReads)
    : allowedReads_(allowedReads) {
    watch_ = std::make_shared<FileWatch>(hostDirectory, fileName, FAN_ACCESS_PERM, [this](int) {
        // Counted before comparing: with allowedReads_ 2 the third read is refused, with 0 the
        // first.
        if (++reads_ <= allowedReads_) return FileWatch::Verdict::allow;
        ++denied_;
        return FileWatch::Verdict::deny;
    });
}

ReadDenial::~ReadDenial() = default;

bool ReadDenial::available() const { return watch_->available(); }

}  // namespace tarvex::testing
