#pragma once
// The decimal separator a network's texts take when none is given: the
// Brazilian comma. Item names are matched whatever their separator
// (PriceKey), so that names written with it match those typed with ".".
namespace esgotos::network_table {

inline constexpr char kDefaultDecimalSeparator = ',';

}  // namespace esgotos::network_table
