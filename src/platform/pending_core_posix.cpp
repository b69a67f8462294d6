// Placeholders until the core of the POSIX layer is built.
#include <cstdlib>

#include "platform/directories.h"
#include "platform/host_paths_posix.h"
#include "platform/io_result.h"
#include "platform/platform_start.h"
#include "platform/process.h"
#include "platform/run_end.h"
#include "platform/text_file.h"

namespace tarvex {
// Drops the failure, so with these versions no failure is ever pending: takeIoResult gives 0,
// checkIoResult returns, and the pending failure is an empty record.
void setIoResult(const IoFailure&) {}
std::uint16_t takeIoResult() { return 0; }
void checkIoResult() {}
const IoFailure& pendingIoFailure() { static IoFailure none; return none; }
void haltRun(int code) { std::exit(code); }
// The failure number becomes the exit code and no message is written. POSIX passes on only the low
// eight bits, so 103 arrives whole.
void failureStop(const IoFailure& failure) { std::exit(failure.number); }
void failureStopWith(std::uint16_t number, const char*) { std::exit(number); }
// One object for the whole run, so the returned reference stays valid between calls.
TextFile& console() { static TextFile file; return file; }
void writeText(TextFile&, const std::string&, int) {}
void writeNumber(TextFile&, long, int) {}
void writeChar(TextFile&, char) {}
void endLine(TextFile&) {}
void flushText(TextFile&) {}
// Gives a fixed root whatever the drive or the length asked for.
std::string currentDirectory(int, std::size_t) { return "C:\\"; }
void changeDirectory(const std::string&) {}
bool canEnterDirectory(const std::string&) { return true; }
// The path comes back as given, neither completed nor upper-cased.
std::string expandPath(const std::string& path) { return path; }
PathParts splitPath(const std::string&) { return {}; }
std::string programPath() { return {}; }
std::string environmentValue(const std::string&) { return {}; }
int argumentCount() { return 0; }
std::string argument(int) { return {}; }
void startPlatform(int, char**) {}
namespace posix {
// The lookup touches no directory and gives a default HostPath.
HostPath hostPathOf(const std::string&, Lookup) { return {}; }
std::string dosNameOf(const std::string& hostName) { return hostName; }
std::string hostNameFor(const std::string& dosName) { return dosName; }
std::string dosFormOf(const std::string&) { return {}; }
std::string currentHostDirectory() { return "/"; }
void setIoResultFromErrno(int, const char*, const std::string&, const std::string&) {}
std::uint16_t failureNumberOf(int) { return 0; }
}  // namespace posix
}  // namespace tarvex
