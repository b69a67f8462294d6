#pragma once
// The platform layer started on drives in a temporary directory, for the
// tests of the layer: C: is host("c") and the current directory, further
// drives are mapped with mapDrive, Z: is a directory that is not there (so
// the host root is out of reach), no drive has a label of its own, the
// names are those of the default (dosbox) view. Helpers
// to build host entries and to run a case in a child process (as an
// ordinary user where permissions matter).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvex::testing {

class PlatformLayer : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Maps drive `letter` to `relative` (created) and starts the layer again.
    void mapDrive(char letter, const std::string& relative);
    // Starts the layer again, in the host directory `relative`, with the
    // command-line arguments `arguments`.
    void start(const std::string& relative, const std::vector<std::string>& arguments = {});

    // Starts the layer again in C:\ with the whole host names as DOS names
    // (TARVEX_NAMES=long), for the cases about such names.
    void showLongNames();

    std::string host(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes = "") const;
    std::string read(const std::string& relative) const;
    void makeDir(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // The host names in `relative`, sorted.
    std::vector<std::string> list(const std::string& relative) const;

private:
    std::string root_;
    std::string savedWorkingDirectory_;
    std::vector<std::string> arguments_;  // what argv points into
    std::vector<char*> argv_;
};

// Runs `body` in a forked child and returns what it returned: empty when
// all went as expected, otherwise what went wrong. With `unprivileged` the
// child first becomes the user and group 65534 when it runs as root.
std::string runInChild(const std::function<std::string()>& body, bool unprivileged = false);

}  // namespace tarvex::testing
