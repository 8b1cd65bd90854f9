#pragma once
// The values of one result row before they become text: ResultCells and the
// file writers format them from here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "network/design_core.h"
#include "network/network.h"
#include "network_table/result_table.h"

namespace esgotos::network_table {

inline constexpr std::size_t kResultColumnCount = 26;
inline constexpr ResultColumn kResultColumns[kResultColumnCount] = {
    {"trecho", -1},
    {"pv_montante", -1},
    {"pv_jusante", -1},
    {"comprimento", 2},
    {"vazao_inicial_montante", 3},
    {"vazao_inicial_jusante", 3},
    {"vazao_final_montante", 3},
    {"vazao_final_jusante", 3},
    {"diametro", 0},
    {"declividade_terreno", 5},
    {"declividade_minima", 5},
    {"declividade", 5},
    {"cota_terreno_montante", 3},
    {"cota_terreno_jusante", 3},
    {"cota_fundo_montante", 3},
    {"cota_fundo_jusante", 3},
    {"profundidade_montante", 2},
    {"profundidade_jusante", 2},
    {"degrau", 2},
    {"lamina_inicial", 3},
    {"lamina_final", 3},
    {"velocidade_inicial", 2},
    {"velocidade_final", 2},
    {"velocidade_critica", 2},
    {"tensao_trativa", 2},
    {"situacao", -1},
};
// The numeric columns are the ones between the three names and situacao.
inline constexpr std::size_t kFirstNumberColumn = 3;
inline constexpr std::size_t kNumberColumns = kResultColumnCount - 4;

struct ResultRow {
    std::string_view trecho, pvMontante, pvJusante;
    std::array<double, kNumberColumns> numbers{};  // columns 3 to 24
    std::uint32_t empty = 0;                       // bit k: numbers[k] is an empty cell
    std::string_view situacao;
};

// The texts point into `input` and `situacao` (the result's Situacao()).
ResultRow ResultRowOf(const network::SegmentInput& input, const network::SegmentResult& result,
                      std::string_view situacao);
ResultRow ResultRowOf(const network::SegmentInput& input, const network::SegmentDesign& design,
                      std::string_view situacao);

}  // namespace esgotos::network_table
