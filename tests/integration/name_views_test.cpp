// The names a host-directory drive shows: by default those DOSBox 0.74-3
// shows (8.3 names, aliases numbered in the order the host lists the
// directory), which are what the scan writes into the database, with a
// notice for each host directory whose alias a written path holds;
// TARVEX_NAMES=long shows the whole host names.
#include <gtest/gtest.h>
#include <dirent.h>

#include <string>
#include <vector>

#include "support/creation_output.h"
#include "support/records.h"
#include "support/scratch.h"
#include "support/skip_on_windows.h"
#include "support/system_files.h"

namespace tarvex::testing {
namespace {

void buildTree(const Scratch& scratch) {
    scratch.write("d/DOCUMENTATION/Descriptions.lst", "");
    scratch.write("d/My Games/GAMES.LST", "");
    scratch.write("d/UTILS/UTILS.LST", "");
    scratch.write("d/utils/UTILS.LST", "");  // a case twin: the one listed second is UTILS~1
}

// Of the case twins, the one the host lists second: it is UTILS~1.
std::string secondTwinListed(const Scratch& scratch) {
    DIR* listing = ::opendir(scratch.host("d").c_str());
    std::vector<std::string> twins;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "UTILS" || name == "utils") twins.push_back(name);
    }
    ::closedir(listing);
    return twins.at(1);
}

const char* const newDatabaseNotice =
    " * No SysFile.Dat in the system directory, a new database is started (C:\\BBS\\)\r\n";

std::string aliasNotice(const std::string& dosPath, const std::string& hostName, const std::string& hostDirectory) {
    return " * " + dosPath + " holds an alias (for " + hostName + " in " + hostDirectory +
           "): it follows the order in which the host lists that directory; rename the entry there to an 8.3 "
           "name to make the path stable\r\n";
}

std::string hostNameNotice(const std::string& dosPath, const std::string& hostPath, const std::string& dosName) {
    return " * " + dosPath + " names " + hostPath + " by its host name, which DOS does not open: DOS sees it as " +
           dosName + "; rename the entry to an 8.3 name, or write that name\r\n";
}

struct ExpectedArea {
    std::string name;
    std::string downloadPath;
    std::string fileListPath;
};

struct NameCase {
    std::string view;      // TARVEX_NAMES; empty: unset
    std::string scanPath;  // as the sysop types it
    std::string scanned;   // as the scan heading names it: as typed, in capitals
    std::vector<ExpectedArea> areas;
    bool aliasNotices = false;  // for the root and for DOCUMENTATION
};

const ExpectedArea documentation{"Docume~1", "D:\\DOCUME~1\\", "D:\\DOCUME~1\\DESCRI~1.LST"};
const ExpectedArea longDocumentation{"Documentation", "D:\\DOCUMENTATION\\", "D:\\DOCUMENTATION\\DESCRIPTIONS.LST"};

const NameCase nameCases[] = {
    {"", "D:\\", "D:", {documentation,
                        {"Mygame~1", "D:\\MYGAME~1\\", "D:\\MYGAME~1\\GAMES.LST"},
                        {"Utils", "D:\\UTILS\\", "D:\\UTILS\\UTILS.LST"},
                        {"Utils~1", "D:\\UTILS~1\\", "D:\\UTILS~1\\UTILS.LST"}}, true},
    {"dosbox", "D:\\Documentation", "D:\\DOCUMENTATION", {documentation}, true},
    {"long", "D:\\", "D:", {longDocumentation,
                            {"My Games", "D:\\MY GAMES\\", "D:\\MY GAMES\\GAMES.LST"},
                            {"Utils", "D:\\UTILS\\", "D:\\UTILS\\UTILS.LST"}}, false},
    {"long", "D:\\Documentation", "D:\\DOCUMENTATION", {longDocumentation}, false},
};

