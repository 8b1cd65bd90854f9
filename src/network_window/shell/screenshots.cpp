// esgotos-rede-screenshots <directory>: the network window with a designed
// network and the profile of a segment, the profile alone, and the report
// as a PDF (the README shows its pages as pictures), rendered offscreen; and
// a network drawn as lines in a GeoPackage over a terrain model, imported,
// designed, seen in plan and written as DXF and as a report; and a town's
// network of 349 segments, its plan and its report's plan sheets; and the
// worked example's profile by the rules and by the least cost.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPainter>
#include <QFile>
#include <QLocale>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "network/network.h"
#include "network/profile_path.h"
#include "network_gis/gdal_handles.h"
#include "network_table/budget.h"
#include "network_table/csv.h"
#include "network_table/least_cost_run.h"
#include "network_table/network_design.h"
#include "network_table/parameter_texts.h"
#include "network_table/prices.h"
#include "network_table/quantity_texts.h"
#include "network_table/result_table.h"
#include "network_table/segments_reading.h"
#include "network_window/drawing/profile_drawing.h"
#include "network_window/shell/network_window.h"
#include "network_window/shell/price_dialog.h"
#include "network_window/views/plan_view.h"

namespace {

// The worked example of the network design with one more branch, as the
// extension of an existing street sewer (T1 and T2, already built), and T4
// held at 100 mm to show a flagged segment.
const char* const kExample =
    "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;vazao_concentrada_inicial;vazao_concentrada_final;diametro;"
    "recobrimento_minimo;existente;cota_fundo_montante;cota_fundo_jusante\n"
    "T1;PV1;PV2;80,00;104,200;103,100;;;150;;sim;103,100;102,000\n"
    "T2;PV2;PV3;75,00;103,100;102,200;;;150;;sim;101,980;101,120\n"
    "T3;PV4;PV3;60,00;102,900;102,200;1,50;2,00\n"
    "T4;PV3;PV5;90,00;102,200;101,800;;;100\n"
    "T5;PV5;PV6;70,00;101,800;102,100;;\n"
    "T6;PV6;PV7;100,00;102,100;100,900;;\n"
    "T7;PV8;PV5;55,00;104,900;101,800;;\n";

// The worked example of the network design, as it is: its budget at the
// default prices.
const char* const kWorkedExample =
    "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;vazao_concentrada_inicial;vazao_concentrada_final\n"
    "T1;PV1;PV2;80,00;104,200;103,100;;\n"
    "T2;PV2;PV3;75,00;103,100;102,200;;\n"
    "T3;PV4;PV3;60,00;102,900;102,200;1,50;2,00\n"
    "T4;PV3;PV5;90,00;102,200;101,800;;\n"
    "T5;PV5;PV6;70,00;101,800;102,100;;\n"
    "T6;PV6;PV7;100,00;102,100;100,900;;\n";

bool Report(bool ok, const QString& path);

// The worked example's profile from PV1 to the outfall twice, as the rules
// lay it and as the least-cost design does, one above the other with both
// budgets in their titles.
bool LeastCostProfiles(const QDir& directory) {
    using namespace esgotos::network;
    using namespace esgotos::network_table;
    const CsvReading csv = ReadCsv(kWorkedExample);
    const ParametersReading parameters = ReadParameters({{"populacao_inicial", "2000"}, {"populacao_final", "3000"}});
    const SegmentsReading segments = ReadSegments(csv.table, true);
    const DesignOutcome rules = DesignNetwork(parameters.parameters, segments.segments);
    const esgotos::network_table::LeastCostOutcome least = DesignLeastCost(parameters.parameters, segments.segments, DefaultPrices(','));
    const QString path = directory.filePath(QStringLiteral("network-least-cost.png"));
    if (!rules.design || !least.design) return Report(false, path);
    const std::vector<std::size_t> collector = PathThrough(*rules.design, 0);
    // The totals as the budget writes them.
    const auto total = [&](const NetworkDesign& design) {
        const BudgetOutcome budget = PriceQuantities(
            ComputeQuantityLines(parameters.parameters, segments.segments, design, ','), DefaultPrices(','));
        return QString::fromStdString(FormatFixed(budget.budget ? budget.budget->total : 0, 2, ','));
    };
    QImage picture(1100, 860, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const auto draw = [&](const NetworkDesign& design, const QString& title, double top) {
        Profile profile = BuildProfile(segments.segments, design, collector);
        profile.maximumDepth = parameters.parameters.profundidadeMaxima;
        esgotos::network_window::DrawProfile(painter, QRectF(0, top, picture.width(), picture.height() / 2.0),
                                             profile, title, ',');
    };
    draw(*rules.design, QStringLiteral("Regras: orçamento R$ %1").arg(total(*rules.design)), 0);
    draw(*least.design, QStringLiteral("Menor custo: orçamento R$ %1").arg(total(*least.design)),
         picture.height() / 2.0);
    painter.end();
    return Report(picture.save(path), path);
}

// The worked example designed: its "Orçamento" pane beside Rede → Preços
// unitários…, in one picture.
bool BudgetPicture(const QDir& directory) {
    const QString csv = directory.filePath(QStringLiteral("rede-orcamento.csv"));
    {
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(kWorkedExample) < 0) return Report(false, csv);
    }
    esgotos::network_window::NetworkWindow window;
    window.csvParameters = {{"populacao_inicial", "2000"}, {"populacao_final", "3000"}};
    bool ok = window.OpenFile(csv) && window.Design();
    QFile::remove(csv);
    window.resize(1700, 860);
    window.show();
    QApplication::processEvents();
    auto* pane = window.findChild<QGroupBox*>(QStringLiteral("budgetPane"));
    esgotos::network_window::PriceDialog* dialog = window.ShowPriceDialog();
    dialog->resize(520, 470);
    QApplication::processEvents();
    auto* top = window.findChild<QSplitter*>(QStringLiteral("topPanes"));
    auto* side = window.findChild<QSplitter*>(QStringLiteral("sidePanes"));
    auto* panes = window.findChild<QSplitter*>(QStringLiteral("panes"));
    if (!pane || !top || !side || !panes) return Report(false, QStringLiteral("budgetPane"));
    // The budget whole: its pane tall and wide enough for every row.
    panes->setSizes({720, 80});
    top->setSizes({400, 640, 660});
    side->setSizes({100, 620});
    QApplication::processEvents();
    const QPixmap left = pane->grab();
    const QPixmap right = dialog->grab();
    QPixmap picture(left.width() + 12 + right.width(), std::max(left.height(), right.height()));
    picture.fill(QColor(236, 236, 236));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 12, 0, right);
    painter.end();
    const QString path = directory.filePath(QStringLiteral("network-budget.png"));
    return Report(ok && picture.save(path), path);
}

