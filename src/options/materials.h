#pragma once
// The pipe materials of the flow-depth calculation, each with its Manning
// coefficient n, as the window offers them and the batch names them.
#include <array>

namespace esgotos {

enum class Material { None, OrdinaryConcrete, SmoothConcrete, PVC, ConcretePipe, CastIron };

struct MaterialOption {
    Material material;
    long double manningN;  // stored as the nearest Float48 by the calculation
    const char* caption;   // of its radio button
    const char* hint;      // in the status bar, the coefficient with a point
    const char* batchName;
};

// In the window's order.
inline constexpr std::array<MaterialOption, 5> kMaterials{{
    {Material::OrdinaryConcrete, 0.014L, "Concreto de Acabamento Ordinário", "N = 0.014",
     "RbConcrOrdinario"},
    {Material::SmoothConcrete, 0.012L, "Concreto de Revestimento Liso", "N = 0.012", "RbConcreliso"},
    {Material::PVC, 0.010L, "PVC", "N = 0.010", "RbPVC"},
    {Material::ConcretePipe, 0.013L, "Tubo de Concreto", "N = 0.013", "RbTuboConcreto"},
    {Material::CastIron, 0.012L, "Tubo de Ferro Fundido", "N = 0.012", "RbFerroFundido"},
}};

// With no material selected.
inline constexpr long double kManningNWithoutMaterial = 0.012L;

constexpr const MaterialOption* FindMaterial(Material material) {
    for (const MaterialOption& option : kMaterials) {
        if (option.material == material) return &option;
    }
    return nullptr;
}

}  // namespace esgotos
