#pragma once
// The making of one new area, shared by the directory scan and the TIC
// import: beginNewArea, the caller's own fields, appendNewArea.
#include <string>
#include <string_view>

namespace tarvex {

struct AreaRecord;
struct RunState;

// Starts the working record with the next area number, the settings of
// the run, `downloadPath` (ending in a backslash, at most 39 characters)
// and the name built from `namePath`. When the next number would pass
// 32767 it says so and ends the run, the database put back.
void beginNewArea(RunState& run, const std::string& downloadPath, const std::string& namePath);

// Sets the area name of the record to that of a path: its first three
// characters dropped, the disk label and a blank put in front, cut to the
// field, then title-cased.
void setAreaNameFromPath(AreaRecord& record, std::string_view path, std::string_view diskLabel);

// Appends the working record, lists it and counts it; a path of it that
// holds an alias is named (noticeAliasesIn).
void appendNewArea(RunState& run);

}  // namespace tarvex
