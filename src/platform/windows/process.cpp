/*
 * Answers three questions about the process: where the program lies, what an environment variable
 * holds, and which words were typed after the program's name. Each answer is fetched from Windows
 * as UTF-16 and leaves as code page 437 text. The program path and the variables are returned to
 * the caller, while the arguments are stored in the shared `portable` state.
 */
#include "platform/process.h"

#include "platform/command_tail.h"
#include "platform/dos_path.h"
#include "platform/host/portable_state.h"
#include "platform/host/process_arguments.h"
#include "platform/short_string.h"
#include "platform/upper_case.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/start_directories.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_api.h"

#include <shellapi.h>  // after windows.h, which it needs

namespace tarvex {

namespace {

std::wstring moduleFileName() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        // A buffer that is too small is filled and its own size returned, so only a length below
        // the size proves the path is whole; otherwise the buffer doubles and the call is
        // repeated.
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::string programPath() {
    const std::optional<win32::DriveAndComponents> path = win32::onDrive(moduleFileName());
    if (!path) return "";
    return joinDosPath(path->drive, path->components);
}

std::string environmentValue(const std::string& name) {
    const std::wstring wideName = win32::wideFromCp437(upperCased(name));
    // This size counts the terminating null, so 0 means failure, such as an unset variable, and a
    // set but empty one gives 1.
    const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return "";
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    // If the variable grew between the two calls, the second returns the larger size it needs and
    // the value is given up as empty.
    if (length >= size) return "";
    value.resize(length);
    return cutTo(win32::cp437FromWide(value, win32::nameReplacement), host::processTextMaximum);
}

namespace host {

void takeArguments(int, char**) {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::wstring tail;
    // Argument 0 is the program's name and is no part of the tail.
    for (int index = 1; arguments != nullptr && index < count; ++index) {
        if (index > 1) tail += L' ';
        tail += arguments[index];
    }
    if (arguments != nullptr) ::LocalFree(arguments);
    // Windows hands over no host path in another form.
    portable.typedWords = wordsOfCommandTail(win32::cp437FromWide(tail, win32::nameReplacement));
    portable.argumentWords = portable.typedWords;
}

}  // namespace host

}  // namespace tarvex
