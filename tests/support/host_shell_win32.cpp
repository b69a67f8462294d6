/*
 * Hands commands to the Unix shell as a script and learns of their end by polling for a file.
 * runHostShell writes the script, starts the shell, waits for "done" and reads the log only when
 * the status in it is not 0. The files have fixed names in one folder per process, which is why a
 * mutex admits one call at a time.
 */
#include "support/host_shell_win32.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/windows_text_win32.h"
#include "support/wine_drives_win32.h"

namespace fs = std::filesystem;

namespace tarvex::testing {

namespace {

struct ShellFolder {
    std::string windows;  // its Windows path
    std::string host;     // its host path
};

// Made at the first call and kept; if that throws, the next call tries again. The process id keeps
// programs that share a prefix apart.
const ShellFolder& shellFolder() {
    static const ShellFolder folder = [] {
        const char* prefix = std::getenv("WINEPREFIX");
        if (prefix == nullptr || *prefix == '\0') throw std::runtime_error("WINEPREFIX is not set");
        // The leading slash serves the host path; substr(1) drops it for the Windows path. Both
        // name the same directory.
        const std::string name = "/tarvex-shell-" + std::to_string(GetCurrentProcessId());
        const ShellFolder made{windowsPathOfHostDirectory(prefix) + "\\" + name.substr(1), prefix + name};
        fs::create_directories(fs::path(widen(made.windows)));
        return made;
    }();
    return folder;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void startShell(const std::string& unixScript) {
    const std::wstring shell = widen(windowsPathOfHostDirectory("/bin") + "\\sh");
    // A writable string, because CreateProcessW may modify the command line it is given.
    std::wstring commandLine = widen("sh \"" + unixScript + "\"");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        throw std::runtime_error("cannot start /bin/sh through Wine");
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void waitFor(const fs::path& mark) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // With an error code, exists() does not throw, so a failed look counts as "not there yet" and
    // is repeated until the deadline.
    std::error_code ignored;
    while (!fs::exists(mark, ignored)) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the host shell did not finish");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

std::string shellWord(const std::string& text) {
    std::string word = "'";
    // A quote cannot stand inside single quotes, so each one closes the word, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

void runHostShell(const std::string& commands) {
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> guard(oneAtATime);
    const ShellFolder& folder = shellFolder();
    const fs::path windows(widen(folder.windows));
    const fs::path done = windows / "done";
    // A mark left by the previous call would otherwise be taken for the end of this one.
    fs::remove(done);
    {
        // The block closes the script's stream before startShell runs it.
        const std::string log = shellWord(folder.host + "/log");
        const std::string part = shellWord(folder.host + "/done.part");
        std::ofstream script(windows / "script.sh", std::ios::binary | std::ios::trunc);
        // The commands run in a subshell, so an "exit" among them does not skip the lines that
        // record the status.
        script << "status=0\n(\nset -e\n" << commands << ") >" << log << " 2>&1 || status=$?\n"
               << "echo $status >" << part << " && mv " << part << ' ' << shellWord(folder.host + "/done") << '\n';
        if (!script) throw std::runtime_error("cannot write the host shell's script");
    }
    startShell(folder.host + "/script.sh");
    waitFor(done);
    if (readFile(done) != "0\n") throw std::runtime_error("host shell commands failed: " + readFile(windows / "log"));
}

}  // namespace tarvex::testing
