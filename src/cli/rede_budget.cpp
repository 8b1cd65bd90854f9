/*
 * Prices the quantities of a designed network and writes the budget file, in two steps.
 * LoadRedePrices obtains the price table and stores any failure in its result without printing it;
 * FinishRedeBudget reports that failure or goes on to the budget, and its return value is the
 * command's exit status.
 */
#include "cli/rede_budget.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/rede_command.h"
#include "cli/rede_input.h"
#include "network_table/input_error.h"

namespace esgotos {
namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the test pushes out the buffered text, so a full disk is noticed here; the
    // destructor would lose that error. A file that never opened fails the same test.
    file.close();
    if (!file) {
        err << "esgotos-calc: não foi possível escrever o arquivo \"" << path << "\".\n";
        return false;
    }
    return true;
}

// The reason no budget follows, after the errors that explain it.
std::string NotWritten(const std::string& budgetPath) {
    // Completes a sentence the caller has begun, and mentions the budget only if one was asked
    // for.
    return budgetPath.empty() ? ".\n" : "; o orçamento não foi gravado.\n";
}

}  // namespace

RedePrices LoadRedePrices(const std::string& path, const std::optional<network_table::PriceTable>& own, char decimal) {
    RedePrices loaded;
    loaded.path = path;
    if (path.empty()) {
        // The project's own table replaces the default one whole; the two are not merged.
        loaded.prices = own ? *own : network_table::DefaultPrices(decimal);
        return loaded;
    }
    RedeInput input;
    std::istringstream none;  // standard input is the network's
    // "-" is refused before Read is called, so the empty stream merely fills the parameter.
    if (path == "-" || input.Read(path, none) != RedeInput::Status::kRead) {
        loaded.problem = "não foi possível ler o arquivo de preços \"" + path + "\"";
        return loaded;
    }
    network_table::PriceTableReading reading = network_table::ReadPriceCsv(input.View());
    loaded.prices = std::move(reading.prices);
    loaded.errors = std::move(reading.errors);
    // Puts the messages in the order of the file's rows.
    network_table::SortByRow(loaded.errors);
    return loaded;
}

int FinishRedeBudget(const RedePrices& prices, const std::string& budgetPath,
                     const std::vector<network_table::QuantityLine>& quantities, char decimal, std::ostream& err) {
    // Both price checks come before the test for an empty budget path, so a bad price table fails
    // the run even when no budget was requested.
    if (!prices.problem.empty()) {
        err << "esgotos-calc: " << prices.problem << NotWritten(budgetPath);
        return kRedeBudgetErrors;
    }
    if (!prices.errors.empty()) {
        for (const network_table::InputError& e : prices.errors) err << network_table::ErrorText(e) << '\n';
        err << "esgotos-calc: " << Count(prices.errors.size(), "erro", "erros") << " na tabela de preços \""
            << prices.path << '"' << NotWritten(budgetPath);
        return kRedeBudgetErrors;
    }
    if (budgetPath.empty()) return kRedeDesigned;
    const network_table::BudgetOutcome outcome = network_table::PriceQuantities(quantities, prices.prices);
    // Printed whether or not a budget came out, and ahead of the errors.
    for (const std::string& warning : outcome.warnings) err << "aviso: " << warning << '\n';
    if (!outcome.budget) {
        for (const network_table::InputError& e : outcome.errors) err << network_table::ErrorText(e) << '\n';
        err << "esgotos-calc: " << Count(outcome.errors.size(), "erro", "erros") << " no orçamento"
            << NotWritten(budgetPath);
        return kRedeBudgetErrors;
    }
    // A failed write gives a different status from a pricing error.
    return WriteFile(budgetPath, network_table::WriteBudgetCsv(*outcome.budget, decimal), err) ? kRedeDesigned
                                                                                         : kRedeInputErrors;
}

}  // namespace esgotos
