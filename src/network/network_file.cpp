#include <array>

#include "network/csv.h"
#include "network/design_core.h"
#include "network/result_writer.h"

namespace esgotos::network {

NetworkFileDesign DesignNetworkFile(const Parameters& parameters, std::string_view bytes, char decimalSeparator,
                                    const std::function<void(std::string_view)>& write) {
    NetworkFileDesign outcome;
    NetworkFileReading file = ReadNetworkCsv(bytes);
    outcome.warnings = std::move(file.warnings);
    if (!file.errors.empty()) {
        outcome.errors = std::move(file.errors);
        return outcome;
    }
    CoreOutcome core = DesignSegments(parameters, file.segments);
    if (!core.design) {
        outcome.errors = std::move(core.errors);
        return outcome;
    }

    // The situacao texts by flag bits, made once each.
    static_assert(static_cast<int>(Flag::TuboDeQueda) == 6, "seven flags, seven bits");
    std::array<std::string, 1u << 7> situacao;
    ResultWriter writer(decimalSeparator, file.segments.size(), write);
    writer.Header();
    const CoreDesign& design = *core.design;
    for (std::size_t i = 0; i < file.segments.size(); ++i) {
        // Rows are written in input order, designs were stored in design order.
        if (i + 16 < file.segments.size()) {
            const char* const ahead = reinterpret_cast<const char*>(&design.Of(i + 16));
            for (std::size_t at = 0; at < sizeof(SegmentDesign); at += 64) __builtin_prefetch(ahead + at);
        }
        const SegmentDesign& d = design.Of(i);
        std::string& text = situacao[d.flags];
        if (text.empty()) text = SituacaoText(d.flags);
        writer.Row(ResultRowOf(file.segments[i], d, text));
    }
    writer.Finish();
    outcome.figures = core.design->figures;
    return outcome;
}

}  // namespace esgotos::network
