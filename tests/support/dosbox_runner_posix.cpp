/*
 * Turns one request into a batch file and a DOSBox configuration in a fresh temporary directory,
 * runs the emulator on them and parses the text files that the batch left behind. askDosbox drives
 * the steps in order: choose a work drive, write the input files, run, read the answers, delete
 * the directory. batchOf and answersIn are tied only by the answer files' names and the index in
 * each name, so a change to one needs the same change in the other. dosboxUnavailable checks the
 * prerequisites separately; askDosbox does not repeat those checks.
 */
#include "support/dosbox_runner_posix.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace tarvex::testing {

namespace fs = std::filesystem;

namespace {

// DOS line ends, used both to write the batch and configuration files and to split the answers.
const char* const crlf = "\r\n";

// An unset PATH counts as empty and finds nothing. Empty entries, which a shell reads as the
// current directory, are skipped.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        if (!directory.empty() && ::access((directory + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::string madeWorkDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvex-dosbox-XXXXXX";
    // mkdtemp replaces the X's inside the string's own buffer, so after the call the pattern is
    // the path of the new directory.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives nullopt, an empty file gives an empty string; answersIn
// relies on the difference.
std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Splits at CR LF. A closing CR LF adds no empty line, but an empty line in between is kept: "a",
// CR LF, CR LF, "b" gives "a", "" and "b". A last line without an end is kept too.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(crlf, start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// The drive that holds the probe, the batch file and the answers: the
// last letter that no mount of the request takes.
char workDriveOf(const DosboxRequest& request) {
    // Runs from Y down to D: Z is DOSBox's own drive, and C is never handed out. With mounts on Y
    // and C the result is X.
    for (char drive = 'Y'; drive > 'C'; --drive) {
        const bool taken = std::any_of(request.mounts.begin(), request.mounts.end(),
                                       [&](const DosboxMount& mount) { return mount.drive == drive; });
        if (!taken) return drive;
    }
    throw std::runtime_error("no drive letter left for the DOSBox work directory");
}

std::string mountLine(const DosboxMount& mount) {
    // The quotes let the host directory contain blanks.
    std::string line = std::string("mount ") + mount.drive + " \"" + mount.hostDirectory + "\"";
    if (!mount.label.empty()) line += " -label " + mount.label;
    return line + crlf;
}

std::string configurationOf(const DosboxRequest& request, const std::string& workDirectory, char workDrive) {
    std::string text = std::string("[autoexec]") + crlf;
    for (const DosboxMount& mount : request.mounts) text += mountLine(mount);
    // The work drive is mounted after the request's drives and before the batch is called, because
    // the batch itself, the probe and the answer files are all on it.
    text += mountLine({workDrive, workDirectory, ""});
    // CALL brings control back to the "exit" line after the batch ends. Started without it, the
    // batch would not return, and the emulator would stay open until the time limit.
    text += std::string("call ") + workDrive + ":\\CHECKS.BAT" + crlf;
    return text + "exit" + crlf;
}

// The answer files, on the work drive: LISTn.TXT, OPENED.TXT (a line "=n"
// for each path found) and READn.TXT.
std::string batchOf(const DosboxRequest& request, char workDrive) {
    const std::string work = std::string(1, workDrive) + ":\\";
    std::string text = std::string("@echo off") + crlf;
    // The index in the file name ties an answer to its request: with work drive Y, a first drive C
    // gives "Y:\LISTTREE.COM C: > Y:\LIST0.TXT".
    for (std::size_t index = 0; index < request.drivesToList.size(); ++index) {
        text += work + "LISTTREE.COM " + request.drivesToList[index] + ": > " + work + "LIST" +
                std::to_string(index) + ".TXT" + crlf;
    }
    for (std::size_t index = 0; index < request.pathsToOpen.size(); ++index) {
        const DosPathCheck& check = request.pathsToOpen[index];
        // All checks append to one file, and a path that is not found adds no line. For index 3
        // and the directory D:\FILES the line is "if exist D:\FILES\NUL echo =3>>Y:\OPENED.TXT".
        text += "if exist " + check.dosPath + (check.directory ? "\\NUL" : "") + " echo =" + std::to_string(index) +
                ">>" + work + "OPENED.TXT" + crlf;
    }
    for (std::size_t index = 0; index < request.filesToRead.size(); ++index) {
        const std::string& path = request.filesToRead[index];
        text += "if exist " + path + " type " + path + " > " + work + "READ" + std::to_string(index) + ".TXT" + crlf;
    }
    return text;
}

// 0 when DOSBox ended by itself, within the time.
int runDosbox(const std::vector<std::string>& configurations) {
    // The child gets a copy of this process's environment plus SDL's dummy drivers, which let
    // DOSBox run without a display or a sound device. The test's own environment stays unchanged.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
    environment.emplace_back("SDL_VIDEODRIVER=dummy");
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    // Pointers are taken only once the vector of strings is complete, since growth could move the
    // strings. Both string vectors must live until the spawn call has returned.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    // timeout kills a run that hangs after 30 seconds, which gives a non-zero result here. The
    // failure text in askDosbox names the same limit.
    std::vector<std::string> arguments = {"timeout", "-s", "KILL", "30", "dosbox"};
    for (const std::string& configuration : configurations) {
        arguments.push_back("-conf");
        arguments.push_back(configuration);
    }
    arguments.push_back("-noconsole");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The emulator's messages are discarded so that they do not mix with the output of the tests.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number directly. The result -1 stands for each end without an
    // exit code: not started, not waited for, or ended by a signal.
    if (error != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first line is reserved for the label and is removed whether or not it carries one; the
// remaining lines are the paths. "LABEL GAMES" gives the label "GAMES".
DriveListing listingOf(const std::string& text) {
    std::vector<std::string> lines = linesOf(text);
    DriveListing listing;
    if (!lines.empty() && lines.front().starts_with("LABEL ")) listing.label = lines.front().substr(6);
    if (!lines.empty()) lines.erase(lines.begin());
    listing.paths = std::move(lines);
    return listing;
}

// The result is sized by the request, so a path without a line stays false, and a missing file
// means that no path was found. The line "=3" sets element 3; an index beyond the request throws
// from at().
std::vector<bool> openedOf(const std::optional<std::string>& text, std::size_t count) {
    std::vector<bool> opened(count, false);
    for (const std::string& line : linesOf(text.value_or(""))) {
        if (line.starts_with("=")) opened.at(std::stoul(line.substr(1))) = true;
    }
    return opened;
}

DosboxAnswers answersIn(const fs::path& work, const DosboxRequest& request) {
    DosboxAnswers answers;
    for (std::size_t index = 0; index < request.drivesToList.size(); ++index) {
        const std::optional<std::string> text = readFile(work / ("LIST" + std::to_string(index) + ".TXT"));
        // A missing listing ends the reading with a failure, whereas a missing OPENED.TXT or
        // READn.TXT is an ordinary answer.
        if (!text) {
            answers.failure = "DOSBox ran, but the probe wrote no listing of drive " +
                              std::string(1, request.drivesToList[index]);
            return answers;
        }
        answers.listings.push_back(listingOf(*text));
    }
    answers.opened = openedOf(readFile(work / "OPENED.TXT"), request.pathsToOpen.size());
    for (std::size_t index = 0; index < request.filesToRead.size(); ++index) {
        answers.contents.push_back(readFile(work / ("READ" + std::to_string(index) + ".TXT")));
    }
    return answers;
}

}  // namespace

// Returns the first obstacle found. An empty probe path and a path with no file behind it are told
// apart, as they have different causes.
std::string dosboxUnavailable(const std::string& probe) {
    if (!onPath("dosbox")) return "DOSBox is not installed (no dosbox on PATH; the package dosbox)";
    if (!onPath("timeout")) return "timeout (coreutils) is not on PATH";
    if (probe.empty()) return "nasm was not found when the tests were configured, so the DOS probe was not built";
    if (!fs::exists(probe)) return "the DOS probe " + probe + " has not been built";
    return {};
}

DosboxAnswers askDosbox(const DosboxRequest& request, const std::string& probe) {
    const fs::path work = madeWorkDirectory();
    const char workDrive = workDriveOf(request);
    fs::copy_file(probe, work / "LISTTREE.COM");
    writeFile(work / "CHECKS.BAT", batchOf(request, workDrive));
    writeFile(work / "RUN.CONF", configurationOf(request, work, workDrive));
    DosboxAnswers answers;
    std::vector<std::string> configurations = request.configurationFiles;
    // The run's own configuration goes last because its autoexec ends in "exit": lines from a file
    // given after it would not be reached.
    configurations.push_back(work / "RUN.CONF");
    if (const int status = runDosbox(configurations); status != 0) {
        answers.failure = "DOSBox did not end by itself within 30 seconds (status " + std::to_string(status) + ")";
    } else {
        // The answers are read into memory before the work directory is removed below.
        answers = answersIn(work, request);
    }
    fs::remove_all(work);
    return answers;
}

}  // namespace tarvex::testing
