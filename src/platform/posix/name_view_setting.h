#pragma once
// Inside the POSIX layer: the names that host-directory drives show, as
// TARVEX_NAMES sets them.
#include <optional>
#include <string>

#include "platform/emulator_names.h"

namespace tarvex::posix {

// TARVEX_NAMES: unset, empty or "dosbox" gives the dosbox view, "staging"
// the staging view, "long" the long-name view; none for any other value.
std::optional<NameView> nameViewSetting();

}  // namespace tarvex::posix
