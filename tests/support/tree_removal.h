#pragma once
// Removing a scratch tree whatever a test did to its permissions: every
// directory in it is first given back its owner's rights, so that a
// directory nobody may enter or write does not keep its entries.
#include <filesystem>
#include <system_error>

namespace tarvex::testing {

inline void removeTreeRestoringPermissions(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(root, ignored);
}

}  // namespace tarvex::testing
