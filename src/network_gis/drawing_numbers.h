#pragma once
// The numbers a drawing puts into the segment table, written as an engineer
// types them into its cells: lengths to the centimetre, elevations to the
// millimetre. The design then reads the same values as the table shows and
// the project file keeps. '.' as the decimal separator.
#include <string>

namespace esgotos::network_gis {

std::string LengthText(double metres);     // "73.02"
std::string ElevationText(double metres);  // "101.950"

// An elevation given in a field: kept as the field has it, unless it
// carries more than millimetres ("101.950332" becomes "101.950").
std::string ElevationFieldText(const std::string& text);

}  // namespace esgotos::network_gis
