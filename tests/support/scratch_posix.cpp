// The POSIX side of the scratch tree: the program runs as a child process
// with the tree's drives in TARVEX_DRIVE_<L>.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "support/scratch.h"
#include "support/scratch_platform.h"

namespace fs = std::filesystem;

namespace tarvex::testing {

const char* const programCopy = "c/TARVEX/tarvex";
const char* const versionText = TARVEX_VERSION "-LNX";

namespace {

// Scratches made and run on several threads at once: a child forked while
// another thread has its program copy open for writing would hold that
// file open and make its exec fail (text file busy).
std::mutex& programCopyLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

std::string makeScratchRoot() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvex-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    ::chmod(buffer.data(), 0777);
    return buffer.data();
}

void copyProgramTo(const std::string& target) {
    const std::lock_guard<std::mutex> guard(programCopyLock());
    fs::copy_file(TARVEX_BINARY, target);
}

RunResult Scratch::run(const std::vector<std::string>& arguments, const RunOptions& options) const {
    std::map<std::string, std::string> env = env_;
    for (const auto& [name, value] : options.extraEnv) env[name] = value;
    for (const auto& name : options.unsetEnv) env.erase(name);
    if (env.count("PATH") == 0) env["PATH"] = "/usr/bin:/bin";

    std::vector<std::string> envStrings;
    for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
    const std::string program = host(programCopy);
    std::vector<std::string> argStrings = options.tracer;
    argStrings.push_back(program);
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());

    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    // Close-on-exec, so that children of other threads do not keep them open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // A signal sent after so many bytes of output comes where the program
    // is then: with the smallest pipe it cannot run more than a page ahead.
    if (options.killAfterOutputBytes >= 0) ::fcntl(outPipe[0], F_SETPIPE_SZ, 4096);
    const std::string workDir = host(options.workDir);

    std::unique_lock<std::mutex> forking(programCopyLock());
    // A terminal in raw mode passes the program's bytes as they are (no LF
    // made CR LF); what the program writes to it is read from its master.
    // Made under the lock, so that no other thread forks while its ends
    // are not yet close-on-exec.
    if (options.stdoutOnTerminal) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        struct termios raw {};
        ::cfmakeraw(&raw);
        if (::openpty(&outPipe[0], &outPipe[1], nullptr, &raw, nullptr) != 0) {
            throw std::runtime_error("openpty failed");
        }
        ::fcntl(outPipe[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(outPipe[1], F_SETFD, FD_CLOEXEC);
    }
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        if (!options.stdoutPath.empty()) {
            const int file = ::open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (file < 0) ::_exit(124);
            ::dup2(file, 1);
            ::close(file);
        }
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, 0);
        if (options.fileSizeLimit >= 0) {
            struct rlimit limit {};
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.fileSizeLimit);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.asUnprivilegedUser) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
        }
        if (::chdir(workDir.c_str()) != 0) ::_exit(125);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    forking.unlock();
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    RunResult result;
    // Read both pipes without blocking on either.
    struct pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    const auto start = std::chrono::steady_clock::now();
    bool killed = false;
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        int timeout = -1;
        if (options.killAfterMs >= 0 && !killed) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count();
            timeout = std::max<int>(0, options.killAfterMs - static_cast<int>(elapsed));
        }
        const int ready = ::poll(fds, 2, timeout);
        if (ready == 0 && !killed) {
            ::kill(child, options.killSignal);
            killed = true;
            continue;
        }
        for (auto& fd : fds) {
            if (fd.fd < 0 || (fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
            if (n > 0) {
                (fd.fd == outPipe[0] ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
                if (options.killAfterOutputBytes >= 0 && !killed &&
                    result.out.size() > static_cast<std::size_t>(options.killAfterOutputBytes)) {
                    ::kill(child, options.killSignal);
                    killed = true;
                }
            } else if (n == 0 || errno != EINTR) {
                ::close(fd.fd);
                fd.fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace tarvex::testing
