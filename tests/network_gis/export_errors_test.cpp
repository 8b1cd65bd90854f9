// What both exports refuse: a plan that lacks a manhole of the design, and
// a file that cannot be written.
#include "../common/case_name.h"
#include "export_example.h"

namespace esgotos::network_gis {
namespace {

using Writer = std::optional<std::string> (*)(const std::string&, const DesignForExport&);

struct WriterCase {
    const char* name;
    Writer write;
    const char* extension;
    const char* failure;  // how a failure to write begins
};

class ExportRefuses : public ::testing::TestWithParam<WriterCase> {};

TEST_P(ExportRefuses, APlanWithoutSomeManholes) {
    ExampleNetwork network = DesignedExample();
    network.plan.manholes.erase(network.plan.manholes.begin() + 3);  // PV4
    network.plan.manholes.pop_back();                               // PV7
    TemporaryFolder folder;
    const std::string path = folder.File(std::string("rede") + GetParam().extension);
    EXPECT_EQ(GetParam().write(path, network.ForExport()), "A planta não tem os PVs \"PV4\", \"PV7\".");
    EXPECT_FALSE(std::filesystem::exists(path));

    network.plan.manholes.erase(network.plan.manholes.begin() + 1);  // PV2 too, and PV4 back
    network.plan.manholes.push_back({"PV4", {0, 0}});
    network.plan.manholes.push_back({"PV7", {0, 0}});
    EXPECT_EQ(GetParam().write(path, network.ForExport()), "A planta não tem o PV \"PV2\".");

    // More than five: the first five the segments name, the others counted.
    network.plan.manholes = {{"PV7", {0, 0}}};
    EXPECT_EQ(GetParam().write(path, network.ForExport()),
              "A planta não tem os PVs \"PV1\", \"PV2\", \"PV3\", \"PV4\", \"PV5\" e outros 1.");
}

TEST_P(ExportRefuses, AFolderThatDoesNotExist) {
    const ExampleNetwork network = DesignedExample();
    TemporaryFolder folder;
    const auto error = GetParam().write(folder.File(std::string("falta/rede") + GetParam().extension), network.ForExport());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind(GetParam().failure, 0), 0u) << *error;
}

INSTANTIATE_TEST_SUITE_P(BothWriters, ExportRefuses,
                         ::testing::Values(WriterCase{"GeoPackage", WriteGeoPackage, ".gpkg",
                                                      "Não foi possível gravar o GeoPackage"},
                                           WriterCase{"Dxf", WriteDxf, ".dxf", "Não foi possível gravar o DXF"}),
                         esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::network_gis
