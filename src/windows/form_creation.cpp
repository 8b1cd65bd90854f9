#include "windows/form_creation.h"

#include <QFont>
#include <QGuiApplication>

#include "widgets/fonts.h"
#include "widgets/style_pixmaps.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos {
namespace {

template <class T>
void CreateForm(T*& reference) {
    if (reference == nullptr) reference = new T();
}

template <class T>
void DestroyForm(T*& reference) {
    delete reference;
    reference = nullptr;
}

// A line edit lays out its empty text in the application's font before it is
// given the window font, which would load that font's face for no window.
// The window font stands in as the application's while windows are built;
// message boxes and dialogs find the application's font as it was.
template <class Build>
void WithTheWindowFont(Build build) {
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(WindowFont());
    build();
    QGuiApplication::setFont(applicationFont);
}

}  // namespace

void CreateMainForm() {
    if (Form1 != nullptr) return;
    PreloadStylePixmaps();
    WithTheWindowFont([] { CreateForm(Form1); });
}

void CreateRemainingForms() {
    if (Form1 == nullptr || (Form2 != nullptr && Form3 != nullptr && Form4 != nullptr)) return;
    WithTheWindowFont([] {
        CreateForm(Form2);
        CreateForm(Form3);
        CreateForm(Form4);
    });
}

void CreateForms() {
    CreateMainForm();
    CreateRemainingForms();
}

void DestroyForms() {
    DestroyForm(Form4);
    DestroyForm(Form3);
    DestroyForm(Form2);
    DestroyForm(Form1);
}

}  // namespace esgotos
