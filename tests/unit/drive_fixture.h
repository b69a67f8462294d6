#pragma once
// A temporary directory mapped as drive C: and made the current directory,
// with the platform layer started on it, for the tests of the layer's file
// operations. Helpers to build host entries and to run a case in a child
// process (as an ordinary user where permissions matter).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvex::testing {

class TempDrive : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Maps drive `letter` to `relative` (created) and starts the layer again.
    void mapDrive(char letter, const std::string& relative);
    // Starts the layer again, in the host directory `relative`.
    void restartIn(const std::string& relative);

    std::string host(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    void makeDir(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // The host names in `relative`, sorted.
    std::vector<std::string> list(const std::string& relative) const;

private:
    std::string root_;
};

// Runs `body` in a forked child and returns what it returned: empty when
// all went as expected, otherwise what went wrong. With `unprivileged` the
// child first becomes the user and group 65534 when it runs as root.
std::string runInChild(const std::function<std::string()>& body, bool unprivileged = false);

}  // namespace tarvex::testing
