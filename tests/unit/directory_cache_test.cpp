// The listings of host directories that the platform layer keeps for a
// run: its own creates, renames and erases show in the next search of the
// directory, and a tree that the host changes while the run goes on is
// followed: a file is never written beside the one a name leads to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform_layer_fixture.h"
#include "platform/directories.h"
#include "platform/directory_search.h"
#include "platform/file_names.h"
#include "platform/io_result.h"
#include "platform/host/host_files.h"
#include "platform/posix/drive_backends.h"
#include "platform/posix/file_descriptors.h"
#include "platform/posix/preview_view.h"
#include "platform/preview.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tarvex {
namespace {

using Names = std::vector<std::string>;

Names filesFound() {
    Names found;
    SearchEntry entry;
    for (findFirst("*.*", ordinaryFilesMask, entry); searchStatus() == 0; findNext(entry)) found.push_back(entry.name);
    return found;
}

void writeTextFile(const std::string& name, const std::string& text) {
    TextFile file;
    createText(file, name);
    writeText(file, text);
    closeText(file);
}

std::string firstLineOf(const std::string& name) {
    TextFile file;
    openText(file, name);
    if (takeIoResult() != 0) return "(not opened)";
    std::string line;
    readLine(file, line);
    closeText(file);
    return line;
}

posix::OpenedFile resolvedForCreate(const std::string& name) {
    return host::resolveFileName<posix::PosixHost>(name, posix::Lookup::forCreate, "create");
}

void create(posix::OpenedFile& file, posix::Truncation truncation) {
    posix::DriveBackend::of(file.path).create(file, {O_RDWR, truncation}, "create");
}

class KeptListings : public testing::PlatformLayer {
protected:
    // The layer trusts a listing only of a directory that had not changed
    // for a while when it was read; the tests of what it trusts wait so
    // long after building their tree.
    static void letTheTreeSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(2200)); }
};

// A listing is kept in the order of DOS names, then of host names: every
// name is found in it, those that share their first eight letters and
// those that differ only in case among them.
TEST_F(KeptListings, EveryNameIsFoundInAListingOfManyAlike) {
    showLongNames();  // a case of the whole host names
    std::vector<std::string> names = {"LONGNAM", "longnam", "LONGNAME", "LONGNAMEX",
                                      "LONGNAME.AAA", "LONGNAME.AAB", "longname.aab"};
    for (int number = 299; number >= 0; number -= 3) {
        names.push_back("SHAREDPREFIX" + std::to_string(number));
        names.push_back(std::to_string(number) + "X" + std::string(1, static_cast<char>('a' + number % 26)));
    }
    for (const char* name : {"AZ", "BA", "B", "AB", "A"}) names.push_back(name);
    makeDir("c/D");
    for (const std::string& name : names) write("c/D/" + name, name);
    write("c/D/LONGNAME.AA\xC3\xA9", "e acute");
    for (const std::string& name : names) EXPECT_EQ(firstLineOf("C:\\D\\" + name), name);
    EXPECT_EQ(firstLineOf("C:\\D\\LONGNAME.AA\x82"), "e acute");  // the DOS name in code page 437
    // Without a host name of its own, a name leads to the first host name
    // in byte order that reads as it does.
    EXPECT_EQ(firstLineOf("C:\\D\\LongName.Aab"), "LONGNAME.AAB");
    EXPECT_EQ(firstLineOf("C:\\D\\LongNam"), "LONGNAM");
}

TEST_F(KeptListings, TheLayersOwnChangesShowInTheNextSearchOfTheDirectory) {
    makeDir("c/D");
    write("c/D/OLD.TXT", "old");
    letTheTreeSettle();
    changeDirectory("C:\\D");
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(filesFound(), Names{"OLD.TXT"});

    writeTextFile("NEW.TXT", "new");
    EXPECT_EQ(filesFound(), (Names{"NEW.TXT", "OLD.TXT"}));
    RecordFile records;
    createRecords(records, "C:\\D\\AREAS.DAT", 1);
    closeRecords(records);
    EXPECT_EQ(filesFound(), (Names{"AREAS.DAT", "NEW.TXT", "OLD.TXT"}));
    renameFile("NEW.TXT", "RENAMED.TXT");
    EXPECT_EQ(filesFound(), (Names{"AREAS.DAT", "OLD.TXT", "RENAMED.TXT"}));
    eraseFile("OLD.TXT");
    EXPECT_EQ(filesFound(), (Names{"AREAS.DAT", "RENAMED.TXT"}));
    EXPECT_EQ(takeIoResult(), 0);
    EXPECT_EQ(list("c/D"), (Names{"AREAS.DAT", "RENAMED.TXT"}));
}

