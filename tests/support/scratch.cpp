#include "support/scratch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tarvex::testing {


Scratch::Scratch() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvex-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = buffer.data();
    ::chmod(root_.c_str(), 0777);
    addDrive('C', "c");
    makeDirs("c/BBS");
    makeDirs("c/TARVEX");
    makeDirs("c/WORK");
    fs::copy_file(TARVEX_BINARY, host("c/TARVEX/tarvex"));
    env_["MERROW"] = "C:\\BBS";
    env_["LC_ALL"] = "C";
    env_["TARVEX_DRIVE_Z"] = root_ + "/z";  // keeps the host root out of reach
}

Scratch::~Scratch() {
    std::error_code ignored;
    // Undo permission changes a test may have made so that removal works.
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(root_, ignored);
}

std::string Scratch::host(const std::string& relative) const {
    return relative.empty() ? root_ : root_ + "/" + relative;
}

void Scratch::addDrive(char letter, const std::string& relative) {
    makeDirs(relative);
    env_[std::string("TARVEX_DRIVE_") + letter] = host(relative);
}

void Scratch::setLabel(char letter, const std::string& label) {
    env_[std::string("TARVEX_LABEL_") + letter] = label;
}

void Scratch::setEnv(const std::string& name, const std::string& value) { env_[name] = value; }

void Scratch::makeDirs(const std::string& relative) const {
    fs::create_directories(host(relative));
}

void Scratch::write(const std::string& relative, const std::string& bytes) const {
    const fs::path path = host(relative);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Scratch::read(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + host(relative));
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

bool Scratch::exists(const std::string& relative) const {
    struct stat info {};
    return ::lstat(host(relative).c_str(), &info) == 0;
}

void Scratch::remove(const std::string& relative) const { fs::remove_all(host(relative)); }

std::vector<std::string> Scratch::list(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(host(relative))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

RunResult Scratch::run(const std::vector<std::string>& arguments, const RunOptions& options) const {
    std::map<std::string, std::string> env = env_;
    for (const auto& [name, value] : options.extraEnv) env[name] = value;
    for (const auto& name : options.unsetEnv) env.erase(name);
    if (env.count("PATH") == 0) env["PATH"] = "/usr/bin:/bin";

    std::vector<std::string> envStrings;
    for (const auto& [name, value] : env) envStrings.push_back(name + "=" + value);
    const std::string program = host("c/TARVEX/tarvex");
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());

    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    const std::string workDir = host(options.workDir);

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
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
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

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::string bannerBytes() {
    return crlf({"", "TARVEX; MerrowBBS Scan-Disk utility, Version 1.00-LNX",
                 "         Copyright (c) 2026 the tarvex developers", ""});
}

std::string usageBytes() {
    return crlf({
        "Usage   : TARVEX [Path] [commands] [-Q]",
        "",
        "Commands are : LEV <n>         - Access level of new areas",
        "               LEVDOWN <n>     - Download level of new areas",
        "               LEVUP <n>       - Upload level of new areas",
        "               GROUP <n>       - Group of new areas",
        "               FLAG <FGSDNKPC> - Attribute of new areas",
        "               F<n>            - Option on number of new areas",
        "               COPYFBBS <dir>  - Dir where copy Files.Bbs",
        "               CREATEFBBS <dir> - Dir where create Files.Bbs if not found",
        "               UPLOAD <dir>    - Upload dir of new areas",
        "               LOOK <file>     - Name of index file",
        "               LABEL           - Add disk label to area name",
        "               PURGE           - Delete invalid areas",
        "               HIDE            - Hide invalid areas",
        "               DUPES           - Delete dupes areas",
        "               RENUMBER        - Adjust area numbers",
        "               SORT:<N|D>      - Sort file areas by name or download path",
        "               TIC <ticfile>   - Import areas from standard Tic.Cfg",
        "                                 TIC can be specified instead of [Path]",
        "               -Q              - Quiet mode",
        "",
        "Please refer to the documentation for a more complete command summary",
        "",
    });
}

}  // namespace tarvex::testing
