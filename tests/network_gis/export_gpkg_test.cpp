// The design's GeoPackage read back through OGR: the layers, their fields
// and values, the coordinate system and the default styles QGIS loads.
#include <cpl_minixml.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

#include "export_example.h"
#include "network_table/network_design.h"
#include "network_table/result_table.h"

namespace esgotos::network_gis {
namespace {

// Deleter that makes a Dataset release its handle through GDALClose, the counterpart of
// GDALDataset::Open, so a test that stops early still closes the file.
struct CloseDataset {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, CloseDataset>;

// Registers the GDAL drivers before opening, since Open finds no format without them; registering
// again in each test does no harm. A file that cannot be opened comes back as an empty Dataset, so
// callers assert on it before using it.
Dataset OpenVector(const std::string& path) {
    GDALAllRegister();
    return Dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
}

// Designs the worked example, writes it to a folder of its own and opens the result read-only,
// anew for each test. A test can therefore replace the file without affecting another. The members
// are built before SetUp runs, so path_ and network_ are ready there.
class GeoPackageExport : public ::testing::Test {
protected:
    void SetUp() override {
        // The writer returns an optional error, and nullopt means the file was written. A fatal
        // failure here keeps the test body from running, so the tests need not check dataset_
        // again.
        ASSERT_EQ(WriteGeoPackage(path_, network_.ForExport()), std::nullopt);
        dataset_ = OpenVector(path_);
        ASSERT_TRUE(dataset_);
    }
    // Finds a layer by name in the open dataset. The dataset owns the layer, so the reference is
    // good only until dataset_ is reset.
    OGRLayer& Layer(const char* name) {
        OGRLayer* layer = dataset_->GetLayerByName(name);
        EXPECT_NE(layer, nullptr) << name;
        return *layer;
    }

