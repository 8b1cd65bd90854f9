#include "program/start.h"

#include <QFont>
#include <QGuiApplication>

#include "numeric/extended.h"
#include "program/system_separators.h"
#include "widgets/fonts.h"
#include "widgets/style_pixmaps.h"
#include "widgets/window_operations.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos {
namespace {

template <class T>
void CreateForm(T*& reference) {
    reference = new T();
}

template <class T>
void DestroyForm(T*& reference) {
    delete reference;
    reference = nullptr;
}

}  // namespace

void SetUpNumbers() {
    SetUpFloatingPoint();
    ReadSeparatorsFromSystem();
}

void CreateForms() {
    PreloadStylePixmaps();
    // A line edit lays out its empty text in the application's font before
    // it is given the window font, which would load that font's face at
    // start for no window. The window font stands in as the application's
    // while the windows are built; message boxes and dialogs find the
    // application's font as it was.
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(WindowFont());
    CreateForm(Form1);
    CreateForm(Form2);
    CreateForm(Form3);
    CreateForm(Form4);
    QGuiApplication::setFont(applicationFont);
}

void StartWindows() {
    CreateForms();
    ShowWindow(Form1);
}

void DestroyForms() {
    DestroyForm(Form4);
    DestroyForm(Form3);
    DestroyForm(Form2);
    DestroyForm(Form1);
}

}  // namespace esgotos
