/*
 * Reads a CUE sheet's text line by line, only as far as its first TRACK line, and gives either the
 * data file with its sector size or a failure in words. firstDataTrackOf carries the name and type
 * from the latest FILE line to trackOf, which judges them together with the track's type. Keywords
 * and types match in any case, while the file name keeps its own.
 */
#include "platform/posix/cue_sheet.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvex::posix {

namespace {

struct DataMode {
    std::string_view name;
    unsigned sectorSize;
};

constexpr std::array<DataMode, 4> dataModes = {{
    {"MODE1/2048", 2048}, {"MODE1/2352", 2352}, {"MODE2/2336", 2336}, {"MODE2/2352", 2352}}};

std::string asciiUpperCased(std::string_view text) {
    std::string upper(text);
    for (char& character : upper) {
        if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    }
    return upper;
}

bool isBlank(char character) { return character == ' ' || character == '\t'; }

// Takes the next word of `line` (a quoted one whole, without its quotes).
std::string_view nextWord(std::string_view& line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    if (line.empty()) return {};
    std::size_t end = 0;
    std::string_view word;
    if (line.front() == '"') {
        end = line.find('"', 1);
        if (end == std::string_view::npos) end = line.size();
        word = line.substr(1, end - 1);
        // Steps past the closing quote: in `"A B.BIN" BINARY` the quote is at 8, the word is the 7
        // characters from 1, and 9 are removed. With no closing quote, end becomes one more than
        // the line's size, hence the min below.
        ++end;
    } else {
        while (end < line.size() && !isBlank(line[end])) ++end;
        word = line.substr(0, end);
    }
    line.remove_prefix(std::min(end, line.size()));
    return word;
}

CueDataTrack failed(std::string reason) { return {{}, 0, std::move(reason)}; }

CueDataTrack trackOf(std::string fileName, std::string_view fileType, std::string_view trackType) {
    const std::string mode = asciiUpperCased(trackType);
    for (const DataMode& dataMode : dataModes) {
        // The track's type is checked before the file's, so an AUDIO track in a WAVE file is
        // reported for its track type.
        if (mode != dataMode.name) continue;
        if (fileType.empty()) return failed("the CUE sheet gives no type for its data file");
        if (asciiUpperCased(fileType) != "BINARY") {
            return failed("the CUE sheet's data file is of type " + std::string(fileType) + ", not BINARY");
        }
        return {std::move(fileName), dataMode.sectorSize, {}};
    }
    return failed("the CUE sheet's first track is " + std::string(trackType) +
                  ", not a data track (MODE1/2048, MODE1/2352, MODE2/2336 or MODE2/2352)");
}

}  // namespace

CueDataTrack firstDataTrackOf(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word, and a FILE on the first line
    // would not be recognised.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::string fileName;
    std::string fileType;
    bool fileSeen = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline empties the text here, as npos + 1 would wrap to 0 and the
        // loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string keyword = asciiUpperCased(nextWord(line));
        if (keyword == "FILE") {
            fileName = std::string(nextWord(line));
            fileType = std::string(nextWord(line));
            // A later FILE line replaces the earlier one, and one without a name makes the next
            // TRACK fail.
            fileSeen = !fileName.empty();
        } else if (keyword == "TRACK") {
            if (!fileSeen) return failed("the CUE sheet names no file before its first track");
            nextWord(line);  // the track number
            return trackOf(fileName, fileType, nextWord(line));
        }
    }
    return failed("the CUE sheet names no track");
}

}  // namespace tarvex::posix
