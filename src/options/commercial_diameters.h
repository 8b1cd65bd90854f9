#pragma once
// The commercial pipe diameters offered by the diameter window and used by
// default by the network design, smallest first.
#include <array>
#include <cstdint>

namespace esgotos {

struct CommercialDiameter {
    std::int32_t millimetres;
    const char* caption;  // as the diameter window shows it
};

inline constexpr std::array<CommercialDiameter, 12> kCommercialDiameters{{
    {100, "100 mm"},
    {150, "150 mm"},
    {200, "200 mm"},
    {225, "225 mm"},
    {250, "250 mm"},
    {300, "300 mm"},
    {350, "350 mm"},
    {400, "400 mm"},
    {450, "450 mm"},
    {500, "500 mm"},
    {600, "600 mm"},
    {1000, "1000 mm"},
}};

}  // namespace esgotos
