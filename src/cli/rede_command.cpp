#include "cli/rede_command.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/rede_options.h"
#include "network/csv.h"
#include "network/huge_pages.h"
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

// The bytes of the input file: a regular file mapped read-only (the
// kernel's cached pages, no copy of a large file), anything else read.
class InputBytes {
public:
    InputBytes() = default;
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;
    ~InputBytes() {
        if (mapped_) munmap(mapped_, size_);
    }

    bool Read(const std::string& path, std::istream& in) {
        if (path == "-") {
            std::ostringstream content;
            content << in.rdbuf();  // sets failbit on content when the input is empty
            read_ = std::move(content).str();
            return !in.bad();
        }
        // A directory opens as a file but has no bytes to read.
        if (struct stat status {}; stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return false;
        return Map(path) || ReadFile(path);
    }
    std::string_view View() const {
        return mapped_ ? std::string_view(static_cast<const char*>(mapped_), size_) : std::string_view(read_);
    }

private:
    bool Map(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat status {};
        if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
            void* const start =
                mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (start != MAP_FAILED) {
                mapped_ = start;
                size_ = static_cast<std::size_t>(status.st_size);
                madvise(mapped_, size_, MADV_SEQUENTIAL);
            }
        }
        close(fd);
        return mapped_ != nullptr;
    }
    bool ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        if (!file) return false;
        const std::streamoff size = file.tellg();
        if (size < 0) return false;
        read_.resize(static_cast<std::size_t>(size));
        file.seekg(0);
        file.read(read_.data(), size);
        return static_cast<std::streamoff>(file.gcount()) == size;
    }

    void* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::string read_;
};

void WriteSummary(std::ostream& err, const network::NetworkFigures& f, char decimal) {
    const auto number = [&](double value, int decimals) { return network::FormatFixed(value, decimals, decimal); };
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

int ParameterOptionErrors(std::ostream& err, const std::vector<InputError>& errors) {
    for (const InputError& e : errors) {
        err << "esgotos-calc: " << OptionOfKey(e.column) << " \"" << e.text << "\": " << e.message << ".\n";
    }
    return BadOptions(err, "parâmetros inválidos");
}

bool WriteAndSummarize(std::ostream& out, std::ostream& err, const network::NetworkFigures& figures,
                       char decimal) {
    out.flush();
    if (!out) {
        err << "esgotos-calc: falha ao escrever a saída.\n";
        return false;
    }
    WriteSummary(err, figures, decimal);
    return true;
}

// A project's own parameters, each replaced by the option of the same name.
std::vector<std::pair<std::string, std::string>> MergedParameters(const RedeProject& project,
                                                                  const RedeOptions& options) {
    std::vector<std::pair<std::string, std::string>> merged;
    for (const auto& entry : project.parameters) {
        if (!GivenAsOption(options, entry.first)) merged.push_back(entry);
    }
    merged.insert(merged.end(), options.parameters.begin(), options.parameters.end());
    return merged;
}

int DesignProject(const RedeProject& project, const RedeOptions& options, char decimal, std::ostream& out,
                  std::ostream& err) {
    const network::ParametersReading parameters = network::ReadParameters(MergedParameters(project, options));
    std::vector<InputError> optionErrors;
    std::vector<InputError> projectErrors;
    for (const InputError& e : parameters.errors) {
        (GivenAsOption(options, e.column) ? optionErrors : projectErrors).push_back(e);
    }
    if (!optionErrors.empty()) return ParameterOptionErrors(err, optionErrors);

    network::SegmentsReading segments = network::ReadSegments(project.table, true);
    for (const std::string& warning : segments.warnings) err << "aviso: " << warning << '\n';
    std::vector<InputError> errors = projectErrors;
    errors.insert(errors.end(), segments.errors.begin(), segments.errors.end());
    if (!errors.empty()) return InputErrors(err, errors);

    const network::DesignOutcome outcome = network::DesignNetwork(parameters.parameters, segments.segments);
    if (!outcome.design) return InputErrors(err, outcome.errors);
    const std::string table = network::WriteResultCsv(segments.segments, *outcome.design, decimal);
    out.write(table.data(), static_cast<std::streamsize>(table.size()));
    return WriteAndSummarize(out, err, outcome.design->figures, decimal) ? kRedeDesigned : kRedeInputErrors;
}

}  // namespace

int RunRedeCommand(const std::vector<std::string_view>& args, const std::function<char()>& localeDecimal,
                   std::string_view help, std::istream& in, std::ostream& out, std::ostream& err,
                   const RedeProjectReader& readProject) {
    const RedeOptionsResult parsed = ParseRedeOptions(args);
    if (!parsed.error.empty()) return BadOptions(err, parsed.error);
    const RedeOptions& options = parsed.options;
    if (options.showHelp) {
        out << help << std::flush;
        return out ? kRedeDesigned : kRedeInputErrors;
    }

    InputBytes input;
    if (!input.Read(options.path, in)) {
        err << "esgotos-calc: não foi possível ler o arquivo \"" << options.path << "\".\n";
        return kRedeInputErrors;
    }
    const std::string_view bytes = input.View();
    const char decimal = options.decimal ? *options.decimal : localeDecimal() == ',' ? ',' : '.';

    if (const RedeProjectReading reading = readProject ? readProject(options.path, bytes) : RedeProjectReading{};
        reading.isProject) {
        if (!reading.project) {
            err << "esgotos-calc: \"" << options.path << "\": " << reading.error << '\n';
            return kRedeInputErrors;
        }
        return DesignProject(*reading.project, options, decimal, out, err);
    }

    // A spreadsheet file holds no parameters: the population must be given.
    if (!GivenAsOption(options, "populacao_inicial")) {
        return BadOptions(err, "falta a opção --populacao-inicial");
    }
    const network::ParametersReading parameters = network::ReadParameters(options.parameters);
    if (!parameters.errors.empty()) return ParameterOptionErrors(err, parameters.errors);

    // Read, designed and written in one pass: the table goes out in pieces
    // as it is written. The run holds about ten times the file's bytes.
    network::PrepareHeapForLargeRun(10 * bytes.size());
    const network::NetworkFileDesign design = network::DesignNetworkFile(
        parameters.parameters, bytes, decimal,
        [&out](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); });
    for (const std::string& warning : design.warnings) err << "aviso: " << warning << '\n';
    if (!design.figures) return InputErrors(err, design.errors);
    return WriteAndSummarize(out, err, *design.figures, decimal) ? kRedeDesigned : kRedeInputErrors;
}

}  // namespace esgotos
