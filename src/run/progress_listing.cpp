// Placeholder until this part is built.
#include "run/progress_listing.h"
#include "run/run_state.h"
namespace tarvex {
void startListing(RunState&) {}
void listItem(RunState&, std::int32_t, const std::string&, bool) {}
void listStatus(RunState&, const std::string&) {}
void endListing(RunState&) {}
}  // namespace tarvex
