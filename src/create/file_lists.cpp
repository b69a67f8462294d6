// Placeholder until this part is built.
#include "create/file_lists.h"
namespace tarvex {
std::string listNumberSuffix(std::int32_t) { return {}; }
std::string createFileList(RunState&, std::int32_t) { return {}; }
std::string copyFileList(RunState&, const std::string&, std::int32_t) { return {}; }
std::string resolveListTarget(const RunState&, const std::string&) { return {}; }
std::string readDirectoryDescription(const std::string&) { return {}; }
}  // namespace tarvex
