// Networks drawn in GIS and CAD in the window: the import (one undoable step,
// faults in the error list), the plan kept in the project file, the exports
// after reopening, the plan view and the report's plan page.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTableView>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_api.h>

#include "../common/case_name.h"
#include "drawing_fixtures.h"
#include "network_project/project_file.h"
#include "network_window/shell/drawing_import_dialog.h"
#include "pdf_text.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

using esgotos::network_window::testing::PdfText;

namespace fixtures = network_gis::fixtures;

// Every feature of every layer of a vector file as texts: the layer, then
// per feature its geometry (WKT) and fields in order. The style rows' time
// of writing is left out: two exports a second apart are the same design.
std::map<std::string, std::vector<std::vector<std::string>>> Features(const QString& path) {
    std::map<std::string, std::vector<std::vector<std::string>>> layers;
    GDALDatasetH dataset = GDALOpenEx(QFile::encodeName(path).constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    // A file that does not open gives an empty map, the same as one without layers. A caller
    // comparing two files should first check that one of them has the expected content.
    if (!dataset) return layers;
    for (int l = 0; l < GDALDatasetGetLayerCount(dataset); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(dataset, l);
        // The entry is made before any feature is read, so a layer without features still appears
        // in the map and counts in a comparison.
        auto& features = layers[OGR_L_GetName(layer)];
        OGR_L_ResetReading(layer);
        // Each feature handed out here belongs to the caller and is destroyed at the end of its
        // pass, before the dataset is closed.
        while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
            std::vector<std::string> texts;
            // The geometry is only borrowed from the feature and must not be freed. A feature
            // without one gives just its fields, so its texts start with a field.
            if (OGRGeometryH geometry = OGR_F_GetGeometryRef(feature)) {
                char* wkt = nullptr;
                OGR_G_ExportToWkt(geometry, &wkt);
                texts.emplace_back(wkt);
                // GDAL allocates the text and its own CPLFree has to release it; emplace_back has
                // already taken a copy.
                CPLFree(wkt);
            }
            for (int f = 0; f < OGR_F_GetFieldCount(feature); ++f) {
                const std::string name = OGR_Fld_GetNameRef(OGR_F_GetFieldDefnRef(feature, f));
                if (name == "update_time") continue;
                // The name goes with the value, so a renamed or moved field shows as a difference
                // even when the values agree. The returned pointer lasts only until a later call,
                // hence the copy into a string.
                texts.push_back(name + "=" + OGR_F_GetFieldAsString(feature, f));
            }
            features.push_back(std::move(texts));
            OGR_F_Destroy(feature);
        }
    }
    GDALClose(dataset);
    return layers;
}

class WindowDrawingTest : public WindowTest {
protected:
    // The worked example drawn in UTM 23S, imported and designed.
    void ImportExample() {
        // Stops after the import and leaves no results behind; tests that need them call Design()
        // or an export afterwards. The populations are set before the import as separate edits, so
        // undoing the import leaves them in place.
        const auto path = fixtures::TestFolder() / "rede.gpkg";
        fixtures::WriteLines(path, "GPKG", {fixtures::WorkedExampleLayer()});
        document()->EditParameter("populacao_inicial", QStringLiteral("2000"));
        document()->EditParameter("populacao_final", QStringLiteral("3000"));
        ASSERT_TRUE(window_->ImportDrawing(QString::fromStdString(path.string()), {}));
    }
};