// A district's streets drawn in the direction of flow, in metres from a
// corner at (330000, 7390000) in UTM 23S, and a ground that falls to the
// east and to the south.
constexpr double kEast = 330000, kNorth = 7390000;
double Ground(double x, double y) { return 100.0 - 0.008 * x + 0.004 * y; }
const std::vector<std::vector<std::pair<double, double>>> kStreets = {
    {{0, 300}, {120, 300}, {240, 300}, {360, 300}},
    {{360, 300}, {360, 150}, {360, 0}, {480, 0}, {600, 0}},
    {{0, 150}, {120, 150}, {240, 150}, {360, 150}},
    {{0, 0}, {120, 0}, {240, 0}, {360, 0}},
    {{480, 300}, {480, 150}, {480, 0}},
    {{240, 450}, {240, 300}},
};

// SIRGAS 2000 / UTM zone 23S, x the easting and y the northing.
OGRSpatialReference Utm23S() {
    OGRSpatialReference utm;
    utm.importFromEPSG(31983);
    utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return utm;
}

// Why GDAL failed at `path`, on the standard error; false.
bool GdalFailed(const QString& path, const esgotos::network_gis::GdalErrors& errors) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), errors.Reason().c_str());
    return false;
}

// A new GeoPackage at `path` holding one empty layer "rede" of lines of
// `kind` in UTM 23S, for the streets; nullptr, with GDAL's reason on the
// standard error, when GDAL cannot make either.
GDALDatasetUniquePtr CreateStreetsLayer(const QString& path, OGRwkbGeometryType kind) {
    esgotos::network_gis::RegisterGdalDrivers();
    const esgotos::network_gis::GdalErrors errors;
    GDALDriver* gpkg = GetGDALDriverManager()->GetDriverByName("GPKG");
    GDALDatasetUniquePtr dataset(gpkg ? gpkg->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr)
                                      : nullptr);
    OGRSpatialReference utm = Utm23S();
    if (!dataset || !dataset->CreateLayer("rede", &utm, kind, nullptr)) {
        GdalFailed(path, errors);
        return nullptr;
    }
    return dataset;
}

