#pragma once
// The budget of "esgotos-calc rede": the unit prices of --precos (else a
// project's own, else the defaults) and the file of --orcamento.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "network/network.h"
#include "network_table/budget.h"
#include "network_table/input_error.h"
#include "network_table/quantity_texts.h"

namespace esgotos {

// The prices a run uses. A file that cannot be read or has bad rows leaves
// `errors` (and `problem`) set: the design still runs, the budget is not
// written.
struct RedePrices {
    network_table::PriceTable prices;
    std::string path;                       // of --precos; empty for the project's or the defaults
    std::string problem;                    // the file could not be read (Portuguese)
    std::vector<network_table::InputError> errors;  // its bad rows
    bool Good() const { return problem.empty() && errors.empty(); }
};
// `path` empty: `own` when given (a project's prices), else the defaults
// with names in `decimal`.
RedePrices LoadRedePrices(const std::string& path, const std::optional<network_table::PriceTable>& own, char decimal);

// After the results and the quantities are written: the price table's
// errors, or the budget of `quantities` into `budgetPath` (when not empty).
// Returns the exit status: kRedeDesigned, kRedeBudgetErrors when the price
// table has errors or lacks an item (each on `err`), kRedeInputErrors when
// the file cannot be written.
int FinishRedeBudget(const RedePrices& prices, const std::string& budgetPath,
                     const std::vector<network_table::QuantityLine>& quantities, char decimal, std::ostream& err);

}  // namespace esgotos
