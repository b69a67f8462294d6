#include "platform/alias_notices.h"

namespace tarvex {

// Windows shows its drives with their own names: the program makes no aliases there.
void noticeAliasesIn(std::string_view) {}

}  // namespace tarvex
