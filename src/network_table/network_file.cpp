/*
 * Takes a network from CSV bytes to result rows in one pass: read, design, write each row through
 * the callback, then work out the quantities if asked. Errors in reading or topology return before
 * the writer exists, so `write` is never called for a network that is refused.
 */
#include <string>
#include <vector>

#include "network/design_core.h"
#include "network/quantities_core.h"
#include "network_table/csv.h"
#include "network_table/result_table.h"
#include "network_table/result_values.h"
#include "network_table/result_writer.h"
#include "network_table/topology_errors.h"

namespace esgotos::network_table {

NetworkFileDesign DesignNetworkFile(const network::Parameters& parameters, std::string_view bytes,
                                    char decimalSeparator, const std::function<void(std::string_view)>& write, bool withQuantities) {
    NetworkFileDesign outcome;
    NetworkFileReading file = ReadNetworkCsv(bytes);
    // Moved before the errors are looked at, so a refused file still returns its warnings.
    outcome.warnings = std::move(file.warnings);
    if (!file.errors.empty()) {
        outcome.errors = std::move(file.errors);
        return outcome;
    }
    const std::vector<network::SegmentInput>& segments = file.segments;
    network::CoreOutcome core = network::DesignSegments(parameters, segments);
    if (!core.design) {
        outcome.errors = TopologyErrors(segments, core.faults);
        return outcome;
    }

    // The situacao texts by flag bits and existence, made once each (a
    // network shows a handful of combinations).
    std::vector<std::string> situacao(1u << (network::kFlagCount + 1));
    ResultWriter writer(decimalSeparator, segments.size(), write);
    writer.Header();
    const network::CoreDesign& design = *core.design;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Rows are written in input order, designs were stored in design order.
        if (i + 16 < segments.size()) {
            // Neighbouring rows may lie far apart in design order, so the design 16 rows ahead is
            // fetched early, one touch per 64 bytes. This affects speed only, not the result.
            const char* const ahead = reinterpret_cast<const char*>(&design.Of(i + 16));
            for (std::size_t at = 0; at < sizeof(network::SegmentDesign); at += 64) __builtin_prefetch(ahead + at);
        }
        const network::SegmentDesign& d = design.Of(i);
        // The flags take the low bits and `existing` the bit above them. With three flags, flags 5
        // on an existing segment would be entry 5 + 8 = 13 of 16. The reference lets the text made
        // below stay in the table for later rows.
        std::string& text = situacao[d.flags | (d.existing ? 1u << network::kFlagCount : 0u)];
        if (text.empty()) text = SituacaoText(d.flags, d.existing);
        writer.Row(ResultRowOf(segments[i], d, text));
    }
    writer.Finish();
    outcome.figures = core.design->figures;
    if (withQuantities) {
        const network::Links& links = design.links;
        const std::vector<network::QuantityRow> quantities = network::QuantitiesOf(
            parameters, segments.size(), links.manholes,
            [&](std::size_t i) {
                const network::SegmentDesign& d = design.Of(i);
                const std::uint32_t next = links.next[i];
                // The values are matched by position, and several neighbours are plain numbers, so
                // a swapped pair could compile unnoticed. The test against kNoSegment must stand
                // before design.Of(next): a segment with no next one has no design to look up
                // there.
                return network::QuantitySegment{d.existing,
                                                segments[i].comprimento,
                                                d.diametro,
                                                segments[i].cotaMontante,
                                                segments[i].cotaJusante,
                                                d.cotaFundoMontante,
                                                d.cotaFundoJusante,
                                                d.degrau,
                                                next != network::kNoSegment,
                                                next != network::kNoSegment && !design.Of(next).existing,
                                                links.upstream[i],
                                                links.downstream[i]};
            });
        outcome.quantities = NameQuantities(quantities, parameters.faixasProfundidade, decimalSeparator);
    }
    return outcome;
}

}  // namespace esgotos::network_table
