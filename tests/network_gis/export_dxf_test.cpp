// The design's DXF read back through GDAL's DXF driver: the plan on its
// layers in real coordinates, the labels, and the profiles beside the plan.
#include <gdal_priv.h>
#include <ogr_featurestyle.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "export_example.h"
#include "network_gis/dxf_drawing.h"
#include "network_table/result_table.h"

namespace esgotos::network_gis {
namespace {

struct Entity {
    std::string layer, subclasses, text;
    double angle = 0;  // degrees, texts only
    std::unique_ptr<OGRGeometry> geometry;
    OGREnvelope box;
    bool Is(const char* subclass) const { return subclasses.find(subclass) != std::string::npos; }
    MapPoint Centre() const { return {(box.MinX + box.MaxX) / 2, (box.MinY + box.MaxY) / 2}; }
};

double TextAngle(OGRFeature& feature) {
    OGRStyleMgr styles;
    styles.InitFromFeature(&feature);
    const std::unique_ptr<OGRStyleTool> tool(styles.GetPart(0));
    if (!tool || tool->GetType() != OGRSTCLabel) return 0;
    GBool absent = FALSE;
    const double angle = static_cast<OGRStyleLabel*>(tool.get())->Angle(absent);
    return absent ? 0 : angle;
}

std::vector<Entity> ReadDxf(const std::string& path) {
    GDALAllRegister();
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    EXPECT_TRUE(dataset) << path;
    std::vector<Entity> entities;
    if (!dataset) return entities;
    for (auto& feature : *dataset->GetLayer(0)) {
        Entity e;
        e.layer = feature->GetFieldAsString("Layer");
        e.subclasses = feature->GetFieldAsString("SubClasses");
        e.text = feature->GetFieldAsString("Text");
        if (e.Is("AcDbText")) e.angle = TextAngle(*feature);
        if (OGRGeometry* g = feature->GetGeometryRef()) {
            g->getEnvelope(&e.box);
            e.geometry.reset(g->clone());
        }
        entities.push_back(std::move(e));
    }
    return entities;
}

class DxfExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(WriteDxf(path_, network_.ForExport()), std::nullopt);
        entities_ = ReadDxf(path_);
        ASSERT_FALSE(entities_.empty());
    }
    std::vector<const Entity*> On(const std::string& layer) const {
        std::vector<const Entity*> found;
        for (const Entity& e : entities_) {
            if (e.layer == layer) found.push_back(&e);
        }
        return found;
    }
    const Entity* Text(const std::string& text) const {
        for (const Entity& e : entities_) {
            if (e.Is("AcDbText") && e.text == text) return &e;
        }
        ADD_FAILURE() << "no text \"" << text << "\"";
        return nullptr;
    }
    std::string Fixed(double value, int decimals) const { return network_table::FormatFixed(value, decimals, ','); }

    const ExampleNetwork network_ = DesignedExample();
    TemporaryFolder folder_;
    const std::string path_ = folder_.File("rede.dxf");
    std::vector<Entity> entities_;
};

TEST_F(DxfExport, IsAutoCad2000) {
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char head[4096] = {};
    std::fread(head, 1, sizeof head - 1, file);
    std::fclose(file);
    EXPECT_NE(std::string(head).find("$ACADVER\n  1\nAC1015"), std::string::npos);
}

TEST_F(DxfExport, OneLayerPerKindOfContent) {
    std::set<std::string> layers;
    for (const Entity& e : entities_) layers.insert(e.layer);
    EXPECT_EQ(layers, (std::set<std::string>{"TUBO_DN150", "TUBO_DN200", "PV", "TEXTO_TRECHO", "TEXTO_PV",
                                              "PERFIL_GRADE", "PERFIL_TERRENO", "PERFIL_TUBO", "PERFIL_LAMINA",
                                              "PERFIL_PV", "PERFIL_TEXTO"}));
}

