/*
 * Carries the three kept fields into a fresh RunSettings, so a field added later is reset too.
 */
#include "shared/run_settings.h"

namespace tarvex {

void storeDefaults(RunSettings& settings) {
    RunSettings defaults;
    defaults.listFileName = settings.listFileName;
    defaults.ticFile = settings.ticFile;
    defaults.scanPath = settings.scanPath;
    settings = defaults;
}

}  // namespace tarvex