TEST_F(WindowDrawingTest, ImportGivesTheRowsAndThePlanInOneUndoableStep) {
    OpenExample();
    // The example opened here has six rows as well, so the row count alone cannot show that the
    // import was undone; the plan and its picture can.
    const int before = model()->rowCount();
    ImportExample();
    EXPECT_EQ(model()->rowCount(), 6);
    // Six segments joined into one tree with a single outlet have 6 + 1 = 7 manholes.
    EXPECT_EQ(document()->plan().manholes.size(), 7u);
    EXPECT_NE(document()->plan().coordinateSystem.find("SIRGAS 2000"), std::string::npos);
    // The pipes of the rows on the plan, before any design.
    EXPECT_EQ(window_->planView()->picture().pipes.size(), 6u);
    // The plan is there but no results yet, and the export needs both.
    // ANetworkWithoutCoordinatesExplainsThePlan has the opposite case, results without a plan.
    EXPECT_FALSE(window_->action(QStringLiteral("actionExportarGpkg"))->isEnabled());
    ASSERT_TRUE(window_->Design());
    EXPECT_TRUE(window_->action(QStringLiteral("actionExportarGpkg"))->isEnabled());
    EXPECT_TRUE(window_->action(QStringLiteral("actionExportarDxf"))->isEnabled());

    // Undo takes the design's state aside, then the import: rows and plan together.
    document()->undoStack()->undo();
    // One undo() reaches the import although a design ran after it, so a design must not push a
    // step of its own on the undo stack.
    EXPECT_EQ(model()->rowCount(), before);
    EXPECT_TRUE(document()->plan().empty());
    EXPECT_TRUE(window_->planView()->picture().empty());
    // An empty plan view has to say why it is empty.
    EXPECT_FALSE(window_->planView()->message().isEmpty());
    document()->undoStack()->redo();
    EXPECT_EQ(document()->plan().manholes.size(), 7u);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The layer is asked for only when the file has several line layers.
TEST(DrawingImportDialog, OffersTheLineLayers) {
    // The same network under another name and shifted, so that the file has two layers of lines to
    // choose from.
    auto branch = fixtures::WorkedExampleLayer(331000);
    branch.name = "ramais";
    const auto path = fixtures::TestFolder() / "camadas.gpkg";
    fixtures::WriteLines(path, "GPKG", {fixtures::WorkedExampleLayer(), branch});
    const QString file = QString::fromStdString(path.string());
    EXPECT_EQ(LineLayerNames(file), (QStringList{QStringLiteral("rede"), QStringLiteral("ramais")}));
    // With several layers, the first in the file is selected beforehand and its name goes into the
    // options.
    EXPECT_EQ(DrawingImportDialog(file).Options().layer, "rede");

    const auto single = fixtures::TestFolder() / "uma.gpkg";
    fixtures::WriteLines(single, "GPKG", {fixtures::WorkedExampleLayer()});
    const auto options = DrawingImportDialog(QString::fromStdString(single.string())).Options();
    EXPECT_EQ(options.layer, "");  // the only line layer, by default
    EXPECT_DOUBLE_EQ(options.tolerance, 0.05);
    EXPECT_EQ(options.terrainPath, "");
}

// The dialog offers the layers the reader takes, by the reader's own rule,
// and the import reads the one chosen: a DXF's CAD layers, and a layer of
// curves beside one of lines.
struct LayerChoiceCase {
    const char* name;
    const char* file;
    const char* driver;
    // In the order of the file; the test compares the whole list, so an extra layer or another
    // order fails.
    QStringList offered;
    QString chosen;
};

class DrawingImportChoice : public WindowTest, public ::testing::WithParamInterface<LayerChoiceCase> {};

TEST_P(DrawingImportChoice, OffersWhatTheReaderTakesAndImportsTheChosenLayer) {
    const LayerChoiceCase& c = GetParam();
    std::vector<fixtures::LineLayer> layers;
    if (std::string(c.driver) == "DXF") {
        // For DXF the writer takes one layer, and the "Layer" field puts each line on a CAD layer.
        // The example is drawn as three lines, hence three times REDE. The added fourth line, 400
        // m long on RUAS, would bring more than six rows if it were imported too.
        auto drawing = fixtures::WorkedExampleLayer();
        // Zero stands for no coordinate system, as in the shapefile test below.
        drawing.epsg = 0;
        drawing.lines.push_back({{330000, 7390100, 0}, {330400, 7390100, 0}});
        drawing.fields = {{"Layer"}, {{"REDE"}, {"REDE"}, {"REDE"}, {"RUAS"}}};
        layers = {drawing};
    } else {
        // The plain layer comes first in the file and the curves second, so choosing "curvas" also
        // shows that the import does not fall back on the first layer.
        auto streets = fixtures::WorkedExampleLayer(500000, 7000000);
        streets.name = "ruas";
        auto curves = fixtures::WorkedExampleLayer();
        curves.name = "curvas";
        curves.curves = true;
        layers = {streets, curves};
    }
    const auto path = fixtures::TestFolder() / c.file;
    fixtures::WriteLines(path, c.driver, layers);
    const QString file = QString::fromStdString(path.string());
    EXPECT_EQ(LineLayerNames(file), c.offered);

    DrawingImportDialog dialog(file);
    // Found by type and not by name: the list of layers has to be the combo box that findChild
    // meets first in the dialog.
    auto* layer = dialog.findChild<QComboBox*>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isEnabled());
    // On a list that cannot be edited, a text that matches no entry leaves the selection as it
    // was. The check of Options() on the next line would then catch it.
    layer->setCurrentText(c.chosen);
    EXPECT_EQ(dialog.Options().layer, c.chosen.toStdString());
    document()->EditParameter("populacao_inicial", QStringLiteral("2000"));
    ASSERT_TRUE(window_->ImportDrawing(file, dialog.Options()));
    EXPECT_EQ(model()->rowCount(), 6);
    EXPECT_EQ(document()->plan().manholes.size(), 7u);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The driver also chooses what the test body draws: exactly "DXF" takes the branch with CAD
// layers, and another name gets the two layers of lines and curves.
INSTANTIATE_TEST_SUITE_P(
    Files, DrawingImportChoice,
    ::testing::Values(LayerChoiceCase{"DxfCadLayers", "desenho.dxf", "DXF", {"REDE", "RUAS"}, "REDE"},
                      LayerChoiceCase{"CurvesBesideLines", "camadas.gpkg", "GPKG", {"ruas", "curvas"}, "curvas"}),
    esgotos::testing::CaseName());

// The import's summary and warnings stay in the pane, whole, through the
// designs that follow; the table's lengths and elevations are as typed, to
// the centimetre and the millimetre, and the design and the project use them.
TEST_F(WindowDrawingTest, ImportMessagesStayAndNumbersAreAsTyped) {
    fixtures::LineLayer layer;
    layer.epsg = 0;
    layer.threeD = true;
    // The two lines almost meet: (1050, 2050) and (1050.3, 2050) lie 0.30 m apart, too far to be
    // joined. They stay separate manholes, so the import reports 4 PVs where joined ends would
    // give 3. The first elevation has more decimals than the millimetre, to show the rounding.
    layer.lines = {{{1000, 2000, 101.950332}, {1050, 2050, 101.4}}, {{1050.3, 2050, 101.4}, {1100, 2050, 101.1}}};
    const auto path = fixtures::TestFolder() / "sem-sistema.shp";
    fixtures::WriteLines(path, "ESRI Shapefile", {layer});
    document()->EditParameter("populacao_inicial", QStringLiteral("2000"));
    // Reads the list afresh on each call, so the texts before and after the design can be
    // compared.
    const auto listed = [&] {
        QStringList lines;
        for (int i = 0; i < window_->errorList()->count(); ++i) lines << window_->errorList()->item(i)->text();
        return lines;
    };
    ASSERT_TRUE(window_->ImportDrawing(QString::fromStdString(path.string()), {})) << listed().join('\n').toStdString();
    const QStringList notes = listed();
    ASSERT_EQ(notes.size(), 4) << notes.join('\n').toStdString();
    // The layer of a shapefile takes the name of its file, which is why the summary and the next
    // message share "sem-sistema".
    EXPECT_EQ(notes[0], QStringLiteral("2 trechos importados de “sem-sistema.shp”."));
    EXPECT_EQ(notes[1], QStringLiteral("desenho: camada \"sem-sistema\" (ESRI Shapefile), 2 linhas, 2 trechos, 4 PVs; sem sistema de "
                                       "coordenadas, tomadas em metros; cotas do terreno: 4 de Z dos vértices"));
    EXPECT_EQ(notes[2], QStringLiteral("aviso: a camada não tem sistema de coordenadas: as coordenadas foram tomadas "
                                       "em metros"));
    // Only the start is compared, as the message goes on after naming the two features.
    EXPECT_TRUE(notes[3].startsWith(QStringLiteral("aviso: a ponta da feição 0 no PV PV2 (1050.00 2050.00) está a "
                                                   "0,30 m da ponta da feição 1")))
        << notes[3].toStdString();
    ASSERT_TRUE(window_->Design());
    // A design that succeeds has no errors to list, and it must not clear the notes of the import
    // while saying so.
    EXPECT_EQ(listed(), notes);

    // Makes the checks independent of the decimal sign that the table shows. Column 3 is the
    // length and column 4 the upstream elevation.
    const auto typed = [&](int row, int column) { return Cell(row, column).replace(u',', u'.'); };
    EXPECT_EQ(typed(0, 3), QStringLiteral("70.71"));     // 50·√2
    EXPECT_EQ(typed(0, 4), QStringLiteral("101.950"));
    // 1100 - 1050.3 = 49.7 m, shown with two decimals like the other lengths.
    EXPECT_EQ(typed(1, 3), QStringLiteral("49.70"));
    // Equal to the literal itself: the design parses the text of the cell. Had it taken the length
    // from the geometry, 70.71068 would be here.
    EXPECT_EQ(document()->results()->inputs[0].comprimento, 70.71);
    EXPECT_EQ(document()->results()->inputs[0].cotaMontante, 101.95);
    ASSERT_TRUE(window_->SaveTo(Path("rede.esgrede")));
    QFile saved(Path("rede.esgrede"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The project stores the text of the cell in quotes, with the decimal sign shown. The digits
    // cut by the rounding must not reach the file, or reopening would change the design.
    EXPECT_TRUE(bytes.contains(("\"" + Cell(0, 3) + "\"").toUtf8())) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("70.7106")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("101.9503")) << bytes.toStdString();
}

TEST_F(WindowDrawingTest, FaultsOfTheDrawingGoToTheErrorListAndChangeNothing) {
    OpenExample();
    auto layer = fixtures::WorkedExampleLayer();
    layer.fields.names = {"CTM"};
    // One entry for each of the example's three lines; only the first holds a text that cannot be
    // read as a number.
    layer.fields.rows = {{"alta"}, {""}, {""}};
    const auto path = fixtures::TestFolder() / "rede.gpkg";
    fixtures::WriteLines(path, "GPKG", {layer});
    EXPECT_FALSE(window_->ImportDrawing(QString::fromStdString(path.string()), {}));
    ASSERT_GE(window_->errorList()->count(), 1);
    // The number is the feature's own id. A GeoPackage counts from 1, so the first line is 1 here,
    // while in the shapefile test above it is 0.
    EXPECT_TRUE(window_->errorList()->item(0)->text().startsWith(QStringLiteral("feição 1, campo CTM, \"alta\"")))
        << window_->errorList()->item(0)->text().toStdString();
    // The rows are those of the opened example, and the plan stays empty because that example came
    // without coordinates.
    EXPECT_EQ(model()->rowCount(), 6);
    EXPECT_TRUE(document()->plan().empty());
}

TEST_F(WindowDrawingTest, ProjectWithCoordinatesReopensAndExportsTheSame) {
    ImportExample();
    ASSERT_TRUE(window_->Design());
    ASSERT_TRUE(window_->ExportGeoPackage(Path("antes.gpkg")));
    ASSERT_TRUE(window_->SaveTo(Path("rede.esgrede")));

    // Clears the window first, so that the plan seen after the opening can only come from the
    // file.
    window_->NewProject();
    EXPECT_TRUE(window_->planView()->picture().empty());
    ASSERT_TRUE(window_->OpenFile(Path("rede.esgrede")));
    EXPECT_EQ(window_->planView()->picture().manholes.size(), 7u);
    // No Design() stands between the opening and the exports; they have to give full results all
    // the same.
    ASSERT_TRUE(window_->ExportGeoPackage(Path("depois.gpkg")));
    ASSERT_TRUE(window_->ExportDxf(Path("depois.dxf")));
    EXPECT_GT(QFile(Path("depois.dxf")).size(), 0);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();

    const auto before = Features(Path("antes.gpkg"));
    // These checks make the comparison below mean something, as two files that could not be read
    // would also give equal maps.
    ASSERT_EQ(before.count("trechos"), 1u);
    EXPECT_EQ(before.at("trechos").size(), 6u);
    EXPECT_EQ(before.at("pvs").size(), 7u);
    // Coordinates and field values are compared as texts, so a coordinate rounded on its way
    // through the project file would show here.
    EXPECT_EQ(Features(Path("depois.gpkg")), before);

    // The report written without a window has the plan page too.
    QProcess rede;
    // Runs the command-line program, whose path the build defines, on the project saved above.
    rede.start(QStringLiteral(ESGOTOS_REDE), {QStringLiteral("--relatorio"), Path("sem-janela.pdf"), Path("rede.esgrede")});
    // The exit code has a meaning only once the process has finished, so a run of over 30 seconds
    // ends the test here.
    ASSERT_TRUE(rede.waitForFinished(30000));
    EXPECT_EQ(rede.exitCode(), 0) << rede.readAllStandardError().toStdString();
    EXPECT_TRUE(PdfText(Path("sem-janela.pdf")).contains(QStringLiteral("Planta da rede")));
}

// A plan goes into the file exactly, and a project without one writes the
// file it always wrote.
TEST(ProjectPlan, KeptExactlyAndOnlyWhenThereIsOne) {
    network_project::Project project;
    // A row may hold fewer cells than the table has columns; here just the name and the two
    // manholes.
    project.rows = {{"T1", "PV1", "PV2"}};
    const auto bare = network_project::SerializeProject(project);
    EXPECT_FALSE(bare.contains("\"pvs\""));
    EXPECT_FALSE(bare.contains("sistema_de_coordenadas"));
    const auto reopened = network_project::ParseProject(bare);
    ASSERT_TRUE(reopened.project);
    EXPECT_TRUE(reopened.project->plan.empty());

    project.plan.coordinateSystem = "PROJCRS[\"SIRGAS 2000 / UTM zone 23S\"]";
    // Values that a short format would spoil: 0.1 + 0.2 is 0.30000000000000004 and needs 17
    // significant digits, and -1e-9 becomes zero with a fixed number of decimals.
    project.plan.manholes = {{"PV1", {330000.123456789, 7390000.987654321}}, {"PV2", {0.1 + 0.2, -1e-9}}};
    const auto parse = network_project::ParseProject(network_project::SerializeProject(project));
    ASSERT_TRUE(parse.project) << parse.error.toStdString();
    EXPECT_EQ(parse.project->plan.coordinateSystem, project.plan.coordinateSystem);
    ASSERT_EQ(parse.project->plan.manholes.size(), 2u);
    for (std::size_t m = 0; m < 2; ++m) {
        EXPECT_EQ(parse.project->plan.manholes[m].name, project.plan.manholes[m].name);
        // Plain equality on purpose, with no tolerance: the number read back has to be the same
        // double.
        EXPECT_EQ(parse.project->plan.manholes[m].at.x, project.plan.manholes[m].at.x);
        EXPECT_EQ(parse.project->plan.manholes[m].at.y, project.plan.manholes[m].at.y);
    }
}

TEST(ProjectPlan, DamagedManholesRefused) {
    // In turn: an object in place of the list, a manhole without y, a name that is a number, a
    // coordinate given as text, and a coordinate system that is not a text beside a valid empty
    // list.
    const char* cases[] = {
        R"("pvs": {"nome": "PV1"})",
        R"("pvs": [{"nome": "PV1", "x": 1}])",
        R"("pvs": [{"nome": 1, "x": 1, "y": 2}])",
        R"("pvs": [{"nome": "PV1", "x": "1", "y": 2}])",
        R"("pvs": [], "sistema_de_coordenadas": 4326)",
    };
    for (const char* manholes : cases) {
        // The head is left open after the last comma; each case adds its own keys and the brace
        // closes the object, so nothing else differs between the cases.
        const QByteArray bytes = QByteArray(R"({"formato": "esgotos-rede", "versao": 1, "parametros": {},
            "colunas": ["trecho"], "trechos": [], )") + manholes + "}";
        const auto parse = network_project::ParseProject(bytes);
        EXPECT_FALSE(parse.project) << manholes;
        EXPECT_FALSE(parse.error.isEmpty()) << manholes;
    }
}

TEST_F(WindowDrawingTest, ANetworkWithoutCoordinatesExplainsThePlan) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    // The design needs only lengths and elevations, so it succeeds without coordinates; the plan
    // and the DXF cannot be made from it.
    EXPECT_TRUE(window_->planView()->picture().empty());
    EXPECT_TRUE(window_->planView()->message().contains(QStringLiteral("não tem coordenadas")));
    EXPECT_FALSE(window_->action(QStringLiteral("actionExportarDxf"))->isEnabled());
}

