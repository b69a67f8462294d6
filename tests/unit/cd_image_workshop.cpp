/*
 * Gives each test a temporary directory and makes CD images in it with an installed mastering
 * program. SetUp finds the program and creates the directory, and must succeed before the other
 * methods are used, since they build their paths and commands from both. A test writes a tree,
 * masters it into an ISO file and may then rewrap that file's sectors as a raw copy. TearDown
 * removes everything.
 */
#include "cd_image_workshop.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/installed_tools.h"

namespace fs = std::filesystem;

namespace tarvex::testing {

namespace {

constexpr std::size_t sectorSize = 2048;

// Puts the tens in the high four bits: 42 becomes 0x42. The value must be below 100.
unsigned char bcd(unsigned value) { return static_cast<unsigned char>((value / 10) << 4 | value % 10); }

// The address of a sector as a CD gives it: minutes, seconds and frames
// after the two-second lead-in, in BCD.
std::string headerAddressOf(std::size_t sector) {
    // Sector 16 becomes frame 166, which is 0 minutes, 2 seconds and 16 frames.
    const unsigned frames = static_cast<unsigned>(sector) + 150;
    return {static_cast<char>(bcd(frames / (60 * 75))), static_cast<char>(bcd(frames / 75 % 60)),
            static_cast<char>(bcd(frames % 75))};
}

const std::string sync = std::string(1, '\0') + std::string(10, '\xFF') + std::string(1, '\0');
// The length is given because the literal holds NULs, at the first of which the string would
// otherwise end.
const std::string form1Subheader("\0\0\x08\0\0\0\x08\0", 8);

std::string rawSector(const std::string& data, std::size_t sector, RawLayout layout) {
    switch (layout) {
        // 12 bytes of sync, 3 of address, 1 of mode, 2048 of data and 288 more make 2352. Zeros
        // stand where a real CD has checksums and error correction.
        case RawLayout::mode1Of2352: return sync + headerAddressOf(sector) + '\x01' + data + std::string(288, '\0');
        case RawLayout::mode2Of2352:
            return sync + headerAddressOf(sector) + '\x02' + form1Subheader + data + std::string(280, '\0');
        case RawLayout::mode2Of2336: return form1Subheader + data + std::string(280, '\0');
        case RawLayout::mode2Of2336AsDosboxReadsIt:
            // The data starts at byte 24 instead of 8, and the shorter tail keeps the sector at
            // 2336 bytes.
            return std::string(16, '\0') + form1Subheader + data + std::string(264, '\0');
    }
    return {};
}

}  // namespace

void CdImageWorkshop::SetUp() {
    command_ = masteringCommand();
    if (command_.empty()) GTEST_SKIP() << "neither xorriso nor genisoimage is installed: no CD image to read";
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvex-cd-XXXXXX";
    // mkdtemp replaces the X's in `pattern` itself, which then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
}

void CdImageWorkshop::TearDown() {
    std::error_code ignored;
    // `root_` is empty after a skipped SetUp, and there is nothing to remove.
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

std::string CdImageWorkshop::path(const std::string& relative) const { return root_ + "/" + relative; }

void CdImageWorkshop::write(const std::string& relative, const std::string& bytes) const {
    const fs::path file = path(relative);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string CdImageWorkshop::read(const std::string& relative) const {
    std::ifstream file(path(relative), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string CdImageWorkshop::master(const std::string& tree, const std::string& image, const std::string& options,
                                    const std::string& label) const {
    // The shell splits `options` into words, while label and paths are quoted and must hold no
    // single quote.
    const std::string command = command_ + " -quiet -no-pad " + options + " -V '" + label + "' -o '" + path(image) +
                                "' '" + path(tree) + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("mastering failed: " + command);
    return path(image);
}

bool CdImageWorkshop::masteredByXorriso() const { return command_.starts_with("xorriso"); }

void CdImageWorkshop::writeRawCopy(const std::string& iso, const std::string& raw, RawLayout layout) const {
    const std::string image = read(iso);
    std::string sectors;
    for (std::size_t sector = 0; sector * sectorSize < image.size(); ++sector) {
        sectors += rawSector(image.substr(sector * sectorSize, sectorSize), sector, layout);
    }
    write(raw, sectors);
}

}  // namespace tarvex::testing
