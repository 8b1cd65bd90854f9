#include "cli/rede_command.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/rede_options.h"
#include "network/csv.h"
#include "network/network.h"

namespace esgotos {
namespace {

using network::InputError;

const char* OptionOfKey(const std::string& key) {
    for (const network::ParameterInfo& info : network::ParameterTable()) {
        if (key == info.key) return info.option;
    }
    return "";
}

int BadOptions(std::ostream& err, const std::string& why) {
    err << "esgotos-calc: " << why << ".\nUse \"esgotos-calc --help\" para ver as opções.\n";
    return kRedeBadOptions;
}

int InputErrors(std::ostream& err, std::vector<InputError> errors) {
    network::SortByRow(errors);
    for (const InputError& e : errors) err << e.ToString() << '\n';
    err << "esgotos-calc: " << errors.size() << (errors.size() == 1 ? " erro" : " erros")
        << " na entrada; a rede não foi dimensionada.\n";
    return kRedeInputErrors;
}

bool ReadAll(const std::string& path, std::istream& in, std::string& bytes) {
    if (path == "-") {
        std::ostringstream content;
        content << in.rdbuf();  // sets failbit on content when the input is empty
        bytes = std::move(content).str();
        return !in.bad();
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    file.read(bytes.data(), size);
    return static_cast<std::streamoff>(file.gcount()) == size;
}

void WriteSummary(std::ostream& err, const network::NetworkFigures& f, char decimal) {
    const auto number = [&](double value, int decimals) { return network::FormatFixed(value, decimals, decimal); };
    err << "trechos: " << f.segments << '\n'
        << "comprimento total: " << number(f.totalLength, 2) << " m\n"
        << "Txi: " << number(f.txi, 7) << " L/(s·m)\n"
        << "Txf: " << number(f.txf, 7) << " L/(s·m)\n"
        << "exutórios: " << f.outfalls << '\n'
        << "trechos com alertas: " << f.flagged << '\n';
}

}  // namespace

int RunRedeCommand(const std::vector<std::string_view>& args, char localeDecimal, std::string_view help,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    const RedeOptionsResult parsed = ParseRedeOptions(args);
    if (!parsed.error.empty()) return BadOptions(err, parsed.error);
    const RedeOptions& options = parsed.options;
    if (options.showHelp) {
        out << help << std::flush;
        return out ? kRedeDesigned : kRedeInputErrors;
    }

    const network::ParametersReading parameters = network::ReadParameters(options.parameters);
    if (!parameters.errors.empty()) {
        for (const InputError& e : parameters.errors) {
            err << "esgotos-calc: " << OptionOfKey(e.column) << " \"" << e.text << "\": " << e.message << ".\n";
        }
        return BadOptions(err, "parâmetros inválidos");
    }

    std::string bytes;
    if (!ReadAll(options.path, in, bytes)) {
        err << "esgotos-calc: não foi possível ler o arquivo \"" << options.path << "\".\n";
        return kRedeInputErrors;
    }
    // Read, designed and written in one pass: the table goes out in pieces
    // as it is written.
    const char decimal = options.decimal.value_or(localeDecimal == ',' ? ',' : '.');
    const network::NetworkFileDesign design = network::DesignNetworkFile(
        parameters.parameters, bytes, decimal,
        [&out](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); });
    for (const std::string& warning : design.warnings) err << "aviso: " << warning << '\n';
    if (!design.figures) return InputErrors(err, design.errors);
    out.flush();
    if (!out) {
        err << "esgotos-calc: falha ao escrever a saída.\n";
        return kRedeInputErrors;
    }
    WriteSummary(err, *design.figures, decimal);
    return kRedeDesigned;
}

}  // namespace esgotos
