// The Windows layer keeps no view for a preview yet: tarvex --dry-run is
// refused before anything is read or written.
#include "platform/preview.h"

namespace tarvex {

bool startPreview() { return false; }

}  // namespace tarvex
