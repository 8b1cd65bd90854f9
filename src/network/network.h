#pragma once
// Design of a whole gravity sewer network: flows carried from the heads
// downstream, slopes, commercial diameters, inverts through the manholes and
// the checks of the Brazilian standard (NBR 9649). Plain double arithmetic;
// numbers and kinds only: the texts, cells and files of a network (the
// parameter texts, the segment table, the result table) are the table
// layer's (network_table/).
//
// The pieces, in the order a caller uses them:
//   LinkSegments, FindTopologyFaults (topology.h)
//                          SegmentInput -> how they connect, and the faults
//   DesignOnLinks          Parameters + SegmentInput + faultless links ->
//                          one SegmentResult per segment and the figures
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace esgotos::network {

// The commercial diameters of the diameter window, in mm, as doubles.
std::vector<double> CommercialDiametersMm();

// ---- Parameters ----------------------------------------------------------

struct Parameters {
    double populacaoInicial = 0;  // required
    double populacaoFinal = 0;    // ReadParameters puts Pi here when absent
    double perCapita = 150;
    double coefRetorno = 0.8;
    double k1 = 1.2;
    double k2 = 1.5;
    double infiltracao = 0;  // L/(s·km)
    double manning = 0.013;
    double recobrimentoMinimo = 0.90;
    double diametroMinimo = 150;
    double laminaMaxima = 0.75;
    double tensaoMinima = 1.0;
    double velocidadeMaxima = 5.0;
    double vazaoMinima = 1.5;
    std::vector<double> diametros = CommercialDiametersMm();  // ascending, no repeats
    // How far below minimum cover the downstream end of a pipe may go to keep
    // a smaller diameter on a steeper slope, m (0: never).
    double aprofundamentoMaximo = 0.30;
    // A rise of the water level through a manhole up to this height is
    // tolerated instead of lowering the outgoing pipe, m.
    double degrauDesprezivel = 0;
    double profundidadeMaxima = 4.50;     // deepest invert below ground before a flag, m
    double larguraAdicionalVala = 0.60;   // trench width beyond the pipe's diameter, m
    std::vector<double> faixasProfundidade{1.5, 3.0, 4.5};  // depth bands of the quantities, m, ascending
    // The mean trench depth from which the walls are shored, m (0: every
    // trench), judged to the millimetre.
    double profundidadeEscoramento = 1.25;
    double passoOtimizacao = 0.01;  // grid step of the inverts in the least-cost design, m, > 0
    // "regras": each pipe as shallow as the rules allow; "menor custo": the
    // design of least budget total (least_cost.h).
    bool menorCusto = false;
};

// ---- Segments ------------------------------------------------------------

struct SegmentInput {
    int row = 0;  // as the user numbers it
    std::string trecho;
    std::string pvMontante;
    std::string pvJusante;
    double comprimento = 0;
    double cotaMontante = 0;
    double cotaJusante = 0;
    double vazaoConcentradaInicial = 0;
    double vazaoConcentradaFinal = 0;
    std::optional<double> diametro;            // fixed by the engineer, mm
    std::optional<double> recobrimentoMinimo;  // this segment's own, m
    // Already built: checked with its own diameter and inverts, not designed.
    bool existente = false;
    std::optional<double> cotaFundoMontante, cotaFundoJusante;  // of an existing segment, m
    // The cell texts the values came from, for error reports.
    std::string textCotaMontante;
    std::string textCotaJusante;
};

// ---- Design --------------------------------------------------------------

enum class Flag {
    TensaoAbaixoDoMinimo,     // "tensão trativa abaixo do mínimo"
    LaminaAcimaDoMaximo,      // "lâmina acima do máximo"
    VelocidadeAcimaDaCritica, // "velocidade acima da crítica"
    VelocidadeAcimaDoMaximo,  // "velocidade acima do máximo"
    NenhumDiametroAtende,     // "nenhum diâmetro atende"
    DiametroMenorQueMontante, // "diâmetro menor que o de montante"
    RecobrimentoAbaixoDoMinimo, // "recobrimento abaixo do mínimo"
    ProfundidadeAcimaDoMaximo,  // "profundidade acima do máximo"
    ChegaAbaixoDoExistente,     // "chega abaixo do trecho existente"
    TuboDeQueda,              // "tubo de queda"
};

struct SegmentResult {
    bool existente = false;  // checked, not designed: its diameter and inverts are the input's
    double vazaoInicialMontante = 0, vazaoInicialJusante = 0;  // L/s, before the minimum
    double vazaoFinalMontante = 0, vazaoFinalJusante = 0;
    double diametro = 0;  // mm
    double declividadeTerreno = 0, declividadeMinima = 0, declividade = 0;
    double cotaTerrenoMontante = 0, cotaTerrenoJusante = 0;
    double cotaFundoMontante = 0, cotaFundoJusante = 0;
    double profundidadeMontante = 0, profundidadeJusante = 0;
    double degrau = 0;
    // Empty where the flow does not fit the pipe.
    std::optional<double> laminaInicial, laminaFinal;  // y/D
    std::optional<double> alturaFinal;                 // y at Qf, m (water level = invert + y)
    std::optional<double> velocidadeInicial, velocidadeFinal, velocidadeCritica;
    std::optional<double> tensaoTrativa;
    std::vector<Flag> flags;  // in the order of the Flag enum
    // Indexes (into the input vector) of the segments arriving at the upstream
    // manhole, and of the segment leaving the downstream one (none at an outfall).
    std::vector<std::size_t> arriving;
    std::optional<std::size_t> next;
};

struct NetworkFigures {
    std::size_t segments = 0;
    double totalLength = 0;  // m
    double txi = 0, txf = 0; // L/(s·m)
    std::size_t outfalls = 0;
    std::size_t flagged = 0;  // segments with a flag (an existing one without flags has none)
};

struct NetworkDesign {
    std::vector<SegmentResult> results;  // in input order
    NetworkFigures figures;
};

// ---- Topology faults ----------------------------------------------------

// Why segments cannot be designed as a network, found all at once.
enum class TopologyFaultKind : unsigned char {
    RepeatedName,        // the segment has the name of `earlier`
    SecondLeaving,       // `earlier` leaves the same upstream manhole first
    DifferingElevation,  // the ground elevation at `end` differs from `earlier`'s at `earlierEnd`
    OnCycle,             // the segment is on a cycle of next links (`earlier`: topology.h kNoSegment)
};
struct TopologyFault {
    TopologyFaultKind kind = TopologyFaultKind::RepeatedName;
    unsigned char end = 0;         // of `segment`: 0 upstream manhole, 1 downstream
    unsigned char earlierEnd = 0;  // of `earlier`, likewise
    std::uint32_t segment = 0;     // indexes into the input vector
    std::uint32_t earlier = 0;
    friend bool operator==(const TopologyFault&, const TopologyFault&) = default;
};

// The design of segments whose links (topology.h: LinkSegments) have no
// topology faults (FindTopologyFaults); the check is not run again.
struct Links;
NetworkDesign DesignOnLinks(const Parameters& parameters, const std::vector<SegmentInput>& segments, Links links);

}  // namespace esgotos::network
