/*
 * Answers a batch line by splitting it at tabs, choosing a handler by the first field and joining
 * the texts the calculation hands back. A handler checks the number of fields before it reads them
 * by index, then copies them into the inputs of the calculation or passes them straight on. For
 * segmento and tirante, callbacks collect the texts as they are produced, so those written before
 * an exception stay in front of the error field. No state is kept here from one line to the next.
 */
#include "cli/batch_line.h"

#include <optional>
#include <vector>

#include "cli/option_names.h"
#include "flow_depth/flow_depth.h"
#include "numeric/exceptions.h"
#include "options/depth_ratios.h"
#include "options/materials.h"
#include "segment/segment_design.h"
#include "segment/velocity.h"

namespace esgotos {
namespace {

using Fields = std::vector<std::string_view>;
using Texts = std::vector<std::string>;

// The fields are views into the line, so its characters must outlive them. There is one field more
// than there are tabs, which means fields[0] exists even for an empty line.
Fields SplitAtTabs(std::string_view line) {
    Fields fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    // The piece after the last tab is kept even when empty, so a trailing tab counts as an empty
    // last field.
    fields.push_back(line.substr(start));
    return fields;
}

std::string JoinWithTabs(const Texts& texts) {
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) line += '\t';
        line += texts[i];
    }
    return line;
}

// Names (commands, options) tolerate blanks around them; edit-box texts are
// passed on exactly as given, since the conversions judge blanks themselves.
std::string_view TrimBlanks(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    // Without this return, substr would throw on a name made only of spaces. The empty result then
    // selects None for a material or ratio.
    if (first == std::string_view::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// The full stop is added here, so callers leave it off their explanation.
std::string Malformed(const std::string& explanation) {
    return std::string(kErrorPrefix) + explanation + ".";
}

std::string ErrorField(const Exception& e) { return std::string(kErrorPrefix) + ErrorBoxText(e); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::optional<std::string> WrongFieldCount(const Fields& fields, std::string_view command,
                                           std::size_t expected, const char* names) {
    // The command itself is not counted: "velocidade", a tab and one value give 1 where 2 are
    // expected.
    const std::size_t given = fields.size() - 1;
    if (given == expected) return std::nullopt;
    return Malformed(std::string(command) + " espera " + std::to_string(expected) +
                     " campos depois do comando (" + names + "), mas a linha tem " +
                     std::to_string(given));
}

std::string Segment(const Fields& f) {
    if (auto error = WrongFieldCount(f, "segmento", 5, "Edit3, Edit4, Edit1, Edit2, Edit12")) {
        return *error;
    }
    const SegmentInputs inputs{.population = std::string(f[1]),
                               .segmentLength = std::string(f[2]),
                               .upstreamGroundElevation = std::string(f[3]),
                               .downstreamGroundElevation = std::string(f[4]),
                               .networkLength = std::string(f[5])};
    // Declared outside the try so that the texts collected before a failure survive it.
    Texts out;
    try {
        // The output's identifier is ignored; a text's place in the line comes from the order of
        // the calls alone.
        CalculateSegment(inputs, [&](SegmentOutput, const std::string& text) { out.push_back(text); });
    } catch (const Exception& e) {
        out.push_back(ErrorField(e));
    }
    return JoinWithTabs(out);
}

std::string Velocity(const Fields& f) {
    if (auto error = WrongFieldCount(f, "velocidade", 2, "Edit9, Edit10")) return *error;
    try {
        // There is a single result, so a failure leaves the error field alone on the line.
        return CalculateVelocity(f[1], f[2]);
    } catch (const Exception& e) {
        return ErrorField(e);
    }
}

// An empty name is a valid choice, None, while nullopt means the name is unknown. The comparison
// is exact, so case matters.
std::optional<Material> MaterialNamed(std::string_view name) {
    if (name.empty()) return Material::None;
    for (const MaterialOption& option : kMaterials) {
        if (name == option.batchName) return option.material;
    }
    return std::nullopt;
}

std::optional<DepthRatio> DepthRatioNamed(std::string_view name) {
    if (name.empty()) return DepthRatio::None;
    for (const DepthRatioOption& option : kDepthRatios) {
        if (name == option.batchName) return option.ratio;
    }
    return std::nullopt;
}

std::string FlowDepth(const Fields& f) {
    if (auto error = WrongFieldCount(f, "tirante", 6,
                                     "material, H/D, Edit3, Edit4, Edit2, Edit5")) {
        return *error;
    }
    // Both names are checked before anything is calculated, so a bad one yields a single error
    // field. If both are wrong, only the material is reported.
    const auto material = MaterialNamed(TrimBlanks(f[1]));
    if (!material) {
        return Malformed("material desconhecido " + Quoted(f[1]) + "; use " +
                         BatchNames(kMaterials) + " ou um campo vazio");
    }
    const auto ratio = DepthRatioNamed(TrimBlanks(f[2]));
    if (!ratio) {
        return Malformed("relação H/D desconhecida " + Quoted(f[2]) + "; use " +
                         BatchNames(kDepthRatios) + " ou um campo vazio");
    }
    const FlowDepthInputs inputs{.material = *material,
                                 .ratio = *ratio,
                                 .flow = std::string(f[3]),
                                 .givenDiameter = std::string(f[4]),
                                 .slope = std::string(f[5]),
                                 .typedLimit = std::string(f[6])};
    Texts out;
    FlowDepthCallbacks callbacks;
    // Messages and results go into the same list, which keeps them in the order they were raised.
    callbacks.showMessage = [&](const std::string& text) { out.push_back(text); };
    callbacks.write = [&](FlowDepthOutput, const std::string& text) { out.push_back(text); };
    try {
        CalculateFlowDepth(inputs, callbacks);
    } catch (const Exception& e) {
        out.push_back(ErrorField(e));
    }
    return JoinWithTabs(out);
}

}  // namespace

std::string ProcessBatchLine(std::string_view line) {
    // Done before splitting, or the "\r" would end up in the last field and reach the conversions.
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Checked before the command is looked up, since a line of tabs alone would otherwise be
    // reported as an unknown command.
    if (line.find_first_not_of(" \t") == std::string_view::npos) return {};

    const Fields fields = SplitAtTabs(line);
    const std::string_view command = TrimBlanks(fields[0]);
    if (command == "segmento") return Segment(fields);
    if (command == "velocidade") return Velocity(fields);
    if (command == "tirante") return FlowDepth(fields);
    // The field is quoted untrimmed, so stray blanks show in the message.
    return Malformed("comando desconhecido " + Quoted(fields[0]) +
                     "; os comandos são segmento, velocidade e tirante");
}

}  // namespace esgotos
