// esgotos-screenshots <directory>: renders the four windows (as they start
// and with results), the error box, the message dialog and the pictures of
// the bitmap buttons to PNG files, offscreen, to look at their layout.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

#include "numeric/separators.h"
#include "program/application.h"
#include "program/start.h"
#include "widgets/bit_btn.h"
#include "widgets/dialogs.h"
#include "widgets/glyphs.h"
#include "widgets/pixel_glyphs.h"
#include "widgets/radio_button.h"
#include "widgets/window_operations.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace {

bool SavePixmap(const QPixmap& pixmap, const QDir& directory, const QString& name) {
    const QString path = directory.filePath(name + QStringLiteral(".png"));
    const bool saved = pixmap.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

bool Save(QWidget* window, const QDir& directory, const QString& name) {
    return SavePixmap(window->grab(), directory, name);
}

// Grabs the message box that the next modal display opens, then closes it.
void SaveNextMessageBox(const QDir& directory, const QString& name, bool* saved) {
    QTimer::singleShot(0, [=] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *saved = Save(box, directory, name);
            box->accept();
        }
    });
}

// Run 3 of the segment design and a velocity, with a hint showing.
void FillMainWindow() {
    using esgotos::Form1;
    Form1->Edit3->setText(QStringLiteral("1000"));
    Form1->Edit4->setText(QStringLiteral("100"));
    Form1->Edit1->setText(QStringLiteral("100"));
    Form1->Edit2->setText(QStringLiteral("99"));
    Form1->Edit12->setText(QStringLiteral("1000"));
    Form1->Edit9->setText(QStringLiteral("0,05"));
    Form1->Edit10->setText(QStringLiteral("0,02"));
    QTimer::singleShot(0, [] { esgotos::Form4->BitBtn1->click(); });
    Form1->bResultados->click();
    Form1->bMacedo->click();
    Form1->Label21MouseMove();
}

// Run 1 of the flow-depth calculation, with the values fetched from Form1
// and then typed over, and a hint showing.
void FillFlowDepthWindow() {
    using esgotos::Form3;
    Form3->RbPVC->click();
    Form3->Rb75->click();
    Form3->Edit3->setText(QStringLiteral("20"));
    Form3->Edit4->setText(QStringLiteral("150"));
    Form3->Edit2->setText(QStringLiteral("0,005"));
    Form3->bCalcular->click();
    Form3->GroupBox4MouseMove();
}

// The pictures of the bitmap buttons, four times their size: enabled above,
// disabled below.
QPixmap GlyphSheet() {
    const QIcon glyphs[] = {esgotos::LeftArrowGlyph(), esgotos::RightArrowGlyph(),
                            esgotos::CalculatorGlyph(), esgotos::BrushGlyph(), esgotos::OkGlyph()};
    constexpr int kScale = 4;
    constexpr int kCell = 20;
    QPixmap sheet(kCell * kScale * static_cast<int>(std::size(glyphs)), 2 * kCell * kScale);
    sheet.fill(QApplication::palette().color(QPalette::Button));
    QPainter painter(&sheet);
    painter.scale(kScale, kScale);
    int x = 2;
    for (const QIcon& glyph : glyphs) {
        painter.drawPixmap(x, 2, glyph.pixmap(esgotos::kPixelGlyphSize, QIcon::Normal));
        painter.drawPixmap(x, kCell + 2, glyph.pixmap(esgotos::kPixelGlyphSize, QIcon::Disabled));
        x += kCell;
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    esgotos::SetUpNumbers();
    esgotos::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("esgotos"));
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(QStringLiteral("."))) return 1;

    esgotos::CreateForms();
    bool ok = true;
    const std::pair<esgotos::Form*, const char*> forms[] = {
        {esgotos::Form1, "Form1"}, {esgotos::Form2, "Form2"},
        {esgotos::Form3, "Form3"}, {esgotos::Form4, "Form4"}};
    for (const auto& [form, name] : forms) {
        esgotos::ShowWindow(form);
        QCoreApplication::processEvents();  // pending layouts
        ok = Save(form, directory, QString::fromLatin1(name)) && ok;
        esgotos::HideWindow(form);
    }

    esgotos::SetCurrentSeparators(esgotos::kBrazilianSeparators);
    esgotos::ShowWindow(esgotos::Form1);
    FillMainWindow();
    QCoreApplication::processEvents();
    ok = Save(esgotos::Form1, directory, QStringLiteral("Form1-results")) && ok;

    // The diameter of run 1 is above 100 mm: the calculation shows its message.
    bool messageSaved = false;
    SaveNextMessageBox(directory, QStringLiteral("MessageDialog"), &messageSaved);
    esgotos::ShowWindow(esgotos::Form3);
    FillFlowDepthWindow();
    QCoreApplication::processEvents();
    ok = Save(esgotos::Form3, directory, QStringLiteral("Form3-results")) && ok;
    esgotos::HideWindow(esgotos::Form3);

    esgotos::ShowWindow(esgotos::Form2);
    esgotos::Form2->RadioButton6->click();
    QCoreApplication::processEvents();
    ok = Save(esgotos::Form2, directory, QStringLiteral("Form2-chosen")) && ok;
    // The title four times its size, to see the shadow.
    const QRect title = esgotos::Form2->Label1->geometry().united(esgotos::Form2->Label2->geometry());
    const QPixmap titlePixels = esgotos::Form2->grab(title.adjusted(-2, -2, 2, 2));
    ok = SavePixmap(titlePixels.scaled(titlePixels.size() * 4), directory,
                    QStringLiteral("Form2-title")) && ok;
    esgotos::HideWindow(esgotos::Form2);
    ok = SavePixmap(GlyphSheet(), directory, QStringLiteral("Glyphs")) && ok;

    bool errorBoxSaved = false;
    SaveNextMessageBox(directory, QStringLiteral("ErrorBox"), &errorBoxSaved);
    esgotos::ShowErrorBox(QStringLiteral("'abc' is not a valid floating point value."), nullptr);

    esgotos::DestroyForms();
    return ok && errorBoxSaved && messageSaved ? 0 : 1;
}
