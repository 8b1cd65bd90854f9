/*
 * Asks how a drawing is to be read before its network is imported: the line layer, the joining
 * tolerance and two optional files, manholes and terrain. The constructor lists the drawing's
 * layers once and fills the form; Options() then turns the fields as they stand into the reader's
 * options. The dialog does not check the two files.
 */
#include "network_window/shell/drawing_import_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "network_window/exports/file_module_loader.h"

namespace esgotos::network_window {

// The path goes out in the file system's encoding, while the names that come back are read as
// UTF-8.
QStringList LineLayerNames(const QString& path) {
    QStringList names;
    for (const std::string& name : file_module::ListLineLayers(QFile::encodeName(path).toStdString()).names) {
        names << QString::fromStdString(name);
    }
    return names;
}

namespace {

// A line for a file name with a button that browses for it, from the file
// named there or else from `folder` (the drawing's).
QWidget* FileField(QLineEdit* field, const QString& title, const QString& filter, const QString& folder,
                   QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // A placeholder is not part of the field's text, so an untouched field still yields an empty
    // path.
    field->setPlaceholderText(QStringLiteral("(nenhum)"));
    field->setClearButtonEnabled(true);
    auto* browse = new QToolButton(box);
    browse->setText(QStringLiteral("…"));
    // Everything is captured by value, since the click comes long after the reference parameters
    // are gone. With `box` as context, the connection ends when the box is destroyed.
    QObject::connect(browse, &QToolButton::clicked, box, [field, title, filter, folder, box] {
        const QString typed = field->text().trimmed();
        const QString path = QFileDialog::getOpenFileName(box, title, typed.isEmpty() ? folder : typed, filter);
        // An empty path means the file dialog was cancelled; what was in the field stays.
        if (!path.isEmpty()) field->setText(path);
    });
    // Adding the field to the layout also makes it a child of the box, though the caller created
    // it under the dialog.
    layout->addWidget(field, 1);
    layout->addWidget(browse);
    return box;
}

}  // namespace

DrawingImportDialog::DrawingImportDialog(const QString& path, QWidget* parent)
    : QDialog(parent), layer_(new QComboBox(this)), tolerance_(new QDoubleSpinBox(this)),
      manholes_(new QLineEdit(this)), terrain_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Importar rede de SIG/CAD"));
    const QStringList layers = LineLayerNames(path);
    layer_->addItems(layers);
    // With a single layer there is nothing to choose: its name is shown but cannot be changed.
    layer_->setEnabled(layers.size() > 1);
    // Set before the range, because the spin box rounds its limits to its decimals: at the default
    // of two, the minimum of 0.001 would become 0.
    tolerance_->setDecimals(3);
    tolerance_->setRange(0.001, 10.0);
    tolerance_->setSingleStep(0.01);
    // The same default, 0.05 m, that the command line's help states for --tolerancia; change them
    // together.
    tolerance_->setValue(0.05);
    tolerance_->setSuffix(QStringLiteral(" m"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Camada de trechos:"), layer_);
    form->addRow(QStringLiteral("&Tolerância de ligação:"), tolerance_);
    form->addRow(QStringLiteral("Camada de &PVs (cotas):"),
                 FileField(manholes_, QStringLiteral("Camada de poços de visita"),
                           QStringLiteral("Camadas de SIG (*.gpkg *.shp *.geojson *.json *.kml *.dxf);;Todos os arquivos (*)"),
                           QFileInfo(path).absolutePath(), this));
    form->addRow(QStringLiteral("&Modelo do terreno:"),
                 FileField(terrain_, QStringLiteral("Modelo digital do terreno"),
                           QStringLiteral("Rasters (*.tif *.tiff *.asc *.img *.vrt);;Todos os arquivos (*)"),
                           QFileInfo(path).absolutePath(), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The standard buttons take their texts from Qt's own translations, so the Portuguese is set
    // here.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Importar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

network_gis::DrawingOptions DrawingImportDialog::Options() const {
    network_gis::DrawingOptions options;
    // Mirrors the enabling rule in the constructor: with one layer or none, the option keeps its
    // default and no name is passed.
    if (layer_->count() > 1) options.layer = layer_->currentText().toStdString();
    options.tolerance = tolerance_->value();
    // Trimmed first, so a field holding only spaces counts as empty and " pvs.gpkg " becomes
    // "pvs.gpkg".
    options.manholesPath = QFile::encodeName(manholes_->text().trimmed()).toStdString();
    options.terrainPath = QFile::encodeName(terrain_->text().trimmed()).toStdString();
    return options;
}

}  // namespace esgotos::network_window
