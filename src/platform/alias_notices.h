#pragma once
// The notice for a path written into the database that leads through a
// name the emulator makes up (an alias such as DOCUME~1): the alias
// follows the order in which the host lists its directory, so a path to it
// can lead elsewhere, or nowhere, once that directory changes.
#include <string_view>

namespace tarvex {

// Names on standard error, once in a run for each host directory, the
// directories in which the full DOS path `dosPath` passes through an
// alias, and what makes the path stable; the same for a path that names
// an entry by a host name that is not its DOS name. Nothing where the
// drives show the host's own names.
void noticeAliasesIn(std::string_view dosPath);

}  // namespace tarvex
