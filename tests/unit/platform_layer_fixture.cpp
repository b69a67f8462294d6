/*
 * Gives each test a temporary directory whose subdirectories serve as DOS drives, and starts the
 * platform layer on them. Settings reach the layer as environment variables, so SetUp, mapDrive
 * and showLongNames set theirs first and then go through start, which also changes the working
 * directory. Both belong to the whole process, so two such tests cannot run side by side in one
 * process. The file helpers resolve their paths below the temporary root through host, and
 * runInChild carries a case's verdict back from a forked child over a pipe.
 */
#include "platform_layer_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../support/tree_removal.h"
#include "platform/platform_start.h"

namespace fs = std::filesystem;

namespace tarvex::testing {

void PlatformLayer::SetUp() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvex-unit-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // Resolves symbolic links, so that paths from host() match the working directory as the system
    // reports it.
    root_ = fs::canonical(pattern).string();
    savedWorkingDirectory_ = fs::current_path().string();
    ::chmod(root_.c_str(), 0777);  // open to the unprivileged cases too
    // Settings inherited from the caller's environment would otherwise add drives or labels to the
    // tests.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        ::unsetenv((std::string("TARVEX_DRIVE_") + letter).c_str());
        ::unsetenv((std::string("TARVEX_LABEL_") + letter).c_str());
    }
    ::setenv("TARVEX_DRIVE_Z", host("z").c_str(), 1);  // keeps the host root out of reach
    ::unsetenv("TARVEX_NAMES");
    // Comes after the settings above because it already starts the layer; it also makes the
    // directory that start("c") enters.
    mapDrive('C', "c");
    ::chmod(host("c").c_str(), 0777);
}

void PlatformLayer::TearDown() {
    // Leaves the tree before it is removed; otherwise current_path in the next SetUp would fail on
    // a directory that is gone.
    if (::chdir(savedWorkingDirectory_.c_str()) != 0) return;
    for (char letter = 'A'; letter <= 'Z'; ++letter) ::unsetenv((std::string("TARVEX_DRIVE_") + letter).c_str());
    ::unsetenv("TARVEX_NAMES");
    removeTreeRestoringPermissions(root_);
}

void PlatformLayer::mapDrive(char letter, const std::string& relative) {
    makeDir(relative);
    ::setenv((std::string("TARVEX_DRIVE_") + letter).c_str(), host(relative).c_str(), 1);
    // Ends in C:\, so a test maps its drives first and then starts elsewhere.
    start("c");
}

void PlatformLayer::showLongNames() {
    ::setenv("TARVEX_NAMES", "long", 1);
    start("c");
}

void PlatformLayer::start(const std::string& relative, const std::vector<std::string>& arguments) {
    if (::chdir(host(relative).c_str()) != 0) throw std::runtime_error("chdir failed");
    arguments_ = {"tarvex"};
    arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
    argv_.clear();
    // Pointers are taken only once arguments_ is complete, since growth could move the strings.
    // For one argument argc is 2 and argv_ has 3 entries, the last one null.
    for (std::string& argument : arguments_) argv_.push_back(argument.data());
    argv_.push_back(nullptr);
    startPlatform(static_cast<int>(arguments_.size()), argv_.data());
}

std::string PlatformLayer::host(const std::string& relative) const {
    return relative.empty() ? root_ : root_ + "/" + relative;
}

void PlatformLayer::write(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(host(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, such as one in a missing directory.
    if (!out) throw std::runtime_error("cannot write " + host(relative));
}

std::string PlatformLayer::read(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + host(relative));
    std::ostringstream data;
    // An empty file sets the fail bit of data, but str() still gives the empty string.
    data << in.rdbuf();
    return data.str();
}

void PlatformLayer::makeDir(const std::string& relative) const { fs::create_directories(host(relative)); }

bool PlatformLayer::exists(const std::string& relative) const {
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(host(relative).c_str(), &info) == 0;
}

std::vector<std::string> PlatformLayer::list(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(host(relative))) names.push_back(entry.path().filename());
    // The iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string runInChild(const std::function<std::string()>& body, bool unprivileged) {
    int report[2];
    if (::pipe(report) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(report[0]);
        std::string result = "could not become an ordinary user";
        // The group goes first, since an ordinary user may no longer change it. If either call
        // fails, body does not run and the text above is the report.
        if (!unprivileged || ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) result = body();
        if (::write(report[1], result.data(), result.size()) < 0) ::_exit(1);
        ::_exit(0);
    }
    ::close(report[1]);
    std::string result;
    char buffer[4096];
    // Reads to the end before waiting: a report larger than the pipe holds would block the child
    // while the parent waited for it.
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) result.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR) break;
    }
    ::close(report[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Makes the result non-empty, so a child that crashed without a report does not pass for a
    // success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child ended abnormally)";
    return result;
}

}  // namespace tarvex::testing
