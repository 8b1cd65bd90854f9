#pragma once
// "esgotos-calc rede": a network's segment table in, its design out.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/rede_gis.h"
#include "network/network.h"
#include "network_table/budget.h"
#include "network_table/segments_reading.h"

namespace esgotos {

inline constexpr int kRedeDesigned = 0;
inline constexpr int kRedeInputErrors = 1;  // also a file that cannot be read or written
inline constexpr int kRedeBadOptions = 2;
// Designed and written, but not the budget: the price table has errors or
// lacks an item.
inline constexpr int kRedeBudgetErrors = 3;

// A network project file (.esgrede) as the command reads it: the parameter
// texts saved with it and its segment table. The reader comes from the
// program, so that this library needs no Qt.
struct RedeProject {
    std::vector<std::pair<std::string, std::string>> parameters;
    network_table::Table table;
    network_gis::NetworkPlan plan;  // empty unless the network came from a drawing
    std::optional<network_table::PriceTable> prices = std::nullopt;  // its unit prices, when it keeps its own
};
struct RedeProjectReading {
    bool isProject = false;  // else the file is read as a spreadsheet file
    std::optional<RedeProject> project;
    std::string error;  // Portuguese, when a project cannot be read
};
using RedeProjectReader = std::function<RedeProjectReading(std::string_view path, std::string_view bytes)>;

// The arguments after "rede". localeDecimal gives the locale's decimal
// separator, the default of --decimal (asked only when that option is
// absent); help is what -h prints. Without a project reader, every file is
// read as a spreadsheet file; without the GIS functions, a drawing cannot be
// read nor a design written as one. readyHeap, when given, is called with
// about the bytes a large run will hold, before its input is read
// (esgotos-calc passes PrepareHeapForLargeRun).
int RunRedeCommand(const std::vector<std::string_view>& args, const std::function<char()>& localeDecimal,
                   std::string_view help, std::istream& in, std::ostream& out, std::ostream& err,
                   const RedeProjectReader& readProject = {}, const RedeGis& gis = {},
                   const std::function<void(std::size_t)>& readyHeap = {});

// The part of the help of esgotos-calc that explains "rede", its parameter
// options built from the parameter table.
std::string RedeHelpText();

}  // namespace esgotos
