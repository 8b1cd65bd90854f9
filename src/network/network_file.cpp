/*
 * Turns the bytes of a network CSV into a designed network: reads the segments, designs them,
 * writes a header and one result row per segment, then gathers the figures and, on request, the
 * quantities. Reading errors or a failed design end the run before the writer exists, so `write`
 * receives nothing and the outcome carries the errors. Warnings from reading are kept in either
 * case.
 */
#include <string>
#include <vector>

#include "network/csv.h"
#include "network/design_core.h"
#include "network/quantities_core.h"
#include "network/result_writer.h"

namespace esgotos::network {

NetworkFileDesign DesignNetworkFile(const Parameters& parameters, std::string_view bytes, char decimalSeparator,
                                    const std::function<void(std::string_view)>& write, bool withQuantities) {
    NetworkFileDesign outcome;
    NetworkFileReading file = ReadNetworkCsv(bytes);
    outcome.warnings = std::move(file.warnings);
    if (!file.errors.empty()) {
        outcome.errors = std::move(file.errors);
        return outcome;
    }
    // A reference into `file`, which must stay alive and unchanged until the quantities are done.
    const std::vector<SegmentInput>& segments = file.segments;
    CoreOutcome core = DesignSegments(parameters, segments);
    if (!core.design) {
        outcome.errors = std::move(core.errors);
        return outcome;
    }

    // The situacao texts by flag bits and existence, made once each (a
    // network shows a handful of combinations).
    std::vector<std::string> situacao(1u << (kFlagCount + 1));
    ResultWriter writer(decimalSeparator, segments.size(), write);
    writer.Header();
    const CoreDesign& design = *core.design;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Rows are written in input order, designs were stored in design order.
        if (i + 16 < segments.size()) {
            // Fetches the design 16 rows ahead, one 64-byte step at a time; the bound above keeps
            // `Of` within the segments.
            const char* const ahead = reinterpret_cast<const char*>(&design.Of(i + 16));
            for (std::size_t at = 0; at < sizeof(SegmentDesign); at += 64) __builtin_prefetch(ahead + at);
        }
        const SegmentDesign& d = design.Of(i);
        // Existence takes the bit just above the flags: flags 5 on an existing segment gives index
        // 2^kFlagCount + 5, hence the table's 2^(kFlagCount + 1) entries.
        std::string& text = situacao[d.flags | (d.existing ? 1u << kFlagCount : 0u)];
        if (text.empty()) text = SituacaoText(d.flags, d.existing);
        writer.Row(ResultRowOf(segments[i], d, text));
    }
    writer.Finish();
    outcome.figures = core.design->figures;
    if (withQuantities) {
        const Links& links = design.links;
        outcome.quantities = QuantitiesOf(
            parameters, segments.size(), links.manholes,
            [&](std::size_t i) {
                const SegmentDesign& d = design.Of(i);
                const std::uint32_t next = links.next[i];
                // The kNoSegment test must precede `design.Of(next)`: an outfall has no next
                // design to look up.
                return QuantitySegment{d.existing,          segments[i].comprimento,  d.diametro,
                                       segments[i].cotaMontante, segments[i].cotaJusante, d.cotaFundoMontante,
                                       d.cotaFundoJusante,  d.degrau,                 next != kNoSegment,
                                       next != kNoSegment && !design.Of(next).existing,
                                       links.upstream[i],   links.downstream[i]};
            },
            decimalSeparator);
    }
    return outcome;
}

}  // namespace esgotos::network