TEST_F(DxfExport, EachManholeACircleAtItsPlaceWithItsTexts) {
    const auto circles = On("PV");
    ASSERT_EQ(circles.size(), network_.plan.manholes.size());
    for (const ManholePlace& m : network_.plan.manholes) {
        const bool found = std::any_of(circles.begin(), circles.end(), [&](const Entity* c) {
            return c->Is("AcDbCircle") && std::abs(c->Centre().x - m.at.x) < 1e-6 &&
                   std::abs(c->Centre().y - m.at.y) < 1e-6;
        });
        EXPECT_TRUE(found) << m.name;
    }
    // PV3: T4 leaves it below where T2 and T3 arrive.
    const auto& t4 = network_.design.results[3];
    for (const std::string& text : {std::string("PV3"), "CT " + Fixed(t4.cotaTerrenoMontante, 3),
                                   "CF " + Fixed(t4.cotaFundoMontante, 3)}) {
        const Entity* e = Text(text);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->layer, "TEXTO_PV");
        EXPECT_NEAR(e->Centre().x, network_.At("PV3").x, 10);
        EXPECT_NEAR(e->Centre().y, network_.At("PV3").y, 10);
    }
}

// Each pipe on its diameter's layer between its manholes, its label along
// it: name, DN, length and slope, turned to read left to right.
TEST_F(DxfExport, EachPipeOnItsDiameterLayerLabelledAlongIt) {
    for (std::size_t s = 0; s < network_.inputs.size(); ++s) {
        const auto& input = network_.inputs[s];
        const auto& result = network_.design.results[s];
        const MapPoint from = network_.At(input.pvMontante), to = network_.At(input.pvJusante);
        const MapPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        const std::string layer = "TUBO_DN" + Fixed(result.diametro, 0);
        const auto lines = On(layer);
        const bool pipe = std::any_of(lines.begin(), lines.end(), [&](const Entity* e) {
            return e->Is("AcDbLine") && std::abs(e->Centre().x - middle.x) < 1e-6 &&
                   std::abs(e->Centre().y - middle.y) < 1e-6;
        });
        EXPECT_TRUE(pipe) << input.trecho << " on " << layer;

        const std::string label = input.trecho + "  DN " + Fixed(result.diametro, 0) + "  L " +
                                  Fixed(input.comprimento, 2) + "  I " + Fixed(result.declividade, 5);
        const Entity* text = Text(label);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->layer, "TEXTO_TRECHO");
        double along = std::atan2(to.y - from.y, to.x - from.x) * 180 / M_PI;
        if (along <= -90) along += 180;  // T3 runs south: its label reads upward
        EXPECT_NEAR(std::fmod(text->angle + 360, 360), std::fmod(along + 360, 360), 1e-6) << input.trecho;
        EXPECT_LT(std::hypot(text->Centre().x - middle.x, text->Centre().y - middle.y), 5) << input.trecho;
    }
}

// One profile per collector (the main one from PV1, the farthest head, to
// the outfall; T3 from PV4 to PV3, where it joins it), to the right of the
// plan, the ground drawn ten times steeper than it is.
TEST_F(DxfExport, ProfilesOfEveryCollectorBesideThePlan) {
    const Entity* first = Text("Perfil longitudinal 1 de 2: PV1 a PV7");
    const Entity* second = Text("Perfil longitudinal 2 de 2: PV4 a PV3");
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->Centre().y, second->Centre().y);
    EXPECT_TRUE(Text("Exagero vertical: 10× (horizontal na escala da planta)"));
    EXPECT_TRUE(Text("Distância (m)"));

    double planRight = -1e300;
    for (const ManholePlace& m : network_.plan.manholes) planRight = std::max(planRight, m.at.x);
    for (const Entity& e : entities_) {
        if (e.layer.rfind("PERFIL_", 0) == 0) {
            EXPECT_GT(e.box.MinX, planRight) << e.layer << " " << e.text;
        }
    }

    const auto grounds = On("PERFIL_TERRENO");
    ASSERT_EQ(grounds.size(), 2u);
    const Entity& ground = **std::max_element(grounds.begin(), grounds.end(), [](const Entity* a, const Entity* b) {
        return a->box.MaxY < b->box.MaxY;
    });
    const auto* line = ground.geometry->toLineString();
    const std::size_t path[] = {0, 1, 3, 4, 5};  // T1, T2, T4, T5, T6: PV1 to PV7
    ASSERT_EQ(line->getNumPoints(), 6);
    for (int i = 0; i < 5; ++i) {
        const auto& input = network_.inputs[path[i]];
        const auto& r = network_.design.results[path[i]];
        EXPECT_NEAR(line->getX(i + 1) - line->getX(i), input.comprimento, 1e-6) << input.trecho;
        EXPECT_NEAR(line->getY(i + 1) - line->getY(i), 10 * (r.cotaTerrenoJusante - r.cotaTerrenoMontante), 1e-6)
            << input.trecho;
    }
}

