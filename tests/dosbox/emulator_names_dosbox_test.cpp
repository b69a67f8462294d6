// The names that the program gives the entries of a host directory in the
// dosbox view, against the names that DOSBox itself shows for the same
// directories: trees made here with long names, case twins, blanks, dots,
// dot files, bytes from 128 up and more than nine aliases of one prefix,
// listed by the probe inside DOSBox and read through TYPE, so that every
// alias is seen to lead to the entry it was made for.
#include <dirent.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/emulator_names.h"
#include "support/dosbox_runner_posix.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using testing::askDosbox;
using testing::DosboxAnswers;
using testing::DosboxRequest;

const std::string probe = TARVEX_DOSBOX_PROBE;

// Directories end in "/"; each file holds its own path.
const std::vector<std::string> driveD = {
    "verylongfilename.txt", "Mixed Case.Doc", "my.file.name.html", "archive.tar.gz", ".hidden", ".cfg", "trail.",
    "trail..", "a.b.c", "readme.txt", "README.TXT", "Readme.txt", "x .txt", "long name.", "caf\xC3\xA9.txt",
    "\x84" "bc.txt", "file.html", "filelist.html", "file.htmx", "longfilename01.txt", "longfilename02.txt",
    "longfilename03.txt", "longfilename04.txt", "longfilename05.txt", "longfilename06.txt", "longfilename07.txt",
    "longfilename08.txt", "longfilename09.txt", "longfilename10.txt", "longfilename11.txt", "longfilename12.txt",
    "My Games/", "My Games/Doom Shareware.zip", "My Games/doom.zip", "My Games/DOOM.ZIP", "My Games/.config/",
    "My Games/.config/settings.ini", ".git/", ".git/HEAD", "DOCUMENTATION/", "DOCUMENTATION/readme first.txt",
    "DOCUMENTATION/Long Sub Directory/", "DOCUMENTATION/Long Sub Directory/index.html",
    "DOCUMENTATION/Long Sub Directory/INDEX.HTML", "Sch\xC3\xB6n/", "Sch\xC3\xB6n/a.txt", "x.y.z/", "x.y.z/inside.txt"};
const std::vector<std::string> driveE = {"Long Directory Name/", "Long Directory Name/file one.txt",
                                         "Long Directory Name/file two.txt", "Long Directory Name/FILEON~1.TXT",
                                         "plain.txt"};

class Tree {
public:
    Tree() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvex-names-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~Tree() { fs::remove_all(root_); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    std::string make(const std::string& drive, const std::vector<std::string>& paths) const {
        const fs::path top = root_ / drive;
        fs::create_directory(top);
        for (const std::string& path : paths) {
            if (path.ends_with('/')) {
                fs::create_directory(top / path);
            } else {
                std::ofstream(top / path, std::ios::binary) << path;
            }
        }
        return top;
    }

private:
    fs::path root_;
};

std::vector<std::string> namesInHostOrder(const fs::path& directory) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) throw std::runtime_error("opendir failed on " + directory.string());
    while (const dirent* entry = ::readdir(listing)) names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

// What DOS can open by name: DOSBox lists names with bytes from 128 up or
// with more than one dot, but opens (nearly) none of them, nor what is in
// such a directory.
bool dosCanOpen(const std::string& dosPath) {
    const bool plainBytes =
        std::all_of(dosPath.begin(), dosPath.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::istringstream components(dosPath);
    for (std::string name; std::getline(components, name, '\\');) {
        if (std::count(name.begin(), name.end(), '.') > 1) return false;
    }
    return plainBytes;
}

struct ShownEntry {
    std::string dosPath;
    std::string hostPath;  // relative to the drive
    bool directory = false;
    bool alias = false;
};

// Every entry of the tree under `directory`, by the names the dosbox view
// gives, where DOS can enter the directories.
void collectShown(const fs::path& directory, const std::string& dosPath, const std::string& hostPath,
                  std::vector<ShownEntry>& shown) {
    const std::vector<std::string> names = namesInHostOrder(directory);
    const std::vector<ShownName> dosNames = shownNamesOf(names, NameView::dosbox);
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (!dosNames[index].dosName) continue;
        const fs::path host = directory / names[index];
        ShownEntry entry{dosPath + "\\" + *dosNames[index].dosName, hostPath + names[index], fs::is_directory(host),
                         dosNames[index].alias};
        shown.push_back(entry);
        if (entry.directory && dosCanOpen(entry.dosPath)) collectShown(host, entry.dosPath, entry.hostPath + "/", shown);
    }
}

std::vector<ShownEntry> shownEntriesOf(const std::string& hostRoot, char drive) {
    std::vector<ShownEntry> shown;
    collectShown(hostRoot, std::string(1, drive) + ":", "", shown);
    return shown;
}