// One feature of `layer` along the line.
bool AddLine(OGRLayer& layer, const OGRLineString& line) {
    OGRFeature feature(layer.GetLayerDefn());
    feature.SetGeometry(&line);
    return layer.CreateFeature(&feature) == OGRERR_NONE;
}

bool WriteDrawing(const QString& lines, const QString& terrain) {
    {
        GDALDatasetUniquePtr vector = CreateStreetsLayer(lines, wkbLineString);
        if (!vector) return false;
        const esgotos::network_gis::GdalErrors errors;
        for (const auto& street : kStreets) {
            OGRLineString line;
            for (const auto& [x, y] : street) line.addPoint(kEast + x, kNorth + y);
            if (!AddLine(*vector->GetLayer(0), line)) return GdalFailed(lines, errors);
        }
    }

    // The terrain model: 10 m cells holding the plane at their centres.
    const esgotos::network_gis::GdalErrors errors;
    const double x0 = kEast - 50, yTop = kNorth + 500, cell = 10;
    const int width = 70, height = 60;
    GDALDriver* tiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    const GDALDatasetUniquePtr raster(
        tiff ? tiff->Create(terrain.toUtf8().constData(), width, height, 1, GDT_Float64, nullptr) : nullptr);
    if (!raster) return GdalFailed(terrain, errors);
    double transform[6] = {x0, cell, 0, yTop, 0, -cell};
    raster->SetGeoTransform(transform);
    const OGRSpatialReference utm = Utm23S();
    raster->SetSpatialRef(&utm);
    std::vector<double> cells(static_cast<std::size_t>(width) * height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            cells[static_cast<std::size_t>(r) * width + c] =
                Ground(x0 + (c + 0.5) * cell - kEast, yTop - (r + 0.5) * cell - kNorth);
        }
    }
    if (raster->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, width, height, cells.data(), width, height, GDT_Float64,
                                           0, 0) != CE_None) {
        return GdalFailed(terrain, errors);
    }
    return true;
}

// The drawn network imported with its terrain model and designed: the plan
// view, the DXF (pictured by scripts/screenshots.sh when LibreCAD is there)
// and the report with its plan page.
bool DrawnNetwork(const QDir& directory) {
    const QString lines = directory.filePath(QStringLiteral("rede-desenhada.gpkg"));
    const QString terrain = directory.filePath(QStringLiteral("mdt.tif"));
    // Without its drawing the window would only show why it cannot export.
    if (!Report(WriteDrawing(lines, terrain), lines)) return false;
    bool ok = true;
    esgotos::network_window::NetworkWindow window;
    window.document()->EditParameter("populacao_inicial", QStringLiteral("9000"));
    window.document()->EditParameter("populacao_final", QStringLiteral("14000"));
    esgotos::network_gis::DrawingOptions options;
    options.terrainPath = terrain.toStdString();
    ok = ok && window.ImportDrawing(lines, options) && window.Design();
    QFile::remove(lines);
    QFile::remove(terrain);
    window.resize(1360, 860);
    window.show();
    window.table()->setCurrentIndex(window.model()->index(5, 0));
    QApplication::processEvents();

    esgotos::network_window::PlanView plan;
    plan.resize(900, 600);
    plan.SetPicture(window.planView()->picture());
    plan.SetHighlightedRow(window.planView()->highlightedRow());
    plan.show();
    QApplication::processEvents();
    plan.FitToWindow();
    const QString picture = directory.filePath(QStringLiteral("network-plan.png"));
    ok = Report(plan.grab().save(picture), picture) && ok;
    const QString dxf = directory.filePath(QStringLiteral("network-drawing.dxf"));
    ok = Report(window.ExportDxf(dxf), dxf) && ok;
    const QString report = directory.filePath(QStringLiteral("network-drawn-report.pdf"));
    ok = Report(window.ExportReport(report), report) && ok;
    return ok;
}

