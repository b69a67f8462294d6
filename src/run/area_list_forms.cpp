/*
 * Turns one area into a line of output in the form asked for, and supplies what stands before and
 * after those lines. The caller writes listStart, one listLine for each area and then listEnd,
 * with the same form throughout. Nothing is kept between the calls, so the caller has to say which
 * area is the first. The text form leaves the fields in their code page, while the script forms
 * convert each text field to UTF-8 and leave the quoting to csvField and jsonString.
 */
#include "run/area_list_forms.h"

#include "platform/code_page_437.h"
#include "run/script_text.h"

namespace tarvex {

namespace {

constexpr const char* lineEnd = "\r\n";
constexpr int numberWidth = 6;

// Keeps the place of an empty field visible between the bars of the text form; the script forms
// write empty fields as they are.
std::string orDash(const std::string& text) { return text.empty() ? "-" : text; }

std::string levelsOf(const ListedArea& area) {
    return std::to_string(area.accessLevel) + "/" + std::to_string(area.downloadLevel) + "/" +
           std::to_string(area.uploadLevel);
}

std::string textLine(const ListedArea& area) {
    const std::string number = std::to_string(area.number);
    // The sizes are unsigned, so the comparison has to come before the subtraction: a number
    // longer than six characters would otherwise ask for a huge padding. 42 gets four blanks,
    // 1234567 gets none.
    const std::string padding(number.size() < numberWidth ? numberWidth - number.size() : 0, ' ');
    return padding + number + "  " + area.name + "  | download " + orDash(area.downloadPath) + " | list " +
           orDash(area.fileListPath) + " | upload " + orDash(area.uploadPath) + " | levels " + levelsOf(area) +
           " | group " + std::to_string(area.group) + " | flags " + orDash(area.flags) + " | tag " +
           orDash(area.ticTag) + " | " + (area.hidden ? "hidden" : "shown") + lineEnd;
}

// The order of the fields must match the header in listStart, column for column. `hidden` stays
// last because it is the one written without a comma after it.
std::string csvLine(const ListedArea& area) {
    const auto text = [](const std::string& cp437) { return csvField(utf8FromCp437(cp437)) + ","; };
    const auto number = [](long value) { return std::to_string(value) + ","; };
    return number(area.number) + text(area.name) + text(area.downloadPath) + text(area.fileListPath) +
           text(area.uploadPath) + number(area.accessLevel) + number(area.downloadLevel) + number(area.uploadLevel) +
           number(area.group) + text(area.flags) + number(area.attributes) + text(area.ticTag) +
           (area.hidden ? "true" : "false") + lineEnd;
}

// The comma between two objects opens the line of the later one, because the writer of a line does
// not know whether another area follows. An empty list still makes a valid array from the two
// brackets alone.
std::string jsonLine(const ListedArea& area, bool first) {
    const auto text = [](const char* key, const std::string& cp437) {
        return std::string("\"") + key + "\": " + jsonString(utf8FromCp437(cp437)) + ", ";
    };
    const auto number = [](const char* key, long value) {
        return std::string("\"") + key + "\": " + std::to_string(value) + ", ";
    };
    return std::string(first ? "  " : ", ") + "{" + number("number", area.number) + text("name", area.name) +
           text("downloadPath", area.downloadPath) + text("fileList", area.fileListPath) +
           text("uploadPath", area.uploadPath) + number("accessLevel", area.accessLevel) +
           number("downloadLevel", area.downloadLevel) + number("uploadLevel", area.uploadLevel) +
           number("group", area.group) + text("flags", area.flags) + number("attributes", area.attributes) +
           text("tag", area.ticTag) + "\"hidden\": " + (area.hidden ? "true" : "false") + "}" + lineEnd;
}

}  // namespace

std::string listStart(ListForm form) {
    switch (form) {
        case ListForm::csv:
            return std::string("number,name,download_path,file_list,upload_path,access_level,download_level,"
                               "upload_level,group,flags,attributes,tag,hidden") +
                   lineEnd;
        case ListForm::json: return std::string("[") + lineEnd;
        default: return "";
    }
}

std::string listLine(ListForm form, const ListedArea& area, bool first) {
    switch (form) {
        case ListForm::csv: return csvLine(area);
        case ListForm::json: return jsonLine(area, first);
        default: return textLine(area);
    }
}

std::string listEnd(ListForm form) { return form == ListForm::json ? std::string("]") + lineEnd : ""; }

}  // namespace tarvex