// The profiles' table gives each manhole's depth below the ground, positive;
// where a branch joins a collector, the depth to the lowest invert there, as
// on the collector's profile.
TEST_F(DxfExport, ProfileDepthsArePositive) {
    std::vector<const Entity*> labels;
    for (const Entity& e : entities_) {
        if (e.Is("AcDbText") && e.text == "Profundidade (m)") labels.push_back(&e);
    }
    ASSERT_EQ(labels.size(), 2u);
    std::sort(labels.begin(), labels.end(), [](const Entity* a, const Entity* b) { return a->Centre().y > b->Centre().y; });
    const auto depthsBeside = [&](const Entity& label) {
        std::vector<std::pair<double, std::string>> depths;
        for (const Entity& e : entities_) {
            if (e.Is("AcDbText") && &e != &label && std::abs(e.Centre().y - label.Centre().y) < 1e-6) {
                depths.emplace_back(e.Centre().x, e.text);
            }
        }
        std::sort(depths.begin(), depths.end());
        std::vector<std::string> texts;
        for (const auto& [x, text] : depths) texts.push_back(text);
        return texts;
    };
    // PV1, PV2, PV3, PV5, PV6 and PV7 down the main collector; PV4 and PV3
    // on T3's, PV3 to T4's start (101,089) below T3's end (101,150).
    EXPECT_EQ(depthsBeside(*labels[0]), (std::vector<std::string>{"1,05", "1,06", "1,11", "1,11", "1,59", "1,10"}));
    EXPECT_EQ(depthsBeside(*labels[1]), (std::vector<std::string>{"1,05", "1,11"}));
}

// The file's group codes and values, in order.
std::vector<std::pair<int, std::string>> GroupPairs(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::pair<int, std::string>> pairs;
    for (std::string code, value; std::getline(file, code) && std::getline(file, value);) {
        pairs.emplace_back(std::stoi(code), value);
    }
    return pairs;
}

// Every owner (330) is a handle (5, or 105 for a dimension style) of the
// file or 0 for the root dictionary; every entity and object has one; no
// handle twice, and the handle seed above them all.
TEST_F(DxfExport, EveryOwnerHandleIsAHandleOfTheFile) {
    const auto pairs = GroupPairs(path_);
    ASSERT_GT(pairs.size(), 1000u);
    std::map<std::string, int> handles;
    unsigned long largest = 0, seed = 0;
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        if (pairs[i] == std::pair<int, std::string>{9, "$HANDSEED"}) seed = std::stoul(pairs[i + 1].second, nullptr, 16);
    }
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const auto& [code, value] = pairs[i];
        if (pairs[i - 1].second == "$HANDSEED" || (code != 5 && code != 105)) continue;
        if (++handles[value] == 1) largest = std::max(largest, std::stoul(value, nullptr, 16));
    }
    for (const auto& [handle, count] : handles) EXPECT_EQ(count, 1) << "handle " << handle;
    EXPECT_GT(seed, largest);
    std::string section, kind;
    bool owned = true;
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        const auto& [code, value] = pairs[i];
        if (code == 2 && i > 0 && pairs[i - 1] == std::pair<int, std::string>{0, "SECTION"}) section = value;
        if (code == 0) {
            EXPECT_TRUE(owned) << kind << " in " << section << " has no owner";
            kind = value;
            if (value == "ENDSEC") section.clear();
            owned = !(section == "ENTITIES" || section == "OBJECTS");
        }
        if (code == 330) {
            owned = true;
            EXPECT_TRUE(value == "0" || handles.count(value)) << kind << " in " << section << " owned by " << value;
        }
    }
}

