#pragma once
// Small CD images made by the tests: a tree mastered by xorriso (or, where
// it is missing, genisoimage), and the same image in raw sectors of 2352
// or 2336 bytes, for an image file of its own or the BIN of a CUE sheet. The tests of a fixture based on it are skipped when neither
// mastering program is installed.
#include <gtest/gtest.h>

#include <string>

namespace tarvex::testing {

enum class RawLayout {
    mode1Of2352,  // sync, header, data, zeroed error codes
    mode2Of2352,  // sync, header, form 1 subheader, data, zeroed error codes
    mode2Of2336,  // subheader, data, zeroed error codes
    // Room for sync and header left zero, then subheader, data and zeroed
    // error codes: the only 2336-byte form that DOSBox 0.74-3 reads (it
    // takes the data of a mode 2 sector from byte 24 in either size).
    mode2Of2336AsDosboxReadsIt,
};

class CdImageWorkshop : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

    // Masters the directory `tree` into the image `image` with the mkisofs
    // options `options` and the volume identifier `label`; returns its path.
    std::string master(const std::string& tree, const std::string& image, const std::string& options,
                       const std::string& label = "TEST_CD") const;

    // True when xorriso masters the images (else genisoimage does).
    bool masteredByXorriso() const;

    // Writes the 2048-byte sectors of the image `iso` as raw sectors to `raw`.
    void writeRawCopy(const std::string& iso, const std::string& raw, RawLayout layout) const;

private:
    std::string root_;
    std::string command_;
};

}  // namespace tarvex::testing