// A town's network: 14 streets of 24 blocks of about 90 m flowing east
// into a trunk down the east side (349 segments), the ground in the
// vertices' Z. Its plan at full extent, and its report's key plan and
// sheets.
bool WriteTown(const QString& lines) {
    const GDALDatasetUniquePtr vector = CreateStreetsLayer(lines, wkbLineString25D);
    if (!vector) return false;
    const esgotos::network_gis::GdalErrors errors;
    constexpr int kColumns = 25, kRows = 14;
    // The corners of the blocks, up to 12 m off a square grid (the same on
    // every run).
    unsigned seed = 12345;
    const auto offset = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 16) % 25) - 12;
    };
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const double dx = offset(), dy = offset();
        at.emplace_back(kEast + 90.0 * (i % kColumns) + dx, kNorth + 90.0 * (i / kColumns) + dy);
    }
    const auto add = [&](const std::vector<int>& vertices) {
        OGRLineString line;
        for (const int v : vertices) {
            const auto [x, y] = at[static_cast<std::size_t>(v)];
            line.addPoint(x, y, 130 - 0.006 * (x - kEast) + 0.004 * (y - kNorth));
        }
        return AddLine(*vector->GetLayer(0), line);
    };
    bool ok = true;
    for (int row = 0; row < kRows; ++row) {
        std::vector<int> street;
        for (int column = 0; column < kColumns; ++column) street.push_back(row * kColumns + column);
        ok = add(street) && ok;
    }
    for (int row = kRows - 1; row > 0; --row) ok = add({row * kColumns + kColumns - 1, (row - 1) * kColumns + kColumns - 1}) && ok;
    return ok || GdalFailed(lines, errors);
}

bool Town(const QDir& directory) {
    const QString lines = directory.filePath(QStringLiteral("cidade.gpkg"));
    if (!Report(WriteTown(lines), lines)) return false;
    bool ok = true;
    esgotos::network_window::NetworkWindow window;
    window.document()->EditParameter("populacao_inicial", QStringLiteral("20000"));
    window.document()->EditParameter("populacao_final", QStringLiteral("30000"));
    ok = ok && window.ImportDrawing(lines, {}) && window.Design();
    QFile::remove(lines);
    esgotos::network_window::PlanView plan;
    plan.resize(900, 600);
    plan.SetPicture(window.planView()->picture());
    plan.show();
    QApplication::processEvents();
    plan.FitToWindow();
    const QString picture = directory.filePath(QStringLiteral("network-plan-town.png"));
    ok = Report(plan.grab().save(picture), picture) && ok;
    const QString report = directory.filePath(QStringLiteral("network-town-report.pdf"));
    ok = Report(window.ExportReport(report), report) && ok;
    return ok;
}

bool Report(bool ok, const QString& path) {
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("uso: esgotos-rede-screenshots PASTA\n", stderr);
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    const QString csv = directory.filePath(QStringLiteral("rede-exemplo.csv"));
    {
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(kExample) < 0) return Report(false, csv) ? 0 : 1;
    }

    esgotos::network_window::NetworkWindow window;
    window.csvParameters = {{"populacao_inicial", "2000"}, {"populacao_final", "3000"}};
    bool ok = window.OpenFile(csv);
    QFile::remove(csv);
    ok = ok && window.SaveTo(directory.filePath(QStringLiteral("exemplo.esgrede")));
    ok = ok && window.Design();
    window.resize(1360, 860);
    window.show();
    // T2's profile: the existing pipes and the new ones that extend them.
    window.table()->setCurrentIndex(window.model()->index(1, 0));
    // Scroll the results into view, beside the names of the segments and
    // the columns of the existing ones.
    QApplication::processEvents();
    window.table()->horizontalScrollBar()->setValue(
        window.table()->columnViewportPosition(window.model()->TableColumnOfInput("existente")));
    QApplication::processEvents();
    ok = Report(window.grab().save(directory.filePath(QStringLiteral("network-window.png"))),
                directory.filePath(QStringLiteral("network-window.png"))) && ok;
    const QString profile = directory.filePath(QStringLiteral("network-profile.png"));
    ok = Report(window.profileView()->ExportPng(profile).isEmpty(), profile) && ok;
    const QString report = directory.filePath(QStringLiteral("network-report.pdf"));
    ok = Report(window.ExportReport(report), report) && ok;
    QFile::remove(directory.filePath(QStringLiteral("exemplo.esgrede")));
    ok = DrawnNetwork(directory) && ok;
    ok = BudgetPicture(directory) && ok;
    ok = Town(directory) && ok;
    ok = LeastCostProfiles(directory) && ok;
    return ok ? 0 : 1;
}
