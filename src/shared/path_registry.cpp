/*
 * A single set insert both tests and adds; its flag, true for a new key, is negated.
 */
#include "shared/path_registry.h"

namespace tarvex {

void PathRegistry::clear() { keys_.clear(); }

bool PathRegistry::findOrAdd(const std::string& key) { return !keys_.insert(key).second; }

bool PathRegistry::contains(const std::string& key) const { return keys_.count(key) > 0; }

}  // namespace tarvex
