// Placeholder until this part is built.
#include "areadb/area_database.h"
#include "areadb/area_record.h"
namespace tarvex {
void appendArea(AreaDatabase&, const AreaRecord&) {}
}  // namespace tarvex
