#pragma once
// Inside the POSIX layer: a rename that never replaces an existing entry.
#include <string>

namespace tarvex::posix {

// Renames `from` to `to` unless `to` exists (EEXIST then): renameat2 with
// RENAME_NOREPLACE, or a link and unlink where the file system lacks it.
// Returns 0 or the errno of the failure.
int renameNoReplace(const char* from, const char* to);

}  // namespace tarvex::posix
