#pragma once
// The settings of one run, from the built-in defaults, tarvex.cfg and the
// command line. After the option checks nothing changes them.
#include <cstdint>
#include <string>

namespace tarvex {

inline constexpr std::size_t pathArgumentMaximum = 255;   // scanPath, ticFile
inline constexpr std::size_t directoryOptionMaximum = 255;
inline constexpr std::size_t listFileNameMaximum = 12;

inline constexpr std::uint8_t defaultLevel = 176;
inline constexpr std::uint8_t hiddenLevel = 192;

// Generations of back-ups older than SysFile._Da (SysFile._D1 to _D9).
inline constexpr std::uint8_t defaultBackupGenerations = 3;
inline constexpr std::uint8_t mostBackupGenerations = 9;

enum SortMode : std::uint8_t { noSort = 0, sortByName = 1, sortByDownloadPath = 2 };

struct RunSettings {
    std::uint8_t accessLevel = defaultLevel;
    std::uint8_t downloadLevel = defaultLevel;
    std::uint8_t uploadLevel = defaultLevel;
    std::int16_t areaGroup = 0;
    std::uint8_t attributes = 0;
    bool cdromFlag = false;
    std::string copyListDir;    // empty: COPYFBBS off
    std::string createListDir;  // empty: CREATEFBBS off
    // The list directories as the lists are opened in them: a
    // drive-relative one (D:LISTS\) is taken against that drive's current
    // directory at the option checks, which the scan moves.
    std::string copyListOpenDir;
    std::string createListOpenDir;
    std::string uploadDir;      // after the checks: directory, backslash, NUL
    int uploadDirConfigLine = 0;  // the line of tarvex.cfg that set uploadDir; 0 when it did not
    std::string listFileName = "FILES.BBS";
    std::string ticFile;        // empty: no TIC import
    std::string scanPath;       // empty: no directory scan
    bool purgeInvalid = false;
    bool hideInvalid = false;
    bool dropDupes = false;
    bool renumber = false;
    bool addLabel = false;
    std::uint8_t sortMode = noSort;
    std::uint8_t numbering = 0;  // 0 none, 1 F0, 2 F1, 3 F00, 4 F01
    bool quiet = false;
    // How many generations of back-ups older than SysFile._Da a run keeps
    // (BACKUPS in tarvex.cfg).
    std::uint8_t backupGenerations = defaultBackupGenerations;
};

// Stores the built-in defaults into every field but ticFile, scanPath and
// listFileName.
void storeDefaults(RunSettings& settings);

}  // namespace tarvex
