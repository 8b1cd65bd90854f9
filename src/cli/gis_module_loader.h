#pragma once
// esgotos-calc's way to its GIS module (gis_module.h), loaded on first use.
#include "cli/rede_gis.h"

namespace esgotos {

// Functions that open the module only when first called.
RedeGis GisModule();

}  // namespace esgotos
