// bench_generate: writes one benchmark workload into a directory.
//
//   bench_generate m|s|l|t COUNT OUTDIR
//
// OUTDIR/c is the host directory of drive C: for the run. Beside it the
// generator leaves what the runner needs:
//   OUTDIR/expected    the number of areas the database must hold after the run
//   OUTDIR/baseline/   inputs of the standard-tool baseline (workload m)
//
// m  C:\SYS\SysFile.Dat and SysFile.Idx with COUNT areas on C:\M\Dnnnnn\,
//    their directories made; a few areas repeat an earlier path (in another
//    letter case now and then) and a few name a directory that is missing.
//    baseline/dirs.txt holds the host path of every download directory and
//    baseline/names.txt every area name, one a line.
// s  C:\S, a tree of COUNT directories four levels deep, each with a
//    FILES.BBS, two small files and a Descript.Ion describing its files and
//    most of its subdirectories. Every full path has at most 36 characters.
// l  C:\S, a tree of COUNT directories (up to 100000) as for s, but only one
//    directory in four has a FILES.BBS, and each has just a README.TXT
//    beside it.
// t  C:\T\TIC.CFG with COUNT AREA lines of distinct paths (22 characters with
//    the backslash), in mixed letter case, among a few other lines.
//
// Everything is deterministic: the same arguments give the same bytes.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t recordSize = 640;
constexpr std::size_t indexSize = 22;

// ---------------------------------------------------------------- helpers

std::string numbered(const char* prefix, int number, int digits) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%s%0*d", prefix, digits, number);
    return text.data();
}

