#include "areadb/area_fate.h"

#include "shared/area_record.h"
#include "shared/download_directory_check.h"
#include "shared/path_registry.h"
#include "shared/run_settings.h"

namespace tarvex {

namespace {

AreaFate hide(AreaRecord& record) {
    record.setByteAt(accessLevelOffset, hiddenLevel);
    return AreaFate::hidden;
}

// An area kept with the access level it has.
AreaFate asItIs(const AreaRecord& record) {
    return record.byteAt(accessLevelOffset) == hiddenLevel ? AreaFate::hidden : AreaFate::ok;
}

// The fate of an area that no PURGE or HIDE rule took: HIDE gives a hidden
// area the access level of the settings; an area still hidden stays so.
AreaFate keep(const RunSettings& settings, AreaRecord& record) {
    if (settings.hideInvalid && record.byteAt(accessLevelOffset) == hiddenLevel) {
        record.setByteAt(accessLevelOffset, settings.accessLevel);
    }
    return asItIs(record);
}

}  // namespace

AreaFate decideAreaFate(const RunSettings& settings, PathRegistry& registry, DownloadDirectoryCheck& directories,
                        AreaRecord& record, const std::string& pathKey) {
    if (settings.purgeInvalid && settings.dropDupes && registry.findOrAdd(pathKey)) {
        return AreaFate::droppedAsDupe;
    }
    if (settings.purgeInvalid) {
        const DirectoryVerdict verdict = directories.verdictOn(pathKey);
        if (verdict == DirectoryVerdict::gone) return AreaFate::droppedAsInvalid;
        if (verdict == DirectoryVerdict::unknown) return asItIs(record);
    }
    if (settings.hideInvalid && settings.dropDupes && registry.findOrAdd(pathKey)) return hide(record);
    if (settings.hideInvalid) {
        // A directory that may be there neither hides the area nor brings it back.
        const DirectoryVerdict verdict = directories.verdictOn(pathKey);
        if (verdict == DirectoryVerdict::gone) return hide(record);
        if (verdict == DirectoryVerdict::unknown) return asItIs(record);
    }
    return keep(settings, record);
}

bool registersEveryPath(const RunSettings& settings) {
    return settings.dropDupes && (settings.purgeInvalid || settings.hideInvalid);
}

const char* statusWordOf(AreaFate fate) {
    switch (fate) {
        case AreaFate::droppedAsDupe:
        case AreaFate::droppedAsInvalid:
            return "Purge";
        case AreaFate::hidden:
            return "Hide";
        case AreaFate::ok:
            break;
    }
    return "Ok";
}

}  // namespace tarvex
