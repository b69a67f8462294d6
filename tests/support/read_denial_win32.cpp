// Windows has no fanotify: a ReadDenial is never available there, and the
// tests that need one skip themselves.
#include "support/read_denial.h"

namespace tarvex::testing {

ReadDenial::ReadDenial(const std::string& /*hostDirectory*/, const std::string& /*fileName*/, int allowedReads)
    : allowedReads_(allowedReads) {}

ReadDenial::~ReadDenial() = default;

bool ReadDenial::available() const { return false; }

}  // namespace tarvex::testing
