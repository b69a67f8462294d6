/*
 * Matches TARVEX_NAMES exactly and by case, so "Long" gives nullopt, which startHostLayer turns
 * into the dosbox view; an unset variable reads as empty.
 */
#include "platform/posix/name_view_setting.h"

#include <cstdlib>
#include <string_view>

namespace tarvex::posix {

std::optional<NameView> nameViewSetting() {
    const char* value = std::getenv("TARVEX_NAMES");
    const std::string_view setting = value == nullptr ? "" : value;
    if (setting.empty() || setting == "dosbox") return NameView::dosbox;
    if (setting == "staging") return NameView::staging;
    if (setting == "long") return NameView::longNames;
    return std::nullopt;
}

}  // namespace tarvex::posix
