/*
 * Runs a Windows program to its end and returns its exit code and everything it wrote. The
 * arguments and the environment are turned into wide text through dosCodePage, and the child gets
 * NUL as input and the writing ends of two pipes. The order after the start matters: the parent
 * closes its own writing ends, reads both pipes to their end, and only then waits for the exit
 * code.
 */
#include "support/child_process_win32.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "support/windows_text_win32.h"

namespace tarvex::testing {

namespace {

// One argument as the C run-time's parser of the command line reads it back.
std::string quoted(const std::string& argument) {
    // Backslashes alone need no quotes, since they are special only before a quote. An empty
    // argument must be quoted or it would vanish.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and one more escapes the quote, so one backslash
        // and a quote become three and a quote; elsewhere they stay as they are.
        text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        text += c;
    }
    // The closing quote follows, so backslashes at the end are doubled too.
    return text.append(2 * backslashes, '\\') + "\"";
}

// Each entry ends in a NUL and one more NUL ends the block.
std::wstring environmentBlock(const std::map<std::string, std::string>& env) {
    std::wstring block;
    for (const auto& [name, value] : env) block += widen(name + "=" + value, dosCodePage) + L'\0';
    return block + L'\0';
}

// A pipe whose writing end the child inherits.
struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    Pipe() {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        if (!CreatePipe(&read, &write, &inherited, 0)) throw std::runtime_error("CreatePipe failed");
        // The reading end stays with the parent.
        SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    }
    ~Pipe() {
        if (read) CloseHandle(read);
        if (write) CloseHandle(write);
    }
    void closeWrite() {
        CloseHandle(write);
        // Keeps the destructor from closing the handle a second time.
        write = nullptr;
    }
};

std::string readAll(HANDLE handle) {
    std::string bytes;
    char buffer[65536];
    DWORD count = 0;
    while (ReadFile(handle, buffer, sizeof buffer, &count, nullptr) && count > 0) bytes.append(buffer, count);
    return bytes;
}

}  // namespace

RunResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& env, const std::string& workDir) {
    std::string commandLine = quoted(program);
    for (const std::string& argument : arguments) commandLine += " " + quoted(argument);
    std::wstring wideCommandLine = widen(commandLine, dosCodePage);
    const std::wstring block = environmentBlock(env);

    Pipe out, err;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                     OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out.write;
    startup.hStdError = err.write;
    PROCESS_INFORMATION process{};
    // Under Wine a drive that was mapped a moment ago is not always seen at
    // once by a new process: try again for a few seconds before giving up.
    BOOL started = FALSE;
    DWORD error = 0;
    for (int attempt = 0; attempt < 50 && !started; ++attempt) {
        if (attempt > 0) Sleep(100);
        // CreateProcessW may write into the command line, so it gets a buffer that can be changed.
        started = CreateProcessW(widen(program).c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE,
                                 CREATE_UNICODE_ENVIRONMENT, const_cast<wchar_t*>(block.c_str()),
                                 widen(workDir).c_str(), &startup, &process);
        // Taken at once, because later calls may overwrite it.
        if (!started) error = GetLastError();
    }
    CloseHandle(input);
    // While the parent held a writing end, readAll would never see the end of the pipe.
    out.closeWrite();
    err.closeWrite();
    if (!started) {
        throw std::runtime_error("cannot start " + program + " in " + workDir + " (error " + std::to_string(error) + ")");
    }

    RunResult result;
    // Both pipes are read at the same time: a child blocked on a full error pipe would never
    // finish its output.
    std::thread errors([&] { result.err = readAll(err.read); });
    result.out = readAll(out.read);
    errors.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    result.exitCode = static_cast<int>(exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return result;
}


}  // namespace tarvex::testing
