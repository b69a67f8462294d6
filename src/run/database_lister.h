#pragma once
// tarvex --list [--csv | --json] [database file]: the areas of a database
// file, read-only, on standard output. It takes no lock and puts nothing
// back, so it can look at the database while a run works on it, and at a
// back-up or a generation as well.
namespace tarvex {

// True when the first argument is --list.
bool asksForList();

// Lists the database and ends the process: 0 when it was listed, 1 for a
// mistaken --list line or a MERROW that is not set, the failure number
// when the file cannot be read.
[[noreturn]] void listDatabase();

}  // namespace tarvex
