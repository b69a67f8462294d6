#pragma once
// A scratch tree for running the built program: its own drives, MERROW,
// LC_ALL=C and a copy of the program inside the tree, so that tarvex.cfg
// can sit beside it.
//
// Layout under root():
//   c/            drive C:
//   c/BBS/        the system directory (MERROW=C:\BBS)
//   c/TARVEX/     the program copy (ProgramDir C:\TARVEX\)
//   c/WORK/       the working directory (StartDir C:\WORK)
// Further drives are added with addDrive.
#include <map>
#include <string>
#include <vector>

namespace tarvex::testing {

struct RunResult {
    int exitCode = -1;   // the exit status, or 128 + signal
    std::string out;     // standard output, bytes
    std::string err;     // standard error, bytes
};

struct RunOptions {
    std::string workDir = "c/WORK";        // relative to root()
    std::map<std::string, std::string> extraEnv;
    std::vector<std::string> unsetEnv;     // names to leave out (MERROW, ...)
    long fileSizeLimit = -1;               // RLIMIT_FSIZE in bytes, -1 none
    bool asUnprivilegedUser = false;       // run as nobody
    int killAfterMs = -1;                  // send `killSignal` after this long
    int killSignal = 15;
    std::string stdoutPath;                // standard output to this file (e.g. /dev/full) instead of `out`
    long killAfterOutputBytes = -1;        // send `killSignal` once standard output has passed this many bytes
    std::vector<std::string> tracer;       // a command that runs the program (strace ...), by absolute path
    bool stdoutOnTerminal = false;         // standard output to a raw pseudo-terminal, read into `out`
};

class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& root() const { return root_; }
    std::string host(const std::string& relative) const;

    // Maps drive `letter` to root()/relative (created).
    void addDrive(char letter, const std::string& relative);
    void setLabel(char letter, const std::string& label);
    void setEnv(const std::string& name, const std::string& value);

    void makeDirs(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    void remove(const std::string& relative) const;
    std::vector<std::string> list(const std::string& relative) const;  // sorted names

    // Runs the program copy with `arguments`.
    RunResult run(const std::vector<std::string>& arguments, const RunOptions& options = {}) const;

private:
    std::string root_;
    std::map<std::string, std::string> env_;
};

// The four banner lines, CR LF.
std::string bannerBytes();
// The usage screen, CR LF.
std::string usageBytes();
// The line on standard error of a run that finds no SysFile.Dat in C:\BBS,
// CR LF.
std::string newDatabaseNotice();
// Joins lines with CR LF after each.
std::string crlf(const std::vector<std::string>& lines);

}  // namespace tarvex::testing