TEST_F(WindowDrawingTest, ClickingAPipeSelectsItsRowAndSelectingARowHighlightsIt) {
    ImportExample();
    ASSERT_TRUE(window_->Design());
    PlanView* plan = window_->planView();
    const auto& picture = plan->picture();
    ASSERT_EQ(picture.pipes.size(), 6u);
    for (const auto& pipe : picture.pipes) {
        // The ends of a pipe are indexes into the manholes of the picture. The middle is computed
        // in the picture's coordinates and then mapped to pixels of the widget, with the transform
        // asked for anew on each pass.
        const QPointF middle = plan->transform().map(
            (picture.manholes[static_cast<std::size_t>(pipe.from)].at + picture.manholes[static_cast<std::size_t>(pipe.to)].at) / 2);
        QTest::mouseClick(plan, Qt::LeftButton, {}, middle.toPoint());
        // A pipe carries its table row, which may differ from its position in the picture, so the
        // row is compared and not the loop's index.
        EXPECT_EQ(window_->table()->currentIndex().row(), pipe.row) << pipe.name.toStdString();
        EXPECT_EQ(plan->highlightedRow(), pipe.row);
        EXPECT_TRUE(window_->profileView()->title().contains(pipe.name)) << window_->profileView()->title().toStdString();
    }
    // The other direction: a selection made in the table has to reach the plan without a click on
    // it.
    window_->table()->setCurrentIndex(model()->index(2, 0));
    EXPECT_EQ(plan->highlightedRow(), 2);
}

TEST_F(WindowDrawingTest, TheReportHasThePlanPage) {
    ImportExample();
    // No Design() before this: the export has to get the results by itself.
    ASSERT_TRUE(window_->ExportReport(Path("rede.pdf")));
    const QString text = PdfText(Path("rede.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Planta da rede")));
    EXPECT_TRUE(text.contains(QStringLiteral("Legenda")));
    EXPECT_TRUE(text.contains(QStringLiteral("DN 150")));
    // Before the profiles.
    EXPECT_LT(text.indexOf(QStringLiteral("Planta da rede")), text.indexOf(QStringLiteral("Perfil longitudinal 1 de")));
}

}  // namespace
}  // namespace esgotos::network_window::testing