// Files made one after another into a listed directory (as the lists of
// thousands of new areas are) are each found by the next lookups, those
// made before them too, and the search lists them all in order.
TEST_F(KeptListings, ManyFilesMadeIntoAListedDirectoryAreFoundInOrder) {
    makeDir("c/L");
    write("c/L/FILES.050", "the host's");
    letTheTreeSettle();
    Names made = {"FILES.050"};
    for (int number = 0; number < 200; ++number) {
        const int spread = (number * 37) % 200;  // not in the order of their names
        const std::string name = "FILES" + std::to_string(spread % 3) + "." + std::to_string(100 + spread);
        writeTextFile("C:\\L\\" + name, name);
        made.push_back(name);
        EXPECT_EQ(firstLineOf("C:\\L\\" + made[made.size() / 2]), made[made.size() / 2]) << name;
    }
    writeTextFile("C:\\L\\FILES.050", "ours");
    EXPECT_EQ(takeIoResult(), 0);
    for (const std::string& name : made) EXPECT_EQ(firstLineOf("C:\\L\\" + name), name == "FILES.050" ? "ours" : name);
    changeDirectory("C:\\L");
    std::sort(made.begin(), made.end());
    EXPECT_EQ(filesFound(), made);
    EXPECT_EQ(list("c/L"), made);
}

TEST_F(KeptListings, WhatTheHostAddsToAListedDirectoryIsFoundAndWrittenOver) {
    makeDir("c/E");
    write("c/E/A.TXT", "a");
    letTheTreeSettle();
    changeDirectory("C:\\E");
    ASSERT_EQ(takeIoResult(), 0);
    TextFile probe;
    openText(probe, "FILES.001");
    EXPECT_EQ(takeIoResult(), 2);
    write("c/E/files.001", "the host's");
    writeTextFile("FILES.001", "ours");
    EXPECT_EQ(takeIoResult(), 0);
    EXPECT_EQ(list("c/E"), (Names{"A.TXT", "files.001"}));
    EXPECT_EQ(read("c/E/files.001"), "ours");

    EXPECT_EQ(filesFound(), (Names{"A.TXT", "FILES.001"}));
    write("c/E/b.txt", "b");
    EXPECT_EQ(filesFound(), (Names{"A.TXT", "B.TXT", "FILES.001"}));
}

// A name found missing is created without replacing anything: what the
// host puts under that very name between the lookup and the create is
// taken as a lookup would have found it, a file to be written over (its
// old length known, for the cut at the close), a link refused, and
// nothing is made beside it; in a preview too.
TEST_F(KeptListings, AnEntryTheHostMakesUnderANameFoundMissingIsTakenAsFound) {
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "in a preview" : "on the disk");
        const std::string dir = preview ? "c/P" : "c/L";
        const std::string dosDir = preview ? "C:\\P\\" : "C:\\L\\";
        makeDir(dir);
        start("c");
        if (preview) startPreview();
        posix::OpenedFile file = resolvedForCreate(dosDir + "FILES.001");
        ASSERT_TRUE(file.path.absent);
        write(dir + "/FILES.001", "the host's");
        create(file, posix::Truncation::byCaller);
        ASSERT_EQ(takeIoResult(), 0);
        ASSERT_GE(file.fd, 0);
        EXPECT_TRUE(file.regular);
        EXPECT_EQ(file.size, 10);
        posix::closeInView(file.fd);

        file = resolvedForCreate(dosDir + "FILES.002");
        ASSERT_TRUE(file.path.absent);
        ASSERT_EQ(::symlink("FILES.001", host(dir + "/FILES.002").c_str()), 0);
        create(file, posix::Truncation::atOpen);
        EXPECT_EQ(file.fd, -1);
        EXPECT_EQ(takeIoResult(), 5);
        EXPECT_EQ(list(dir), (Names{"FILES.001", "FILES.002"}));
    }
}

TEST_F(KeptListings, AnEntryTheHostHasReplacedSinceItWasUsedIsFoundAgain) {
    makeDir("c/F/sub");
    write("c/F/sub/X.TXT", "old");
    EXPECT_EQ(firstLineOf("C:\\F\\SUB\\X.TXT"), "old");
    changeDirectory("C:\\F\\SUB");
    changeDirectory("C:\\");
    ASSERT_EQ(takeIoResult(), 0);

    ASSERT_EQ(std::rename(host("c/F/sub").c_str(), host("c/F/gone").c_str()), 0);
    makeDir("c/F/Sub");
    write("c/F/Sub/X.TXT", "new");
    EXPECT_EQ(firstLineOf("C:\\F\\SUB\\X.TXT"), "new");
    changeDirectory("C:\\F\\SUB");
    ASSERT_EQ(takeIoResult(), 0);
    writeTextFile("MADE.TXT", "made");
    ASSERT_EQ(takeIoResult(), 0);
    EXPECT_EQ(list("c/F/Sub"), (Names{"MADE.TXT", "X.TXT"}));
    EXPECT_EQ(list("c/F/gone"), Names{"X.TXT"});

    ASSERT_EQ(std::remove(host("c/F/Sub/X.TXT").c_str()), 0);
    EXPECT_EQ(firstLineOf("X.TXT"), "(not opened)");
}

}  // namespace
}  // namespace tarvex
