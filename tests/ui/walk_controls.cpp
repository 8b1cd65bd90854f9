/*
 * Pairs the controls of the four windows with their names, so that a walk can choose a control and
 * a log can name it. ButtonsOf, RadioButtonsOf and EditBoxesOf compare the given window with the
 * global form pointers and read the controls at each call, so a list must not be kept after its
 * window is destroyed. NameOf goes through the same three lists the other way, from control to
 * name. ControlsOf asks Qt for the children instead, and so also finds controls that no list
 * names.
 */
#include "walk_controls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "widgets/bit_btn.h"
#include "widgets/radio_button.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {

// Form4 is not considered, so the result is the window beneath it while it is shown. The three
// windows must exist, as their pointers are used unchecked.
Form* VisibleForm() {
    for (Form* form : std::initializer_list<Form*>{Form1, Form2, Form3}) {
        if (form->isVisible()) return form;
    }
    return nullptr;
}

// Windows are told apart by address, and any other widget gives an empty list. Button2 of Form1 is
// left out on purpose, which is why NameOf has to name it separately.
std::vector<Named<QAbstractButton>> ButtonsOf(const QWidget* window) {
    if (window == Form1) {
        return {{Form1->bApagar, "bApagar"},
                {Form1->bResultados, "bResultados"},
                {Form1->bMacedo, "bMacedo"},
                {Form1->Button1, "Button1"},
                {Form1->bDiametro, "bDiametro"}};
    }
    if (window == Form2) return {{Form2->BitBtn1, "BitBtn1"}, {Form2->BitBtn2, "BitBtn2"}};
    if (window == Form3) {
        return {{Form3->bVoltar, "bVoltar"}, {Form3->bCalcular, "bCalcular"}, {Form3->bApagar, "bApagar"}};
    }
    if (window == Form4) return {{Form4->BitBtn1, "BitBtn1"}};
    return {};
}

std::vector<Named<QRadioButton>> RadioButtonsOf(const QWidget* window) {
    if (window == Form2) {
        return {{Form2->RadioButton1, "RadioButton1"},   {Form2->RadioButton2, "RadioButton2"},
                {Form2->RadioButton3, "RadioButton3"},   {Form2->RadioButton4, "RadioButton4"},
                {Form2->RadioButton5, "RadioButton5"},   {Form2->RadioButton6, "RadioButton6"},
                {Form2->RadioButton7, "RadioButton7"},   {Form2->RadioButton8, "RadioButton8"},
                {Form2->RadioButton9, "RadioButton9"},   {Form2->RadioButton10, "RadioButton10"},
                {Form2->RadioButton11, "RadioButton11"}, {Form2->RadioButton12, "RadioButton12"}};
    }
    if (window == Form3) {
        return {{Form3->RbConcrOrdinario, "RbConcrOrdinario"},
                {Form3->RbConcreliso, "RbConcreliso"},
                {Form3->RbPVC, "RbPVC"},
                {Form3->RbTuboConcreto, "RbTuboConcreto"},
                {Form3->RbFerroFundido, "RbFerroFundido"},
                {Form3->Rb90, "Rb90"},
                {Form3->Rb80, "Rb80"},
                {Form3->Rb75, "Rb75"},
                {Form3->Rboutra, "Rboutra"}};
    }
    return {};
}

// Only single-line boxes belong here. Memo1 of Form4 is a text area of another class and is named
// in NameOf.
std::vector<Named<QLineEdit>> EditBoxesOf(const QWidget* window) {
    if (window == Form1) {
        return {{Form1->Edit1, "Edit1"},   {Form1->Edit2, "Edit2"},   {Form1->Edit3, "Edit3"},
                {Form1->Edit4, "Edit4"},   {Form1->Edit12, "Edit12"}, {Form1->Edit5, "Edit5"},
                {Form1->Edit6, "Edit6"},   {Form1->Edit7, "Edit7"},   {Form1->Edit8, "Edit8"},
                {Form1->Edit9, "Edit9"},   {Form1->Edit10, "Edit10"}, {Form1->Edit11, "Edit11"}};
    }
    if (window == Form3) {
        return {{Form3->Edit1, "Edit1"}, {Form3->Edit6, "Edit6"}, {Form3->Edit2, "Edit2"},
                {Form3->Edit3, "Edit3"}, {Form3->Edit4, "Edit4"}, {Form3->Edit5, "Edit5"}};
    }
    return {};
}

std::vector<QWidget*> ControlsOf(const QWidget* window) {
    std::vector<QWidget*> controls;
    // The search goes through all levels, so the inner parts of a compound control are found too.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // A child counts as visible only if its parents are, so a hidden window gives an empty
        // list. Children that are windows of their own are passed over, since they do not lie
        // within this one.
        if (control->isVisible() && control->isWindow() == false) controls.push_back(control);
    }
    return controls;
}

// Form1->Edit3, for example, is not a form itself, has Form1 as its window, is in neither button
// list and is found among the edit boxes: "Form1.Edit3".
std::string NameOf(const QWidget* widget) {
    if (widget == nullptr) return "nothing";
    // Built at each call, because the windows may have been destroyed and created again since the
    // last one.
    const std::pair<const QWidget*, const char*> forms[] = {
        {Form1, "Form1"}, {Form2, "Form2"}, {Form3, "Form3"}, {Form4, "Form4"}};
    for (const auto& [form, formName] : forms) {
        if (widget == form) return formName;
        // From here on the widget is known to lie in this form, so each path below returns. A form
        // that does not exist is passed over here, because window() is never null.
        if (widget->window() != form) continue;
        for (const auto& [control, name] : ButtonsOf(form)) {
            if (control == widget) return std::string(formName) + "." + name;
        }
        for (const auto& [control, name] : RadioButtonsOf(form)) {
            if (control == widget) return std::string(formName) + "." + name;
        }
        for (const auto& [control, name] : EditBoxesOf(form)) {
            if (control == widget) return std::string(formName) + "." + name;
        }
        if (form == Form1 && widget == Form1->Button2) return "Form1.Button2";
        if (form == Form4 && widget == Form4->Memo1) return "Form4.Memo1";
        // A control in none of the lists still shows its window and class, as in "Form1.(QLabel)".
        return std::string(formName) + ".(" + widget->metaObject()->className() + ")";
    }
    // Reached for widgets outside the four forms: a message box gives "QMessageBox".
    return widget->metaObject()->className();
}

// Goes by the address of the button and not by its caption, so a change to the choices in Form2
// has to be repeated here. RadioButton4 gives 225, while a radio button of Form3 gives -1. Form2
// must exist.
int DiameterOf(const QRadioButton* button) {
    const std::pair<const QRadioButton*, int> diameters[] = {
        {Form2->RadioButton1, 100},  {Form2->RadioButton2, 150},  {Form2->RadioButton3, 200},
        {Form2->RadioButton4, 225},  {Form2->RadioButton5, 250},  {Form2->RadioButton6, 300},
        {Form2->RadioButton7, 350},  {Form2->RadioButton8, 400},  {Form2->RadioButton9, 450},
        {Form2->RadioButton10, 500}, {Form2->RadioButton11, 600}, {Form2->RadioButton12, 1000}};
    for (const auto& [radioButton, diameter] : diameters) {
        if (radioButton == button) return diameter;
    }
    return -1;
}

}  // namespace esgotos::testing