std::vector<std::string> sortedPaths(const std::vector<ShownEntry>& entries) {
    std::vector<std::string> paths;
    for (const ShownEntry& entry : entries) paths.push_back(entry.dosPath);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The paths of one listing that the other lacks, for the failure message.
std::string differenceOf(const std::vector<std::string>& listed, const std::vector<std::string>& expected) {
    std::vector<std::string> onlyListed;
    std::vector<std::string> onlyExpected;
    std::set_difference(listed.begin(), listed.end(), expected.begin(), expected.end(), std::back_inserter(onlyListed));
    std::set_difference(expected.begin(), expected.end(), listed.begin(), listed.end(), std::back_inserter(onlyExpected));
    std::string text = "DOSBox alone shows:";
    for (const std::string& path : onlyListed) text += " " + path;
    text += "; the program alone shows:";
    for (const std::string& path : onlyExpected) text += " " + path;
    return text;
}

// DOSBox also lists a name left with a trailing dot (of a host name with
// two) where the name without the dot is there: it is that other entry
// again, which the program shows once.
std::vector<std::string> withoutRepeatedEntries(std::vector<std::string> listed) {
    listed.erase(std::remove_if(listed.begin(), listed.end(), [](const std::string& path) { return path.ends_with('.'); }),
                 listed.end());
    return listed;
}

void expectSameListing(const std::vector<std::string>& listed, const std::vector<ShownEntry>& shown) {
    const std::vector<std::string> expected = sortedPaths(shown);
    const std::vector<std::string> dosbox = sorted(withoutRepeatedEntries(listed));
    EXPECT_EQ(dosbox, expected) << differenceOf(dosbox, expected);
}

// The paths that lead to one entry: an alias that DOSBox gave twice leads
// to one of the two, so neither is asked.
std::vector<ShownEntry> openableOnce(const std::vector<ShownEntry>& entries) {
    std::multiset<std::string> paths;
    for (const ShownEntry& entry : entries) paths.insert(entry.dosPath);
    std::vector<ShownEntry> unique;
    for (const ShownEntry& entry : entries) {
        if (paths.count(entry.dosPath) == 1 && dosCanOpen(entry.dosPath)) unique.push_back(entry);
    }
    return unique;
}

class DosboxNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string unavailable = testing::dosboxUnavailable(probe);
        if (!unavailable.empty()) GTEST_SKIP() << "Not checked against DOSBox: " << unavailable;
    }
};

TEST_F(DosboxNamesTest, TheNamesShownAreTheNamesDosboxShowsAndLeadToTheirEntries) {
    const Tree tree;
    const std::string hostD = tree.make("d", driveD);
    const std::string hostE = tree.make("e", driveE);
    const std::vector<ShownEntry> shownD = shownEntriesOf(hostD, 'D');
    const std::vector<ShownEntry> shownE = shownEntriesOf(hostE, 'E');

    DosboxRequest request{{{'D', hostD, ""}, {'E', hostE, "bbsfiles"}}, {'D', 'E'}, {}, {}};
    std::vector<ShownEntry> files;
    for (const std::vector<ShownEntry>* shown : {&shownD, &shownE}) {
        for (const ShownEntry& entry : openableOnce(*shown)) {
            request.pathsToOpen.push_back({entry.dosPath, entry.directory});
            if (!entry.directory) {
                request.filesToRead.push_back(entry.dosPath);
                files.push_back(entry);
            }
        }
    }
    // The whole host names, as the long view gives them, are not there for DOS.
    const std::size_t shownChecked = request.pathsToOpen.size();
    request.pathsToOpen.push_back({"D:\\DOCUMENTATION", true});
    request.pathsToOpen.push_back({"D:\\VERYLONGFILENAME.TXT", false});
    request.pathsToOpen.push_back({"D:\\DOCUMENTATION\\README~1.TXT", false});
    const DosboxAnswers answers = askDosbox(request, probe);
    ASSERT_EQ(answers.failure, "");

    expectSameListing(answers.listings[0].paths, shownD);
    expectSameListing(answers.listings[1].paths, shownE);
    EXPECT_EQ(answers.listings[0].label, "D_DRIVE");
    EXPECT_EQ(answers.listings[1].label, "BBSFILES");
    for (std::size_t index = 0; index < request.pathsToOpen.size(); ++index) {
        EXPECT_EQ(answers.opened[index], index < shownChecked)
            << request.pathsToOpen[index].dosPath << (index < shownChecked ? " is not there" : " is there") << " in DOSBox";
    }
    for (std::size_t index = 0; index < files.size(); ++index) {
        EXPECT_EQ(answers.contents[index].value_or("(not there)"), files[index].hostPath)
            << files[index].dosPath << " leads elsewhere in DOSBox";
    }
    const std::size_t aliases = std::count_if(files.begin(), files.end(), [](const ShownEntry& e) { return e.alias; });
    EXPECT_GE(aliases, 20u) << "the tree should check many aliases through DOSBox";
}

}  // namespace
}  // namespace tarvex
