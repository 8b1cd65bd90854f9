#include <array>

#include "network/csv.h"
#include "network/design_core.h"
#include "network/result_writer.h"
#include "network/segment_rows.h"

namespace esgotos::network {

NetworkFileDesign DesignNetworkFile(const Parameters& parameters, std::string_view bytes, char decimalSeparator,
                                    const std::function<void(std::string_view)>& write) {
    NetworkFileDesign outcome;
    // The segments kept as views of the bytes. A file with errors is read
    // again by ReadNetworkCsv, which lists the topology errors as well.
    NetworkCellsReading file = ReadNetworkCells(bytes);
    outcome.warnings = std::move(file.warnings);
    if (!file.errors.empty()) {
        outcome.errors = ReadNetworkCsv(bytes).errors;
        return outcome;
    }
    const std::vector<SegmentCells>& segments = file.cells.segments;
    CoreOutcome core = DesignSegments(parameters, segments);
    if (!core.design) {
        // The cells keep no texts of the elevations, which the messages
        // quote as typed: the full reading has them.
        outcome.errors = DesignSegments(parameters, ReadNetworkCsv(bytes).segments).errors;
        return outcome;
    }

    // The situacao texts by flag bits, made once each.
    static_assert(static_cast<int>(Flag::TuboDeQueda) == 6, "seven flags, seven bits");
    std::array<std::string, 1u << 7> situacao;
    ResultWriter writer(decimalSeparator, segments.size(), write);
    writer.Header();
    const CoreDesign& design = *core.design;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Rows are written in input order, designs were stored in design order.
        if (i + 16 < segments.size()) {
            const char* const ahead = reinterpret_cast<const char*>(&design.Of(i + 16));
            for (std::size_t at = 0; at < sizeof(SegmentDesign); at += 64) __builtin_prefetch(ahead + at);
        }
        const SegmentDesign& d = design.Of(i);
        std::string& text = situacao[d.flags];
        if (text.empty()) text = SituacaoText(d.flags);
        writer.Row(ResultRowOf(segments[i], d, text));
    }
    writer.Finish();
    outcome.figures = core.design->figures;
    return outcome;
}

}  // namespace esgotos::network