std::string upperCased(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string lowerCased(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeExpected(const fs::path& outDir, long areas) {
    writeFile(outDir / "expected", std::to_string(areas) + "\n");
}

// The host path of a DOS path on drive C:, whose host directory is `drive`.
fs::path hostPath(const fs::path& drive, const std::string& dosPath) {
    fs::path host = drive;
    std::string component;
    for (std::size_t i = 3; i <= dosPath.size(); ++i) {
        if (i == dosPath.size() || dosPath[i] == '\\') {
            if (!component.empty()) host /= upperCased(component);
            component.clear();
        } else {
            component += dosPath[i];
        }
    }
    return host;
}

// ------------------------------------------------------- database records

// A fixed-seed source of small numbers, the same on every machine.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    unsigned below(unsigned limit) { return static_cast<unsigned>(engine_() % limit); }

private:
    std::mt19937 engine_;
};

class Record {
public:
    Record() : bytes_(recordSize, '\0') {}

    void text(std::size_t offset, std::size_t width, const std::string& value) {
        const std::size_t length = value.size() < width ? value.size() : width - 1;
        bytes_.replace(offset, length, value, 0, length);
        bytes_[offset + length] = '\0';
    }
    void byte(std::size_t offset, unsigned value) { bytes_[offset] = static_cast<char>(value & 0xFFu); }
    void word(std::size_t offset, unsigned value) {
        byte(offset, value);
        byte(offset + 1, value >> 8);
    }

    // The index entry: accessLevel, indexedLong, indexedBytes, areaNumber, areaGroup.
    std::string indexEntry() const {
        std::string entry;
        entry += bytes_[205];
        entry += bytes_.substr(206, 4);
        entry += bytes_.substr(235, 13);
        entry += bytes_.substr(70, 2);
        entry += bytes_.substr(203, 2);
        return entry;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

const std::vector<std::string> nameWords = {
    "Utilities", "Games",    "Graphics", "Sound",    "Text",     "Network",  "Windows",  "Archivers",
    "Pascal",    "Basic",    "Modem",    "Fido",     "Music",    "Science",  "Education", "Business",
    "Database",  "Editors",  "Fonts",    "Printers", "Antivirus", "Demos",   "Disk",     "Hobby",
    "OS/2",      "DOS",      "Shareware", "Tools",   "Programs", "Sources",  "Magazines", "Pictures",
    "Astronomy", "Chess",    "Ham Radio", "Medical", "Religion", "Sports",   "Travel",   "Weather",
};

std::string areaName(Dice& dice) {
    std::string name;
    const unsigned words = 2 + dice.below(3);
    for (unsigned w = 0; w < words; ++w) {
        if (w > 0) name += ' ';
        name += nameWords[dice.below(static_cast<unsigned>(nameWords.size()))];
    }
    if (dice.below(8) == 0) name = lowerCased(name);
    if (dice.below(4) == 0) {
        name += ' ';
        name += std::to_string(dice.below(1000));
    }
    return name;
}

struct DatabaseArea {
    std::string name;
    std::string downloadPath;
    bool directoryMade = false;
};

// The download path of area `number`: its own directory, now and then the
// path of an earlier area (a dupe), or a directory that is not there.
DatabaseArea planArea(int number, const std::vector<DatabaseArea>& earlier, Dice& dice) {
    DatabaseArea area;
    area.name = areaName(dice);
    if (number > 64 && number % 97 == 0) {
        area.downloadPath = earlier[static_cast<std::size_t>(number - 49)].downloadPath;
        if (number % 2 == 0) area.downloadPath = lowerCased(area.downloadPath);
    } else if (number % 89 == 0) {
        area.downloadPath = numbered("C:\\M\\GONE", number, 5) + "\\";
    } else {
        area.downloadPath = numbered("C:\\M\\D", number, 5) + "\\";
        area.directoryMade = true;
    }
    return area;
}

Record databaseRecord(int number, const DatabaseArea& area, Dice& dice) {
    Record record;
    record.text(0, 70, area.name);
    record.word(70, static_cast<unsigned>(number));
    if (number % 5 == 0) record.text(72, 40, "C:\\UPLOAD\\");
    record.text(112, 40, area.downloadPath);
    record.byte(202, dice.below(256));
    record.word(203, static_cast<unsigned>(number % 300));
    record.byte(205, number % 211 == 0 ? 192 : 16 * (1 + dice.below(11)));
    for (std::size_t i = 206; i < 210; ++i) record.byte(i, dice.below(256));
    record.byte(210, 16 * (1 + dice.below(11)));
    record.byte(215, 16 * (1 + dice.below(11)));
    for (std::size_t i = 235; i < 248; ++i) record.byte(i, dice.below(256));
    for (std::size_t i = 600; i < 640; i += 7) record.byte(i, dice.below(256));
    return record;
}

// The number of areas that PURGE DUPES keeps: the first of each upper-cased
// path, if its directory is there.
long keptAreas(const std::vector<DatabaseArea>& areas, const fs::path& drive) {
    std::set<std::string> seen;
    long kept = 0;
    for (const DatabaseArea& area : areas) {
        if (!seen.insert(upperCased(area.downloadPath)).second) continue;
        if (fs::is_directory(hostPath(drive, area.downloadPath))) ++kept;
    }
    return kept;
}

void generateDatabase(int count, const fs::path& outDir) {
    const fs::path drive = outDir / "c";
    fs::create_directories(drive / "SYS");
    fs::create_directories(drive / "M");
    fs::create_directories(outDir / "baseline");
    Dice dice(20240901u);

    std::vector<DatabaseArea> areas;
    std::string data, index, names, dirs;
    for (int number = 1; number <= count; ++number) {
        areas.push_back(planArea(number, areas, dice));
        const DatabaseArea& area = areas.back();
        const Record record = databaseRecord(number, area, dice);
        data += record.bytes();
        index += record.indexEntry();
        names += area.name + "\n";
        const fs::path directory = hostPath(drive, area.downloadPath);
        dirs += directory.string() + "\n";
        if (area.directoryMade) fs::create_directory(directory);
    }
    writeFile(drive / "SYS" / "SysFile.Dat", data);
    writeFile(drive / "SYS" / "SysFile.Idx", index);
    writeFile(outDir / "baseline" / "names.txt", names);
    writeFile(outDir / "baseline" / "dirs.txt", dirs);
    writeExpected(outDir, keptAreas(areas, drive));
}

// ------------------------------------------------------------- scan tree

// Below each top-level directory: 5 of level 2, 5 of level 3 under each of
// those, 8 leaves under each of those.
constexpr std::array<int, 3> fanOut = {5, 5, 8};
constexpr std::array<const char*, 4> levelPrefix = {"CAT", "SUB", "DIR", "LEAF"};
constexpr std::array<int, 4> levelDigits = {5, 3, 3, 4};

// Which directories of the tree get a FILES.BBS and a PROGRAM.ZIP.
enum class TreeKind { everyDirectoryListed, oneInFourListed };

class TreeWriter {
public:
    TreeWriter(const fs::path& root, int count, TreeKind kind) : left_(count), kind_(kind) {
        fs::create_directories(root);
    }

    // Makes the subdirectories of `directory` (at `level`, 0 for the root),
    // depth first, until the count is used up.
    void fill(const fs::path& directory, int level) {
        std::string description = filesDescription();
        const int children = level == 0 ? 1 << 30 : level <= 3 ? fanOut[static_cast<std::size_t>(level - 1)] : 0;
        for (int child = 1; child <= children && left_ > 0; ++child) {
            const std::string name = numbered(levelPrefix[static_cast<std::size_t>(level)], child,
                                              levelDigits[static_cast<std::size_t>(level)]);
            description += descriptionLine(name, child);
            makeDirectory(directory / name, child);
            fill(directory / name, level + 1);
        }
        writeFile(directory / "Descript.Ion", description);
    }

    // How many directories got a FILES.BBS.
    int listed() const { return listed_; }

private:
    void makeDirectory(const fs::path& directory, int child) {
        fs::create_directory(directory);
        --left_;
        ++made_;
        writeFile(directory / "README.TXT", "This is " + directory.filename().string() + ".\r\n");
        if (kind_ == TreeKind::oneInFourListed && made_ % 4 != 1) return;
        ++listed_;
        writeFile(directory / "FILES.BBS",
                  "README.TXT   What this directory holds\r\n"
                  "PROGRAM.ZIP  A program, version " + std::to_string(child) + "\r\n"
                  "             with a second line of description\r\n");
        if (kind_ == TreeKind::everyDirectoryListed) {
            writeFile(directory / "PROGRAM.ZIP", std::string(256 + child % 64, 'Z'));
        }
    }

    static std::string filesDescription() {
        return "README.TXT What this directory holds\r\nPROGRAM.ZIP A program\r\n";
    }

    // Three of four subdirectories are described, in varying letter case
    // and spacing.
    static std::string descriptionLine(const std::string& name, int child) {
        switch (child % 4) {
        case 0: return "";
        case 1: return name + " Files for " + name + "\r\n";
        case 2: return lowerCased(name) + "   The " + name + " collection\r\n";
        default: return name + " Assorted programs and texts of " + name + "\r\n";
        }
    }

    int left_;
    TreeKind kind_;
    int made_ = 0;
    int listed_ = 0;
};

void generateTree(int count, const fs::path& outDir, TreeKind kind) {
    const fs::path drive = outDir / "c";
    fs::create_directories(drive / "SYS");
    TreeWriter tree(drive / "S", count, kind);
    tree.fill(drive / "S", 0);
    writeExpected(outDir, tree.listed());
}

// ---------------------------------------------------------------- TIC file

std::string ticAreaLine(int number) {
    const std::string path =
        numbered("C:\\T\\GRP", (number - 1) / 100 + 1, 3) + numbered("\\AREA", number, 5);
    const std::string tag = numbered("TAG", number, 5);
    switch (number % 5) {
    case 0: return "Area " + lowerCased(path) + " " + lowerCased(tag) + " Files of area " + std::to_string(number);
    case 1: return "AREA " + path + "\\ " + tag;
    case 2: return "AREA   " + path + "   " + tag + "   Echo " + std::to_string(number);
    default: return "AREA " + path + " " + tag + " Files of area " + std::to_string(number);
    }
}

void generateTicFile(int count, const fs::path& outDir) {
    const fs::path drive = outDir / "c";
    fs::create_directories(drive / "SYS");
    fs::create_directories(drive / "T");
    std::string text = "; Tic.Cfg of the benchmark\r\nINBOUND C:\\FIDO\\IN\r\nOUTBOUND C:\\FIDO\\OUT\r\n";
    for (int number = 1; number <= count; ++number) {
        if (number % 50 == 0) text += "; group " + std::to_string(number / 50) + "\r\n";
        text += ticAreaLine(number) + "\r\n";
    }
    writeFile(drive / "T" / "TIC.CFG", text);
    writeExpected(outDir, count);
}

int usage() {
    std::cerr << "usage: bench_generate m|s|l|t COUNT OUTDIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string kind = argv[1];
    const int count = std::atoi(argv[2]);
    const fs::path outDir = argv[3];
    const int most = kind == "l" ? 100000 : 32767;
    if (count < 1 || count > most) return usage();
    try {
        if (kind == "m") generateDatabase(count, outDir);
        else if (kind == "s") generateTree(count, outDir, TreeKind::everyDirectoryListed);
        else if (kind == "l") generateTree(count, outDir, TreeKind::oneInFourListed);
        else if (kind == "t") generateTicFile(count, outDir);
        else return usage();
    } catch (const std::exception& failure) {
        std::cerr << "bench_generate: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