TEST(NameViews, ScanWritesThePathsTheViewShowsAndNamesTheirAliases) {
    SKIP_ON_WINDOWS("Windows shows its drives with their own names");
    for (const NameCase& named : nameCases) {
        Scratch scratch;
        scratch.addDrive('D', "d");
        buildTree(scratch);
        if (!named.view.empty()) scratch.setEnv("TARVEX_NAMES", named.view);
        const RunResult result = scratch.run({named.scanPath, "LOOK", "*.LST"});
        const std::string label = named.view + " " + named.scanPath;
        ASSERT_EQ(result.exitCode, 0) << label << result.err;

        std::vector<ListedArea> listed;
        std::vector<std::string> records;
        for (const ExpectedArea& area : named.areas) {
            const int number = static_cast<int>(listed.size()) + 1;
            listed.push_back({number, area.name});
            records.push_back(areaRecord({.name = area.name,
                                          .number = number,
                                          .downloadPath = area.downloadPath,
                                          .fileListPath = area.fileListPath}));
        }
        EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from " + named.scanned + "\r\n" +
                                  newAreaListing(listed) + " * Total of " + std::to_string(listed.size()) +
                                  " new Areas.\r\n")
            << label;
        EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"), areaFile(records)) << label;
        const std::string notices =
            named.aliasNotices ? aliasNotice("D:\\DOCUME~1\\", "DOCUMENTATION", scratch.host("d")) +
                                     aliasNotice("D:\\DOCUME~1\\DESCRI~1.LST", "Descriptions.lst",
                                                 scratch.host("d/DOCUMENTATION"))
                               : "";
        EXPECT_EQ(result.err, newDatabaseNotice + notices) << label;
        // Each written path leads back to its directory: PURGE keeps every area.
        const RunResult again = scratch.run({"-", "PURGE"});
        EXPECT_EQ(again.out, bannerBytes() + rebuildOutput(listed)) << label << again.err;
    }
}

// Imports the TIC file `ticFile` with the tree of buildTree as D:.
RunResult ticImportOnTree(Scratch& scratch, const std::string& ticFile) {
    scratch.addDrive('D', "d");
    buildTree(scratch);
    scratch.write("c/WORK/Tic.Cfg", ticFile);
    return scratch.run({"TIC", "Tic.Cfg"});
}

// A TIC line's path is written as it stands: one that names a directory by
// its host name is named with the name DOS sees, one through an alias as
// any such path.
TEST(NameViews, TicPathsByHostNameOrAliasAreNamed) {
    SKIP_ON_WINDOWS("Windows shows its drives with their own names");
    Scratch scratch;
    const RunResult result = ticImportOnTree(scratch, "AREA D:\\Documentation DOCS\r\nAREA D:\\UTILS~1 TWIN\r\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;

    EXPECT_EQ(result.out, bannerBytes() + " * Creating new areas from Tic.Cfg\r\n" +
                              newAreaListing({{1, "Documentation "}, {2, "Utils~1 "}}));
    EXPECT_EQ(filesIn(scratch).at("SYSFILE.DAT"),
              areaFile({areaRecord({.name = "Documentation ", .number = 1, .downloadPath = "D:\\DOCUMENTATION\\",
                                    .ticTag = "DOCS"}),
                        areaRecord({.name = "Utils~1 ", .number = 2, .downloadPath = "D:\\UTILS~1\\",
                                    .ticTag = "TWIN"})}));
    EXPECT_EQ(result.err, newDatabaseNotice +
                              hostNameNotice("D:\\DOCUMENTATION\\", scratch.host("d/DOCUMENTATION"), "DOCUME~1") +
                              aliasNotice("D:\\UTILS~1\\", secondTwinListed(scratch), scratch.host("d")));
}

// Names just past 8.3 (nine before the dot, four after it) name their
// directories by the host names, and are named so; an 8.3 name in capitals
// of a host directory in small letters is the name DOS sees: no notice.
TEST(NameViews, TicPathsJustPastEightDotThreeAreNamedByTheirHostNames) {
    SKIP_ON_WINDOWS("Windows shows its drives with their own names");
    Scratch scratch;
    scratch.makeDirs("d/Utilities");
    scratch.makeDirs("d/Read.Mine");
    scratch.makeDirs("d/sub_01");
    const RunResult result =
        ticImportOnTree(scratch, "AREA D:\\UTILITIES U\r\nAREA D:\\READ.MINE R\r\nAREA D:\\SUB_01 S\r\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, newDatabaseNotice +
                              hostNameNotice("D:\\UTILITIES\\", scratch.host("d/Utilities"), "UTILIT~1") +
                              hostNameNotice("D:\\READ.MINE\\", scratch.host("d/Read.Mine"), "READ~1.MIN"));
}

// A path through a name found missing tells nothing about a path through
// another name that only begins alike.
TEST(NameViews, AnAliasAfterPathsThroughAMissingNameIsNamed) {
    SKIP_ON_WINDOWS("Windows shows its drives with their own names");
    Scratch scratch;
    const RunResult result =
        ticImportOnTree(scratch, "AREA D:\\UTIL\\SUB GONE1\r\nAREA D:\\UTIL GONE2\r\nAREA D:\\UTILS~1 TWIN\r\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err,
              newDatabaseNotice + aliasNotice("D:\\UTILS~1\\", secondTwinListed(scratch), scratch.host("d")));
}

}  // namespace
}  // namespace tarvex::testing
