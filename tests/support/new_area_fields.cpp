/*
 * Finds the database in the scratch tree, takes one fixed-length record from it and picks the
 * settings out by byte offset.
 */
#include "support/new_area_fields.h"

#include <stdexcept>
#include <strings.h>

#include "support/records.h"

namespace tarvex::testing {

namespace {

std::string databaseImage(const Scratch& scratch) {
    // The directory is searched because the host's file names may be case-sensitive while the case
    // of this name can vary.
    for (const std::string& name : scratch.list("c/BBS")) {
        if (::strcasecmp(name.c_str(), "SysFile.Dat") == 0) return scratch.read("c/BBS/" + name);
    }
    throw std::runtime_error("no SysFile.Dat in C:\\BBS");
}

}  // namespace

NewAreaSettings newAreaSettings(const Scratch& scratch, std::size_t n) {
    const std::string image = databaseImage(scratch);
    // Records count from 0, so record n needs n + 1 whole records: n = 1 needs 1280 bytes.
    if (image.size() < (n + 1) * 640) throw std::runtime_error("SysFile.Dat has too few records");
    const std::string record = recordAt(image, n);
    NewAreaSettings fields;
    fields.attributes = byteAt(record, 202);
    fields.group = uint16At(record, 203);
    fields.accessLevel = byteAt(record, 205);
    fields.downloadLevel = byteAt(record, 210);
    fields.uploadLevel = byteAt(record, 215);
    fields.cdromFlag = byteAt(record, 533);
    fields.uploadPathField = record.substr(72, 40);
    return fields;
}

}  // namespace tarvex::testing
