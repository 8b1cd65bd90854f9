#pragma once
// "Importar rede de SIG/CAD…": the choices of a drawing's reading before it
// is read: the layer (when the file has several line layers), the tolerance
// that joins line ends into one manhole, an optional point layer of manholes
// and an optional terrain model.
#include <QDialog>
#include <QStringList>

#include "network_gis/drawing_reader.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace esgotos::network_window {

// The layers of lines the reader accepts in a drawing (a DXF's CAD layers),
// in file order; empty when the file cannot be opened.
QStringList LineLayerNames(const QString& path);

class DrawingImportDialog : public QDialog {
    Q_OBJECT
public:
    DrawingImportDialog(const QString& path, QWidget* parent = nullptr);
    network_gis::DrawingOptions Options() const;

private:
    QComboBox* layer_;
    QDoubleSpinBox* tolerance_;
    QLineEdit* manholes_;
    QLineEdit* terrain_;
};

}  // namespace esgotos::network_window
