// The GeoPackage and the DXF written on a Brazilian system (the C library in
// pt_BR.UTF-8, whose printf writes a decimal comma) hold the same numbers
// as on any other: a file format's numbers never follow the locale.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "common/brazilian_c_locale.h"
#include "export_example.h"

namespace esgotos::network_gis {
namespace {

using esgotos::testing::ScopedBrazilianCLocale;

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Every feature of every layer as text, the numbers to the last digit.
std::string Contents(const std::string& path) {
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    EXPECT_TRUE(dataset) << path;
    if (!dataset) return {};
    std::ostringstream out;
    out.precision(17);
    for (OGRLayer* layer : dataset->GetLayers()) {
        out << layer->GetName() << '\n';
        for (auto& feature : *layer) {
            for (int f = 0; f < feature->GetFieldCount(); ++f) {
                if (feature->GetFieldDefnRef(f)->GetType() == OFTReal) {
                    out << feature->GetFieldAsDouble(f) << ';';
                } else {
                    out << feature->GetFieldAsString(f) << ';';
                }
            }
            if (const OGRGeometry* g = feature->GetGeometryRef()) {
                char* wkt = nullptr;
                g->exportToWkt(&wkt);
                out << wkt;
                CPLFree(wkt);
            }
            out << '\n';
        }
    }
    return out.str();
}

class ExportOnABrazilianSystem : public ::testing::Test {
protected:
    // The file written first in the "C" locale, then in pt_BR.UTF-8.
    template <typename Write>
    std::pair<std::string, std::string> WriteBoth(const std::string& name, Write write) {
        const std::string plain = folder_.File("c-" + name), brazilian = folder_.File("pt-" + name);
        EXPECT_EQ(write(plain), std::nullopt);
        const ScopedBrazilianCLocale locale;
        if (!locale.Active()) return {};
        EXPECT_EQ(write(brazilian), std::nullopt);
        return {plain, brazilian};
    }

    const ExampleNetwork network_ = DesignedExample();
    TemporaryFolder folder_;
};

TEST_F(ExportOnABrazilianSystem, GeoPackageHoldsTheSameNumbersAndStyles) {
    const auto [plain, brazilian] =
        WriteBoth("rede.gpkg", [&](const std::string& path) { return WriteGeoPackage(path, network_.ForExport()); });
    if (brazilian.empty()) GTEST_SKIP() << ScopedBrazilianCLocale::kMissing;
    const std::string contents = Contents(plain);
    EXPECT_NE(contents.find("103.15"), std::string::npos);  // T1's upstream invert
    EXPECT_NE(contents.find("<qgis"), std::string::npos);   // the styles are among the layers
    EXPECT_EQ(Contents(brazilian), contents);
}

TEST_F(ExportOnABrazilianSystem, DxfIsTheSameToTheByte) {
    const auto [plain, brazilian] =
        WriteBoth("rede.dxf", [&](const std::string& path) { return WriteDxf(path, network_.ForExport()); });
    if (brazilian.empty()) GTEST_SKIP() << ScopedBrazilianCLocale::kMissing;
    const std::string bytes = Bytes(plain);
    EXPECT_NE(bytes.find("\n333000.0\n"), std::string::npos);  // PV1's x
    EXPECT_TRUE(Bytes(brazilian) == bytes);
}

}  // namespace
}  // namespace esgotos::network_gis
