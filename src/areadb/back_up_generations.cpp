/*
 * Works out, from the files present in the system directory, the ordered renames that shift the
 * back-ups one generation back and bring the new database in. putInPlaceRenames only builds the
 * list and leaves the renaming to its caller; checkNamesToReplace goes over the names those
 * renames would take. Both get the numbered names from the same two functions.
 */
#include "areadb/back_up_generations.h"

#include "platform/file_names.h"
#include "platform/io_result.h"
#include "shared/area_database.h"

namespace tarvex {

namespace {

std::string areaGenerationName(int generation) {
    return generation == 0 ? areaBackupName : "SysFile._D" + std::to_string(generation);
}

std::string indexGenerationName(int generation) {
    return generation == 0 ? indexBackupName : "SysFile._I" + std::to_string(generation);
}

class RenameList {
public:
    explicit RenameList(const std::string& systemDir) : systemDir_(systemDir) {}

    // Both files of one step, the area file first.
    void add(const std::string& areaFrom, const std::string& areaTo, const std::string& indexFrom,
             const std::string& indexTo) {
        addIfThere(areaFrom, areaTo);
        addIfThere(indexFrom, indexTo);
    }

    std::vector<FileRename> renames;

private:
    void addIfThere(const std::string& from, const std::string& to) {
        // Looked up while the list is built, before any of its renames is made; a missing
        // generation adds nothing.
        const EntryKind there = entryKindOf(systemDir_ + from);
        checkIoResult();
        if (there == EntryKind::file) renames.push_back({from, to});
    }

    // Held by reference, so the string must outlive the list.
    const std::string& systemDir_;
};

void checkIsNoOtherEntry(const std::string& name) {
    checkReplaceable(name, "keep a back-up as");
    checkIoResult();
}

}  // namespace

std::vector<FileRename> putInPlaceRenames(const std::string& systemDir, int generations) {
    RenameList list(systemDir);
    list.add(areaGenerationName(generations), droppedAreaName, indexGenerationName(generations), droppedIndexName);
    // Runs from old to new so that each target has just been vacated: with 2 generations, _D1 goes
    // to _D2, then _Da to _D1. With 0 the loop is skipped, as _Da has already gone to the dropped
    // name.
    for (int generation = generations - 1; generation >= 0; --generation) {
        list.add(areaGenerationName(generation), areaGenerationName(generation + 1), indexGenerationName(generation),
                 indexGenerationName(generation + 1));
    }
    list.add(areaFileName, areaBackupName, indexFileName, indexBackupName);
    list.add(newAreaFileName, areaFileName, newIndexFileName, indexFileName);
    return std::move(list.renames);
}

void checkNamesToReplace(const std::string& systemDir, int generations) {
    checkIsNoOtherEntry(systemDir + areaFileName);
    checkIsNoOtherEntry(systemDir + indexFileName);
    // The upper bound is included because the oldest kept generation is itself the target of a
    // rename.
    for (int generation = 0; generation <= generations; ++generation) {
        checkIsNoOtherEntry(systemDir + areaGenerationName(generation));
        checkIsNoOtherEntry(systemDir + indexGenerationName(generation));
    }
    checkIsNoOtherEntry(systemDir + droppedAreaName);
    checkIsNoOtherEntry(systemDir + droppedIndexName);
}

}  // namespace tarvex
