/*
 * Turns the engine's column names into headers and into positions in the result table. Two fixed
 * maps, one for the input columns and one for the results, answer the header look-ups; positions
 * come from searching ResultColumns() for a name, so they follow that list if its order changes.
 * Column choices are therefore written here as names and resolved to indexes at run time. A name
 * without a header or a position is tolerated, not reported as an error.
 */
#include "network_table/column_labels.h"
#include "network_table/result_table.h"

#include <map>

namespace esgotos::network_table {
namespace {

// Kept apart from the result map because a name can carry another header there: comprimento reads
// "Comprimento" over "(m)" here but "L" over "(m)" among the results.
const std::map<std::string, std::string>& InputLabels() {
    static const std::map<std::string, std::string> labels{
        {"trecho", "Trecho"},
        {"pv_montante", "PV\nmontante"},
        {"pv_jusante", "PV\njusante"},
        {"comprimento", "Comprimento\n(m)"},
        {"cota_montante", "Cota terreno\nmontante (m)"},
        {"cota_jusante", "Cota terreno\njusante (m)"},
        {"vazao_concentrada_inicial", "Vazão concentr.\ninicial (L/s)"},
        {"vazao_concentrada_final", "Vazão concentr.\nfinal (L/s)"},
        {"diametro", "Diâmetro\nfixo (mm)"},
        {"recobrimento_minimo", "Recobrimento\nmínimo (m)"},
        {"existente", "Existente"},
        {"cota_fundo_montante", "Cota fundo\nmontante (m)"},
        {"cota_fundo_jusante", "Cota fundo\njusante (m)"},
    };
    return labels;
}

const std::map<std::string, std::string>& ResultLabels() {
    static const std::map<std::string, std::string> labels{
        {"trecho", "Trecho"},
        {"pv_montante", "PV\nmontante"},
        {"pv_jusante", "PV\njusante"},
        {"comprimento", "L\n(m)"},
        {"vazao_inicial_montante", "Qi mont.\n(L/s)"},
        {"vazao_inicial_jusante", "Qi jus.\n(L/s)"},
        {"vazao_final_montante", "Qf mont.\n(L/s)"},
        {"vazao_final_jusante", "Qf jus.\n(L/s)"},
        {"diametro", "D\n(mm)"},
        {"declividade_terreno", "I terreno\n(m/m)"},
        {"declividade_minima", "I mínima\n(m/m)"},
        {"declividade", "I\n(m/m)"},
        {"cota_terreno_montante", "Terreno\nmont. (m)"},
        {"cota_terreno_jusante", "Terreno\njus. (m)"},
        {"cota_fundo_montante", "Fundo\nmont. (m)"},
        {"cota_fundo_jusante", "Fundo\njus. (m)"},
        {"profundidade_montante", "Prof.\nmont. (m)"},
        {"profundidade_jusante", "Prof.\njus. (m)"},
        {"degrau", "Degrau\n(m)"},
        {"lamina_inicial", "y/D\ninicial"},
        {"lamina_final", "y/D\nfinal"},
        {"velocidade_inicial", "V inicial\n(m/s)"},
        {"velocidade_final", "V final\n(m/s)"},
        {"velocidade_critica", "V crítica\n(m/s)"},
        {"tensao_trativa", "Tensão\n(Pa)"},
        {"situacao", "Situação"},
    };
    return labels;
}

// Gives the name itself back when the map has no entry, so a column without a label shows its
// engine name instead of an empty header.
std::string Lookup(const std::map<std::string, std::string>& labels, const std::string& name) {
    const auto found = labels.find(name);
    return found == labels.end() ? name : found->second;
}

}  // namespace

std::string InputColumnLabel(const std::string& name) { return Lookup(InputLabels(), name); }
std::string ResultColumnLabel(const std::string& name) { return Lookup(ResultLabels(), name); }

// A linear search by text; callers must test for -1 before using the result as an index.
int ResultColumnIndex(const std::string& name) {
    const auto& columns = ResultColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (name == columns[i].name) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<int>& ShownResultColumns() {
    // Worked out once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The indexes stay in ascending order.
    static const std::vector<int> shown = [] {
        std::vector<int> indexes;
        const auto& columns = ResultColumns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string name = columns[i].name;
            if (name == "trecho" || name == "pv_montante" || name == "pv_jusante" || name == "comprimento") continue;
            indexes.push_back(static_cast<int>(i));
        }
        return indexes;
    }();
    return shown;
}

std::vector<int> FlaggedResultColumns(network::Flag flag) {
    using network::Flag;
    std::vector<const char*> names;
    switch (flag) {
        case Flag::TensaoAbaixoDoMinimo: names = {"tensao_trativa"}; break;
        case Flag::LaminaAcimaDoMaximo: names = {"lamina_final"}; break;
        case Flag::VelocidadeAcimaDaCritica: names = {"velocidade_final", "velocidade_critica"}; break;
        case Flag::VelocidadeAcimaDoMaximo: names = {"velocidade_final"}; break;
        case Flag::NenhumDiametroAtende: names = {"diametro"}; break;
        case Flag::DiametroMenorQueMontante: names = {"diametro"}; break;
        // These flags do not tell which end of the segment is concerned, so the depths at both
        // ends are marked.
        case Flag::RecobrimentoAbaixoDoMinimo:
        case Flag::ProfundidadeAcimaDoMaximo: names = {"profundidade_montante", "profundidade_jusante"}; break;
        case Flag::ChegaAbaixoDoExistente:
        case Flag::TuboDeQueda: names = {"degrau"}; break;
    }
    // Added for every flag, after its own columns: LaminaAcimaDoMaximo yields lamina_final, then
    // situacao.
    names.push_back("situacao");
    std::vector<int> indexes;
    for (const char* name : names) {
        const int index = ResultColumnIndex(name);
        // A name absent from ResultColumns() is dropped, since RunDesign writes into a vector at
        // each index and -1 would fall outside it.
        if (index >= 0) indexes.push_back(index);
    }
    return indexes;
}

}  // namespace esgotos::network_table
