#pragma once
// "esgotos-calc rede": a network's segment table in, its design out.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace esgotos {

inline constexpr int kRedeDesigned = 0;
inline constexpr int kRedeInputErrors = 1;  // also a file that cannot be read or written
inline constexpr int kRedeBadOptions = 2;

// The arguments after "rede". localeDecimal is the locale's decimal
// separator, the default of --decimal; help is what -h prints.
int RunRedeCommand(const std::vector<std::string_view>& args, char localeDecimal, std::string_view help,
                   std::istream& in, std::ostream& out, std::ostream& err);

// The part of the help of esgotos-calc that explains "rede", its parameter
// options built from the parameter table.
std::string RedeHelpText();

}  // namespace esgotos