    const ExampleNetwork network_ = DesignedExample();
    // Must stay above path_, whose initializer asks this folder for the file name.
    TemporaryFolder folder_;
    const std::string path_ = folder_.File("rede.gpkg");
    // Declared last so that it is destroyed first: the file is closed before folder_ removes it
    // from the disk.
    Dataset dataset_;
};

// Parses a result cell written with a decimal point. from_chars ignores the locale, so "75.00" is
// 75 on a system with a decimal comma too; text that is no number leaves 0.
double Number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Compares the layer's fields with the result table's columns one by one, so order counts as well
// as name and type. The count is asserted first because the loop uses a column's index as the
// field's index.
TEST_F(GeoPackageExport, PipeFieldsAreTheResultColumnsTyped) {
    OGRFeatureDefn& fields = *Layer("trechos").GetLayerDefn();
    const auto& columns = network_table::ResultColumns();
    ASSERT_EQ(fields.GetFieldCount(), static_cast<int>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const OGRFieldDefn& field = *fields.GetFieldDefn(static_cast<int>(c));
        const std::string name = columns[c].name;
        // Negative decimals mark a text column. Of the numeric ones diametro alone is an integer;
        // the others are reals, even if a column shows no decimals.
        const OGRFieldType expected = columns[c].decimals < 0 ? OFTString
                                      : name == "diametro"    ? OFTInteger
                                                              : OFTReal;
        EXPECT_EQ(field.GetNameRef(), name);
        EXPECT_EQ(field.GetType(), expected) << name;
    }
}

// Every cell of the result table is in its field: texts as written, numbers
// as the table rounds them, empty cells null; each pipe runs from its
// upstream manhole to its downstream one.
TEST_F(GeoPackageExport, PipesCarryTheResultTable) {
    OGRLayer& pipes = Layer("trechos");
    ASSERT_EQ(pipes.GetFeatureCount(), static_cast<GIntBig>(network_.inputs.size()));
    EXPECT_EQ(wkbFlatten(pipes.GetGeomType()), wkbLineString);
    pipes.ResetReading();
    // Relies on the features coming back in the order of the inputs: the feature read at step s is
    // compared with input s and result s.
    for (std::size_t s = 0; s < network_.inputs.size(); ++s) {
        const std::unique_ptr<OGRFeature> feature(pipes.GetNextFeature());
        ASSERT_TRUE(feature);
        // The point is asked for as separator because Number() reads no decimal comma.
        const auto cells = network_table::ResultCells(network_.inputs[s], network_.design.results[s], '.');
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const int field = static_cast<int>(c);
            const char* name = network_table::ResultColumns()[c].name;
            // An empty cell must be null in the file, not 0 or an empty text, which would read as
            // a value.
            if (cells[c].empty()) {
                EXPECT_TRUE(feature->IsFieldNull(field)) << name;
            } else if (network_table::ResultColumns()[c].decimals < 0) {
                EXPECT_EQ(feature->GetFieldAsString(field), cells[c]) << name;
            } else {
                // Compared exactly, on purpose: the field has to hold the rounded number of the
                // table, so the unrounded design value would fail here.
                EXPECT_EQ(feature->GetFieldAsDouble(field), Number(cells[c])) << name << " of row " << s;
            }
        }
        // The order of the two points carries the flow direction. T1, for example, goes from PV1
        // at x 333000 to PV2 at x 333080, and the same line drawn backwards would fail.
        const auto* line = feature->GetGeometryRef()->toLineString();
        ASSERT_EQ(line->getNumPoints(), 2);
        const MapPoint from = network_.At(network_.inputs[s].pvMontante), to = network_.At(network_.inputs[s].pvJusante);
        EXPECT_EQ(line->getX(0), from.x);
        EXPECT_EQ(line->getY(0), from.y);
        EXPECT_EQ(line->getX(1), to.x);
        EXPECT_EQ(line->getY(1), to.y);
    }
}

// Each manhole: its ground, the lowest invert of the pipes at it, the depth
// between them and the largest drop of a pipe arriving at it.
TEST_F(GeoPackageExport, ManholesCarryGroundBottomDepthAndDrop) {
    struct Expected {
        // The bottom starts at 1e9, higher than any invert, so the first pipe at the manhole
        // replaces it in std::min.
        double ground = 0, bottom = 1e9, drop = 0;
        bool arrived = false;
    };
    // Works out each manhole's values from the segment results, separately from the exporter. PV3,
    // for instance, is visited three times: as the downstream end of T2 and T3 and as the upstream
    // end of T4.
    std::map<std::string, Expected> expected;
    for (std::size_t s = 0; s < network_.inputs.size(); ++s) {
        const auto& r = network_.design.results[s];
        Expected& up = expected[network_.inputs[s].pvMontante];
        up.ground = r.cotaTerrenoMontante;
        up.bottom = std::min(up.bottom, r.cotaFundoMontante);
        Expected& down = expected[network_.inputs[s].pvJusante];
        down.ground = r.cotaTerrenoJusante;
        down.bottom = std::min(down.bottom, r.cotaFundoJusante);
        // The first arriving pipe sets the drop as it is, and only later ones are compared with
        // it. Taking the maximum with the initial 0 would turn a single drop of -0.45 into 0.
        down.drop = down.arrived ? std::max(down.drop, r.degrau) : r.degrau;
        down.arrived = true;
    }
    OGRLayer& manholes = Layer("pvs");
    EXPECT_EQ(wkbFlatten(manholes.GetGeomType()), wkbPoint);
    ASSERT_EQ(manholes.GetFeatureCount(), static_cast<GIntBig>(expected.size()));
    for (auto& feature : manholes) {
        // Looked up by name, so the order of the manholes in the layer does not matter.
        const std::string name = feature->GetFieldAsString("pv");
        ASSERT_TRUE(expected.count(name)) << name;
        const Expected& e = expected[name];
        // Half a millimetre for the elevations and half a centimetre for depth and drop leave room
        // for values rounded to three and two decimals.
        EXPECT_NEAR(feature->GetFieldAsDouble("cota_terreno"), e.ground, 0.0005) << name;
        EXPECT_NEAR(feature->GetFieldAsDouble("cota_fundo"), e.bottom, 0.0005) << name;
        EXPECT_NEAR(feature->GetFieldAsDouble("profundidade"), e.ground - e.bottom, 0.005) << name;
        EXPECT_NEAR(feature->GetFieldAsDouble("degrau_maximo"), e.drop, 0.005) << name;
        const auto* point = feature->GetGeometryRef()->toPoint();
        EXPECT_EQ(point->getX(), network_.At(name).x);
        EXPECT_EQ(point->getY(), network_.At(name).y);
    }
    // PV3 gathers T2 and T3 and starts T4 lower than both arrive.
    const auto& r = network_.design.results;
    // Index 3 is T4, the pipe leaving PV3, so its upstream invert is the lowest of the three
    // there.
    EXPECT_DOUBLE_EQ(expected["PV3"].bottom, r[3].cotaFundoMontante);
    EXPECT_GT(expected["PV3"].drop, 0);
}

// A new pipe whose only way on is an existing one that starts 0,45 m above
// where it arrives: the manhole's largest drop is that drop, -0,45 (as the
// segment's degrau, and flagged "chega abaixo do trecho existente"), not 0,
// which would show a manhole where the water passes level.
TEST(GeoPackageExportDrop, APipeArrivingBelowTheExistingOneKeepsItsNegativeDrop) {
    ExampleNetwork n;
    n.parameters.populacaoInicial = 2000;
    n.parameters.populacaoFinal = 2000;
    network::SegmentInput t1;
    t1.row = 2;
    t1.trecho = "T1";
    t1.pvMontante = "PV1";
    t1.pvJusante = "PV2";
    t1.comprimento = 80;
    t1.cotaMontante = 104.2;
    t1.cotaJusante = 103.1;  // T1 arrives at minimum cover: 103.1 - 0.90 - 0.15 = 102.05
    // Copied from T1, so T2 keeps the length of 80 m; everything else that differs is set below.
    network::SegmentInput t2 = t1;
    t2.row = 3;
    t2.trecho = "T2";
    t2.pvMontante = "PV2";
    t2.pvJusante = "PV3";
    t2.cotaMontante = 103.1;
    t2.cotaJusante = 102.9;
    // Being existing, T2 brings its own diameter and inverts. Its fixed start at 102.50 against
    // T1's arrival at 102.05 gives the drop of 102.05 - 102.50 = -0.45.
    t2.existente = true;
    t2.diametro = 150;
    t2.cotaFundoMontante = 102.50;
    t2.cotaFundoJusante = 102.00;
    n.inputs = {t1, t2};
    network_table::DesignOutcome outcome = network_table::DesignNetwork(n.parameters, n.inputs);
    ASSERT_TRUE(outcome.design);
    n.design = std::move(*outcome.design);
    // Checks the design before the file, so a change in the design's rules fails here and is not
    // mistaken for one in the export.
    ASSERT_NEAR(n.design.results[0].degrau, -0.45, 1e-9);
    EXPECT_NE(network_table::Situacao(n.design.results[0]).find("chega abaixo do trecho existente"), std::string::npos);
    n.plan.coordinateSystem = WktOfEpsg(31983);
    n.plan.manholes = {{"PV1", {333000, 7394000}}, {"PV2", {333080, 7394000}}, {"PV3", {333160, 7394000}}};

    TemporaryFolder folder;
    const std::string path = folder.File("rede.gpkg");
    ASSERT_EQ(WriteGeoPackage(path, n.ForExport()), std::nullopt);
    const Dataset dataset = OpenVector(path);
    ASSERT_TRUE(dataset);
    std::map<std::string, double> drops;
    for (auto& feature : *dataset->GetLayerByName("pvs")) {
        drops[feature->GetFieldAsString("pv")] = feature->GetFieldAsDouble("degrau_maximo");
    }
    EXPECT_NEAR(drops.at("PV2"), -0.45, 1e-9);
    EXPECT_EQ(drops.at("PV3"), 0);  // the outfall
}

TEST_F(GeoPackageExport, BothLayersInThePlansCoordinateSystem) {
    for (const char* name : {"trechos", "pvs"}) {
        // The reference system belongs to the layer and is not released here.
        const OGRSpatialReference* srs = Layer(name).GetSpatialRef();
        ASSERT_NE(srs, nullptr) << name;
        EXPECT_STREQ(srs->GetAuthorityName(nullptr), "EPSG") << name;
        EXPECT_STREQ(srs->GetAuthorityCode(nullptr), "31983") << name;
    }
}

// QGIS takes the row of layer_styles marked useAsDefault for the table and
// geometry column it opens.
TEST_F(GeoPackageExport, DefaultStylesForBothLayers) {
    OGRLayer& styles = Layer("layer_styles");
    std::map<std::string, std::string> qmlOf;
    for (auto& row : styles) {
        const std::string table = row->GetFieldAsString("f_table_name");
        EXPECT_EQ(row->GetFieldAsInteger("useAsDefault"), 1) << table;
        EXPECT_STREQ(row->GetFieldAsString("f_table_schema"), "") << table;
        // The column name is compared with the one OGR reports for the styled table, so the style
        // row and the layer cannot drift apart.
        EXPECT_STREQ(row->GetFieldAsString("f_geometry_column"), Layer(table.c_str()).GetGeometryColumn()) << table;
        qmlOf[table] = row->GetFieldAsString("styleQML");
    }
    ASSERT_EQ(qmlOf.size(), 2u);
    ASSERT_TRUE(qmlOf.count("trechos") && qmlOf.count("pvs"));
    for (const auto& [table, qml] : qmlOf) {
        CPLXMLNode* root = CPLParseXMLString(qml.c_str());
        ASSERT_NE(root, nullptr) << table << ": not XML";
        // The "=" prefix makes the search cover the siblings of the first node too, as the qgis
        // element may come after a declaration or document type.
        const CPLXMLNode* qgis = CPLSearchXMLNode(root, "=qgis");
        ASSERT_NE(qgis, nullptr) << table;
        EXPECT_STREQ(CPLGetXMLValue(qgis, "labelsEnabled", ""), "1") << table;
        EXPECT_NE(CPLGetXMLNode(qgis, "labeling"), nullptr) << table;
        if (table == "trechos") {
            const CPLXMLNode* renderer = CPLGetXMLNode(qgis, "renderer-v2");
            ASSERT_NE(renderer, nullptr);
            EXPECT_STREQ(CPLGetXMLValue(renderer, "type", ""), "categorizedSymbol");
            EXPECT_STREQ(CPLGetXMLValue(renderer, "attr", ""), "diametro");
            std::vector<std::string> categories;
            for (const CPLXMLNode* c = CPLGetXMLNode(renderer, "categories")->psChild; c; c = c->psNext) {
                // In this XML tree attributes are child nodes as well, so only elements count as
                // categories.
                if (c->eType == CXT_Element) categories.push_back(CPLGetXMLValue(c, "value", ""));
            }
            EXPECT_EQ(categories, (std::vector<std::string>{"150", "200"}));
            // Searched in the raw text, where the rule is still escaped; unescaped it reads
            // "situacao" <> 'OK'.
            EXPECT_NE(qml.find("&quot;situacao&quot; &lt;&gt; &apos;OK&apos;"), std::string::npos);
        }
        CPLDestroyXMLNode(root);
    }
}

TEST_F(GeoPackageExport, WritingAgainReplacesTheFile) {
    // Closes the fixture's handle first, so the file is not open while it is being replaced and
    // the next OpenVector reads the new one.
    dataset_.reset();
    ASSERT_EQ(WriteGeoPackage(path_, network_.ForExport()), std::nullopt);
    dataset_ = OpenVector(path_);
    ASSERT_TRUE(dataset_);
    // Six pipes again, not twelve: the second writing starts over and does not append.
    EXPECT_EQ(Layer("trechos").GetFeatureCount(), static_cast<GIntBig>(network_.inputs.size()));
    EXPECT_EQ(Layer("layer_styles").GetFeatureCount(), 2);
}

// Metres of no known system: the GeoPackage's undefined Cartesian system,
// not its undefined geographic one.
TEST(GeoPackageExportPlain, PlanWithoutCoordinateSystemIsUndefinedCartesian) {
    ExampleNetwork network = DesignedExample();
    network.plan.coordinateSystem.clear();
    TemporaryFolder folder;
    ASSERT_EQ(WriteGeoPackage(folder.File("rede.gpkg"), network.ForExport()), std::nullopt);
    const Dataset dataset = OpenVector(folder.File("rede.gpkg"));
    ASSERT_TRUE(dataset);
    for (const char* name : {"trechos", "pvs"}) {
        const OGRSpatialReference* srs = dataset->GetLayerByName(name)->GetSpatialRef();
        ASSERT_NE(srs, nullptr) << name;
        EXPECT_TRUE(srs->IsLocal()) << name;
        // One unit is one metre, so lengths measured on the map stay in metres.
        EXPECT_EQ(srs->GetLinearUnits(), 1.0) << name;
    }
}

}  // namespace
}  // namespace esgotos::network_gis
