#pragma once
// The description of a scanned directory, from its line in the parent
// directory's Descript.Ion. It replaces the area name built from the path.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// The file in a directory that describes its subdirectories.
inline constexpr const char* descriptionFileName = "Descript.Ion";

// The descriptions that the lines of one Descript.Ion give. A line's first
// word, upper-cased, names a directory, one blank follows; the rest without
// its leading blanks, cut to 69, is the description. A line that describes
// nothing is passed over; of the lines for one name the last counts.
class DirectoryDescriptions {
public:
    void addLine(std::string_view line);
    // Forgets every line (keeping the room they took).
    void clear();
    // The description of `dirName` (upper case), empty where none is given;
    // valid while the descriptions are.
    std::string_view of(std::string_view dirName);

private:
    // A line's name and description, where they stand in text_.
    struct Described {
        std::uint32_t start;
        std::uint32_t nameLength;
        std::uint32_t descriptionLength;
    };

    std::string_view nameOf(const Described& described) const;

    std::string text_;  // the names and descriptions, one after the other
    // In the order of the lines, and from the first lookup on by name (a
    // later line after an earlier one of its name).
    std::vector<Described> described_;
    bool sorted_ = true;  // no line added since the last sorting
};

// The description of the current directory `directory` (a full DOS path),
// called `dirName` in its parent, from the parent's Descript.Ion (read
// once for all of its subdirectories): empty where it gives none, also
// when the file cannot be opened. Valid until the next call.
std::string_view readDirectoryDescription(const std::string& directory, const std::string& dirName);

}  // namespace tarvex
