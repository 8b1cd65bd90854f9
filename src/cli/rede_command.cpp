/*
 * Runs the rede subcommand from its arguments to an exit status. The input takes one of three
 * routes: a drawing, a project or a spreadsheet table. Drawings, projects and least-cost
 * spreadsheets meet in DesignProject, while any other spreadsheet is read, designed and written in
 * one pass. The result table goes to the output stream, and warnings, errors and the summary go to
 * the error stream, so the table can be piped alone. Outputs follow a fixed order, drawings,
 * table, summary, quantities, budget, and a failure ends the run with its status before the later
 * ones.
 */
#include "cli/rede_command.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli/rede_budget.h"
#include "cli/rede_gis.h"
#include "cli/rede_input.h"
#include "cli/rede_least_cost.h"
#include "cli/rede_options.h"
#include "network/network.h"
#include "network_table/checked_input.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/parameter_texts.h"
#include "network_table/quantity_texts.h"
#include "network_table/result_table.h"
#include "network_table/segments_reading.h"

namespace esgotos {
namespace {

using network_table::InputError;

// Linear search of the parameter table, from a parameter's key to its command-line option; a key
// that is not there gives an empty string, never null, so the result can be streamed directly.
const char* OptionOfKey(const std::string& key) {
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) {
        if (key == info.key) return info.option;
    }
    return "";
}

int BadOptions(std::ostream& err, const std::string& why) {
    err << "esgotos-calc: " << why << ".\nUse \"esgotos-calc --help\" para ver as opções.\n";
    return kRedeBadOptions;
}

// Takes the errors by value because it sorts them by row before printing. The count picks the
// noun: 1 gives "1 erro", 2 gives "2 erros".
int InputErrors(std::ostream& err, std::vector<InputError> errors) {
    network_table::SortByRow(errors);
    for (const InputError& e : errors) err << network_table::ErrorText(e) << '\n';
    err << "esgotos-calc: " << errors.size() << (errors.size() == 1 ? " erro" : " erros")
        << " na entrada; a rede não foi dimensionada.\n";
    return kRedeInputErrors;
}

// Goes to the error stream, apart from the table. The two rates get seven decimals because they
// are small per metre: 0.0012 would vanish as 0,00 with the two decimals that the length has.
void WriteSummary(std::ostream& err, const network::NetworkFigures& f, char decimal) {
    const auto number = [&](double value, int decimals) {
        return network_table::FormatFixed(value, decimals, decimal);
    };
    err << "trechos: " << f.segments << '\n'
        << "comprimento total: " << number(f.totalLength, 2) << " m\n"
        << "Txi: " << number(f.txi, 7) << " L/(s·m)\n"
        << "Txf: " << number(f.txf, 7) << " L/(s·m)\n"
        << "exutórios: " << f.outfalls << '\n'
        << "trechos com alertas: " << f.flagged << '\n';
}

bool GivenAsOption(const RedeOptions& options, const std::string& key) {
    return std::any_of(options.parameters.begin(), options.parameters.end(),
                       [&](const auto& entry) { return entry.first == key; });
}

// For errors in values typed as options: each is named by its option, not by a table cell, and the
// run ends with the bad-options status instead of the input-errors one.
int ParameterOptionErrors(std::ostream& err, const std::vector<InputError>& errors) {
    for (const InputError& e : errors) {
        err << "esgotos-calc: " << OptionOfKey(e.column) << " \"" << e.text << "\": " << e.message << ".\n";
    }
    return BadOptions(err, "parâmetros inválidos");
}

bool WriteAndSummarize(std::ostream& out, std::ostream& err, const network::NetworkFigures& figures,
                       char decimal) {
    // Flushed before the test, since a full disk or a closed pipe may only show when the buffered
    // bytes leave. The summary is printed only once the table is known to be out.
    out.flush();
    if (!out) {
        err << "esgotos-calc: falha ao escrever a saída.\n";
        return false;
    }
    WriteSummary(err, figures, decimal);
    return true;
}

// The quantities table into the file of --quantitativos.
bool WriteQuantities(const std::string& path, const std::vector<network_table::QuantityLine>& rows, char decimal,
                     std::ostream& err) {
    const std::string table = network_table::WriteQuantitiesCsv(rows, decimal);
    // Binary keeps the line ends just as the table text has them, and trunc replaces an earlier
    // file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(table.data(), static_cast<std::streamsize>(table.size()));
    // Closed before the test so that a failure in the last flush counts too. A failed open also
    // ends here: the stream is already in a failed state and the write does nothing.
    file.close();
    if (!file) {
        err << "esgotos-calc: não foi possível escrever o arquivo \"" << path << "\".\n";
        return false;
    }
    return true;
}

// A price table read (and its errors reported) or a budget written.
bool Priced(const RedeOptions& options) { return !options.pricesPath.empty() || !options.budgetPath.empty(); }
bool WantsQuantities(const RedeOptions& options) {
    return !options.quantitiesPath.empty() || !options.budgetPath.empty();
}

// A project's own parameters, each replaced by the option of the same name.
std::vector<std::pair<std::string, std::string>> MergedParameters(const RedeProject& project,
                                                                  const RedeOptions& options) {
    std::vector<std::pair<std::string, std::string>> merged;
    for (const auto& entry : project.parameters) {
        // Dropping the project's entry here keeps a key from appearing twice: if both sources give
        // populacao_inicial, only the option's text is passed on.
        if (!GivenAsOption(options, entry.first)) merged.push_back(entry);
    }
    merged.insert(merged.end(), options.parameters.begin(), options.parameters.end());
    return merged;
}

// Called with the design before the table is written; false stops the run.
using DesignedHook = std::function<bool(const network::Parameters&, const std::vector<network::SegmentInput>&,
                                        const network::NetworkDesign&)>;

// The common path of projects, drawings and least-cost spreadsheets: checks the merged parameters
// and the table, designs, then writes. Nothing reaches the output stream until the design exists
// and the hook has accepted it. commaDecimal is handed to the check of the cells' texts.
int DesignProject(const RedeProject& project, const RedeOptions& options, char decimal, std::ostream& out,
                  std::ostream& err, const DesignedHook& designed = {}, bool commaDecimal = true) {
    const network_table::CheckedInput input =
        network_table::CheckInput(MergedParameters(project, options), project.table, commaDecimal);
    std::vector<InputError> optionErrors;
    std::vector<InputError> errors;
    // Row 0 marks an error outside the table's rows, with the parameter's key in column. It counts
    // as an option error only if that key was typed as an option; a bad value saved in the project
    // stays an input error.
    for (const InputError& e : input.errors) {
        (e.row == 0 && GivenAsOption(options, e.column) ? optionErrors : errors).push_back(e);
    }
    // Option errors go first and alone: with one bad option and three bad cells, only the option
    // is reported and the status is kRedeBadOptions.
    if (!optionErrors.empty()) return ParameterOptionErrors(err, optionErrors);
    for (const std::string& warning : input.warnings) err << "aviso: " << warning << '\n';
    if (!errors.empty()) return InputErrors(err, errors);

    const network::Parameters& parameters = input.parameters;
    const std::vector<network::SegmentInput>& segments = input.segments;
    const bool leastCost = parameters.menorCusto;
    // The least-cost search needs prices even when no budget was asked for, so they are loaded
    // before the design. Otherwise the file is not touched and the empty RedePrices goes unused.
    const RedePrices prices =
        Priced(options) || leastCost ? LoadRedePrices(options.pricesPath, project.prices, decimal) : RedePrices{};
    RedeLeastCost outcome;
    if (leastCost) {
        outcome = DesignByLeastCost(input, prices, decimal, err);
        // Without a design the search supplies the exit status itself, and no table is written.
        if (!outcome.design) return outcome.status;
    } else {
        // The topology was checked with the cells: designed on its links.
        outcome.design = std::move(network_table::DesignChecked(input).design);
    }
    // The hook comes before the table, so a drawing that cannot be written leaves the output
    // stream empty.
    if (designed && !designed(parameters, segments, *outcome.design)) return kRedeInputErrors;
    const std::string table = network_table::WriteResultCsv(segments, *outcome.design, decimal);
    out.write(table.data(), static_cast<std::streamsize>(table.size()));
    if (!WriteAndSummarize(out, err, outcome.design->figures, decimal)) return kRedeInputErrors;
    // Filled only by the least-cost search; after a plain design this prints nothing.
    err << outcome.report;
    std::vector<network_table::QuantityLine> rows;
    // A budget needs the quantities too, even when their own file was not asked for. With --precos
    // alone the rows stay empty, and the last step only reports on the price table.
    if (WantsQuantities(options)) {
        rows = network_table::ComputeQuantityLines(parameters, segments, *outcome.design, decimal);
        if (!options.quantitiesPath.empty() && !WriteQuantities(options.quantitiesPath, rows, decimal, err)) {
            return kRedeInputErrors;
        }
    }
    return Priced(options) ? FinishRedeBudget(prices, options.budgetPath, rows, decimal, err) : kRedeDesigned;
}

// The option wins and the locale is then not asked. Of the locale's separators only a comma is
// kept; any other becomes a point.
char DecimalOfOptions(const RedeOptions& options, const std::function<char()>& localeDecimal) {
    return options.decimal ? *options.decimal : localeDecimal() == ',' ? ',' : '.';
}

// A drawing comes as a segment table with the plan of its manholes,
// designed as a project's table is.
int DesignRedeDrawing(const RedeOptions& options, const std::function<char()>& localeDecimal, std::ostream& out,
                      std::ostream& err, const RedeGis& gis) {
    // Checked before the drawing is opened, so that a missing option is told at once, as bad
    // options and not as an input error.
    if (!GivenAsOption(options, "populacao_inicial")) return BadOptions(err, "falta a opção --populacao-inicial");
    const std::optional<RedeDrawing> drawing = ReadRedeDrawing(options.path, options.gis, gis, err);
    if (!drawing) return kRedeInputErrors;
    const char decimal = DecimalOfOptions(options, localeDecimal);
    // A drawing carries no parameters and no prices of its own, so the options must supply the
    // first and --precos or the defaults the second. The lambda may capture locals by reference
    // because DesignProject calls it before returning. When neither --gpkg nor --dxf is given it
    // writes nothing and returns true.
    return DesignProject({{}, drawing->table, {}}, options, decimal, out, err,
                         [&](const auto& parameters, const auto& segments, const auto& design) {
                             return WriteRedeDrawings(options.gis, gis, drawing->plan, parameters, segments, design,
                                                      decimal, err);
                         });
}

// The reading options of a drawing are refused before anything is read.
bool RefusesDrawings(const RedeOptions& options, bool hasCoordinates, std::ostream& err) {
    const std::string why = DrawingsWithoutCoordinates(options.gis, hasCoordinates);
    if (!why.empty()) err << "esgotos-calc: " << why << ".\n";
    return !why.empty();
}

// The file's bytes, or the error code once its failure is told.
std::optional<int> ReadRedeFile(RedeInput& input, const RedeOptions& options, std::istream& in, std::ostream& err,
                                const std::function<void(std::size_t)>& readyHeap) {
    // Both failures give the same status but different messages: a file that changed while being
    // read is refused, since its bytes could mix two states of it.
    switch (input.Read(options.path, in, readyHeap)) {
        case RedeInput::Status::kRead: return std::nullopt;
        case RedeInput::Status::kCannotRead:
            err << "esgotos-calc: não foi possível ler o arquivo \"" << options.path << "\".\n";
            return kRedeInputErrors;
        case RedeInput::Status::kChanged:
            err << "esgotos-calc: o arquivo \"" << options.path
                << "\" mudou durante a leitura (outro programa o está gravando); nada foi dimensionado.\n";
            return kRedeInputErrors;
    }
    return std::nullopt;
}

// The file was recognized as a project, so a failed reading ends the run here instead of falling
// back to the spreadsheet route.
int DesignRedeProject(const RedeProjectReading& reading, const RedeOptions& options, char decimal,
                      std::ostream& out, std::ostream& err, const RedeGis& gis) {
    if (!reading.project) {
        err << "esgotos-calc: \"" << options.path << "\": " << reading.error << '\n';
        return kRedeInputErrors;
    }
    const RedeProject& project = *reading.project;
    // Only now is it known whether the project keeps a plan; without one, --gpkg and --dxf have no
    // coordinates to draw from.
    if (RefusesDrawings(options, !project.plan.empty(), err)) return kRedeInputErrors;
    if (!options.gis.WritesDrawings()) return DesignProject(project, options, decimal, out, err);
    return DesignProject(project, options, decimal, out, err,
                         [&](const auto& parameters, const auto& segments, const auto& design) {
                             return WriteRedeDrawings(options.gis, gis, project.plan, parameters, segments, design,
                                                      decimal, err);
                         });
}

// A spreadsheet file holds no parameters: the population must be given.
int DesignRedeSpreadsheet(std::string_view bytes, const RedeOptions& options, char decimal, std::ostream& out,
                          std::ostream& err) {
    if (!GivenAsOption(options, "populacao_inicial")) {
        return BadOptions(err, "falta a opção --populacao-inicial");
    }
    // Here the options are the only source of parameters, so every error found is an option error.
    const network_table::ParametersReading parameters = network_table::ReadParameters(options.parameters);
    if (!parameters.errors.empty()) return ParameterOptionErrors(err, parameters.errors);

    // The least-cost search needs the whole table: read as a project's is.
    if (parameters.parameters.menorCusto) {
        const network_table::CsvReading csv = network_table::ReadCsv(bytes);
        if (!csv.errors.empty()) return InputErrors(err, csv.errors);
        // In a file delimited by commas a comma cannot also be the decimal mark, so it is accepted
        // as one only under another delimiter. The empty hook is spelled out just to reach that
        // last argument.
        return DesignProject({{}, csv.table, {}}, options, decimal, out, err, {}, csv.delimiter != ',');
    }
    // A spreadsheet has no prices of its own: --precos or the defaults.
    const RedePrices prices = Priced(options) ? LoadRedePrices(options.pricesPath, {}, decimal) : RedePrices{};
    // Read, designed and written in one pass: the table goes out in pieces
    // as it is written.
    const network_table::NetworkFileDesign design = network_table::DesignNetworkFile(
        parameters.parameters, bytes, decimal,
        [&out](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); },
        WantsQuantities(options));
    for (const std::string& warning : design.warnings) err << "aviso: " << warning << '\n';
    // Missing figures are the sign that the design failed; the errors then say why.
    if (!design.figures) return InputErrors(err, design.errors);
    if (!WriteAndSummarize(out, err, *design.figures, decimal)) return kRedeInputErrors;
    if (!options.quantitiesPath.empty() && !WriteQuantities(options.quantitiesPath, design.quantities, decimal, err)) {
        return kRedeInputErrors;
    }
    return Priced(options) ? FinishRedeBudget(prices, options.budgetPath, design.quantities, decimal, err)
                           : kRedeDesigned;
}

}  // namespace

