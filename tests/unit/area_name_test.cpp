#include <gtest/gtest.h>

#include <string>

#include "create/new_area_builder.h"
#include "shared/area_record.h"

namespace tarvex {
namespace {

struct NameCase {
    const char* path;
    const char* label;
    const char* name;
};

std::string areaNameOf(const std::string& path, const std::string& label) {
    AreaRecord record;
    setAreaNameFromPath(record, path, label);
    return record.text(areaNameField);
}

TEST(AreaNameFromPath, TitleCasesThePathAfterTheDrive) {
    const NameCase cases[] = {
        {"D:\\CDROM\\UTILS", "", "Cdrom Utils"},
        {"D:\\CDROM\\UTILS", "MYDISK", "Mydisk Cdrom Utils"},
        {"D:\\CDROM\\UTILS", "CDROM_UTILS", "Cdrom_Utils Cdrom Utils"},
        // A drive's root leaves nothing but the label.
        {"D:\\", "", ""},
        {"D:\\", "MYDISK", "Mydisk "},
        // The character after a separator is passed over, a digit included.
        {"D:\\GAMES\\3D_ACTION\\DOOM-II", "", "Games 3d_Action Doom-Ii"},
        {"D:\\A__B", "", "A__b"},
        {"D:\\X_\\Y", "", "X_\\y"},
        {"D:\\A\\\\B", "", "A \\b"},
        {"D:\\A- B", "", "A- b"},
        // The first character is never changed, not even a backslash.
        {"D:\\\\X", "", "\\x"},
        // Only A to Z become small; small letters and accented ones stay.
        {"D:\\abc\\DEF", "", "abc Def"},
        {"D:\\X\x8E" "Y\x84Z", "", "X\x8Ey\x84z"},
        // TIC paths keep their final backslash, which becomes a blank
        // unless it follows a separator.
        {"D:\\FILES\\UTIL\\", "", "Files Util "},
        {"\\FILES\\UTIL\\", "", "Les Util "},
        {"D:\\A_\\", "", "A_\\"},
        {"\\", "", ""},
        {"C:\\X", "", "X"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(areaNameOf(c.path, c.label), c.name) << c.path << " label " << c.label;
    }
}

// The field holds 69 characters: the label and the path are cut there,
// cased as the whole name would be; a NUL ends the name, whatever the
// field held.
TEST(AreaNameFromPath, IsCutToTheField) {
    const std::string longPath = "D:\\" + std::string(67, 'A') + "_BCD";
    EXPECT_EQ(areaNameOf(longPath, ""), "A" + std::string(66, 'a') + "_B");
    EXPECT_EQ(areaNameOf(longPath, std::string(68, 'L')), "L" + std::string(67, 'l') + " ");
    EXPECT_EQ(areaNameOf("D:\\X", std::string(80, 'L')), "L" + std::string(68, 'l'));

    AreaRecord record;
    record.bytes.fill(0xFF);
    setAreaNameFromPath(record, "D:\\UTILS", "CD");
    EXPECT_EQ(record.text(areaNameField), "Cd Utils");
    EXPECT_EQ(record.bytes[areaNameField.offset + 8], 0);
}

}  // namespace
}  // namespace tarvex