// ezdxf, a strict reader, takes the file without repairing anything.
TEST_F(DxfExport, AStrictReaderRepairsNothing) {
    const std::string command = "/usr/bin/python3 -c 'import sys\ntry:\n import ezdxf\nexcept ImportError:\n sys.exit(3)\n"
                                "a = ezdxf.readfile(sys.argv[1]).audit()\nfor x in a.fixes + a.errors: print(x.code, x.message)\n"
                                "sys.exit(1 if a.fixes or a.errors else 0)' '" + path_ + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exit == 3) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::strcmp(ci, "true") == 0) FAIL() << "python3-ezdxf is missing: run scripts/install-deps.sh";
        GTEST_SKIP() << "no python3-ezdxf (scripts/install-deps.sh installs it)";
    }
    EXPECT_EQ(exit, 0) << output;
    EXPECT_EQ(output, "");
}

// Texts go in the Windows-1252 code page an AutoCAD 2000 file is read in;
// what it lacks as AutoCAD's \U+ escape; a broken UTF-8 byte as itself.
TEST(DxfText, CodePage1252OrEscape) {
    const struct {
        const char* utf8;
        const char* dxf;
    } cases[] = {
        {"PV 12", "PV 12"},
        {"Distância ação", "Dist\xE2ncia a\xE7\xE3o"},
        {"10×", "10\xD7"},
        {"€ – “x”", "\x80 \x96 \x93x\x94"},
        {"Ω", "\\U+03A9"},
        {"😀", "\\U+1F600"},
        {"a\xFF" "b", "a\xFF" "b"},
        {"\xC3", "\xC3"},
    };
    for (const auto& c : cases) EXPECT_EQ(DxfText(c.utf8), c.dxf) << c.utf8;
}

// CAD draws in metres: a plan in longitude and latitude comes out in the
// UTM zone of its centre.
TEST(DxfExportGeographic, PlanInDegreesDrawnInUtm) {
    ExampleNetwork network = DesignedExample();
    const ExampleNetwork utm = DesignedExample();
    OGRSpatialReference from, to;
    from.importFromEPSG(31983);
    to.importFromEPSG(4674);  // SIRGAS 2000, geographic
    from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    to.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    std::unique_ptr<OGRCoordinateTransformation> toDegrees(OGRCreateCoordinateTransformation(&from, &to));
    ASSERT_TRUE(toDegrees);
    for (ManholePlace& m : network.plan.manholes) ASSERT_TRUE(toDegrees->Transform(1, &m.at.x, &m.at.y));
    network.plan.coordinateSystem = WktOfEpsg(4674);

    TemporaryFolder folder;
    ASSERT_EQ(WriteDxf(folder.File("rede.dxf"), network.ForExport()), std::nullopt);
    std::size_t circles = 0;
    for (const Entity& e : ReadDxf(folder.File("rede.dxf"))) {
        if (e.layer != "PV") continue;
        ++circles;
        const bool atSomeManhole = std::any_of(utm.plan.manholes.begin(), utm.plan.manholes.end(), [&](const auto& m) {
            return std::hypot(e.Centre().x - m.at.x, e.Centre().y - m.at.y) < 0.01;
        });
        EXPECT_TRUE(atSomeManhole) << e.Centre().x << " " << e.Centre().y;
    }
    EXPECT_EQ(circles, utm.plan.manholes.size());
}

}  // namespace
}  // namespace esgotos::network_gis