// Order matters here: options are parsed before any file is opened, a drawing is recognized by its
// path alone and handed to its own reader, and only the other files are read into memory and
// offered to the project reader.
int RunRedeCommand(const std::vector<std::string_view>& args, const std::function<char()>& localeDecimal,
                   std::string_view help, std::istream& in, std::ostream& out, std::ostream& err,
                   const RedeProjectReader& readProject, const RedeGis& gis,
                   const std::function<void(std::size_t)>& readyHeap) {
    const RedeOptionsResult parsed = ParseRedeOptions(args);
    if (!parsed.error.empty()) return BadOptions(err, parsed.error);
    const RedeOptions& options = parsed.options;
    if (options.showHelp) {
        out << help << std::flush;
        return out ? kRedeDesigned : kRedeInputErrors;
    }
    if (network_gis::IsDrawingPath(options.path)) return DesignRedeDrawing(options, localeDecimal, out, err, gis);
    // Whether there are coordinates is not known yet, so true lets --gpkg and --dxf pass for now
    // and only the options for reading a drawing are refused.
    if (RefusesDrawings(options, true, err)) return kRedeInputErrors;

    RedeInput input;
    if (const std::optional<int> failed = ReadRedeFile(input, options, in, err, readyHeap)) return *failed;
    // A view, not a copy: input must live until the design is done.
    const std::string_view bytes = input.View();
    const char decimal = DecimalOfOptions(options, localeDecimal);
    // Calling an empty std::function would throw, so without a reader a default reading stands in,
    // whose isProject is false.
    if (const RedeProjectReading reading = readProject ? readProject(options.path, bytes) : RedeProjectReading{};
        reading.isProject) {
        return DesignRedeProject(reading, options, decimal, out, err, gis);
    }
    // Neither a drawing nor a project, so there are no coordinates: --gpkg and --dxf are refused
    // now.
    if (RefusesDrawings(options, false, err)) return kRedeInputErrors;
    return DesignRedeSpreadsheet(bytes, options, decimal, out, err);
}

}  // namespace esgotos
