/*
 * Carries a text file's buffered bytes to Windows and ties the console to the process's standard
 * output. host::bindConsole stores the handle and whether it is a console window, so it has to run
 * before console output is flushed. flushText then picks writeCharacters for a window and
 * writeBytes for a file or pipe; both loop until everything is taken or a call fails, and
 * flushText turns their Windows error into the I/O result.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/failure_numbers.h"
#include "platform/host/console_binding.h"
#include "platform/io_result.h"
#include "platform/terminal_text.h"
#include "platform/text_file.h"
#include "platform/windows/console.h"
#include "platform/windows/platform_state.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_api.h"
#include "platform/windows/windows_paths.h"

namespace tarvex {

namespace {

using win32::platform;

// WriteConsoleW is given at most this many characters at once.
constexpr std::size_t consoleChunk = 8192;
// Keeps the size of one WriteFile call well inside a DWORD; 2,500,000 bytes take at least three
// calls.
constexpr DWORD fileChunk = 1u << 20;

HANDLE handleOf(const TextFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

// GetConsoleMode succeeds only for a console handle, so output redirected to a file or pipe gives
// false.
bool isConsoleWindow(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

// The outcome of a write: 0, or the Windows error; a write that takes
// nothing without an error counts as a full disk.
unsigned long writeBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), fileChunk));
        if (!::WriteFile(handle, bytes.data(), size, &written, nullptr)) return ::GetLastError();
        // Nothing was removed from the view, so going on could repeat the same call forever.
        if (written == 0) return ERROR_DISK_FULL;
        bytes.remove_prefix(written);
    }
    return 0;
}

// A console window shows a control character as its picture instead of
// obeying it (a console with escape sequences switched on would).
unsigned long writeCharacters(HANDLE handle, std::string_view bytes) {
    std::wstring text = win32::wideFromCp437(bytes);
    for (wchar_t& character : text) {
        if (isShownControl(character)) {
            character = static_cast<wchar_t>(controlPicture(static_cast<unsigned char>(character)));
        }
    }
    std::wstring_view rest = text;
    while (!rest.empty()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(std::min(rest.size(), consoleChunk));
        if (!::WriteConsoleW(handle, rest.data(), size, &written, nullptr)) return ::GetLastError();
        if (written == 0) return ERROR_WRITE_FAULT;
        rest.remove_prefix(written);
    }
    return 0;
}

std::string nameForMessages(const TextFile& file) { return file.isConsole ? "standard output" : file.name; }

}  // namespace

TextFile& console() { return platform.console; }

void flushText(TextFile& file) {
    if (file.state != TextFileState::writing) return;
    const std::string_view bytes(file.buffer.data(), file.buffer.size());
    const bool toWindow = file.isConsole && platform.consoleIsScreen;
    const unsigned long error = toWindow ? writeCharacters(handleOf(file), bytes) : writeBytes(handleOf(file), bytes);
    if (error != 0) {
        setIoResult({win32::failureNumberOf(error), "write to", nameForMessages(file), file.hostPath,
                     win32::systemReason(error)});
    }
    // Emptied after a failed write too: the unwritten rest is dropped, not tried again at the next
    // flush.
    file.buffer.clear();
}

void host::bindConsole() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // Replaces the whole record, so fields not named here, such as lineByLine and consoleInUtf8,
    // go back to their defaults and have to be set after this call.
    platform.console = TextFile{.state = TextFileState::writing,
                                .handle = reinterpret_cast<std::intptr_t>(output),
                                .isConsole = true};
    platform.consoleIsScreen = isConsoleWindow(output);
}

namespace win32 {

void writeToStandardError(std::string_view text) {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    // Asked anew, since standard error can be a window while standard output is redirected.
    if (isConsoleWindow(error)) {
        writeCharacters(error, text);
    } else {
        writeBytes(error, text);
    }
}

}  // namespace win32

}  // namespace tarvex
