// Placeholder until this part is built.
#include "areadb/area_record.h"
namespace tarvex {
std::string AreaRecord::text(TextField) const { return {}; }
// The text is discarded, so a later text() still returns an empty string.
void AreaRecord::setText(TextField, const std::string&) {}
std::int16_t AreaRecord::areaNumber() const { return 0; }
void AreaRecord::setAreaNumber(std::int16_t) {}
std::uint16_t AreaRecord::areaGroup() const { return 0; }
void AreaRecord::setAreaGroup(std::uint16_t) {}
// The record is not read, so the entry does not depend on it.
AreaIndexRecord indexEntryOf(const AreaRecord&) { return {}; }
}  // namespace tarvex
