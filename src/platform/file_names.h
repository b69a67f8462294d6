#pragma once
// Renaming and erasing files by their DOS names.
#include <string>

#include "platform/run_undo.h"

namespace tarvex {

// Renames a file in the same directory; never replaces an existing file,
// also not one whose name differs only in case (that refusal is 5). With
// OnAbnormalEnd::undo it is renamed back if the run stops.
void renameFile(const std::string& oldName, const std::string& newName,
                OnAbnormalEnd onAbnormalEnd = OnAbnormalEnd::keep);
void eraseFile(const std::string& name);

enum class EntryKind {
    none,  // nothing has that name
    file,
    other,  // a directory, a device, ...
};

// Leaves failure 5 pending, for `operation`, when an entry under that DOS
// name is anything but a file that can be replaced: a symbolic link (no
// file is ever written through one), a directory, a device.
void checkReplaceable(const std::string& name, const char* operation);

// What has that DOS name. Nothing found is no failure; any other failure
// of the lookup is left pending (and gives `none`).
EntryKind entryKindOf(const std::string& name);

}  // namespace tarvex
