#include "program/start.h"

#include "numeric/extended.h"
#include "program/system_separators.h"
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
    CreateForm(Form1);
    CreateForm(Form2);
    CreateForm(Form3);
    CreateForm(Form4);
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
