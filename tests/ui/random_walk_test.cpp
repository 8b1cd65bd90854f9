// A seeded random walk through the windows: clicks on every button and radio
// button, texts typed key by key and pasted into every edit box, keys,
// accelerators, mouse moves and close boxes, with the notice and the
// message dialog handled as they appear. After each event the rules that
// always hold for the set of windows are checked. An event that ends the
// program ends that run of the walk; the walk goes on with fresh windows.
//
// Each seed is one test. ESGOTOS_WALK_SEEDS=7,8,9 walks other seeds,
// ESGOTOS_WALK_EVENTS=5000 walks longer, ESGOTOS_WALK_TRACE=1 prints each
// event as it happens (for a walk that crashes or hangs).
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "aux_windows/_Aviso.h"
#include "aux_windows/_Diametros.h"
#include "flow_depth/_Tirante.h"
#include "numeric/exceptions.h"
#include "numeric/separators.h"
#include "segment/_Esgotos.h"
#include "shell/application.h"
#include "shell/bit_btn.h"
#include "shell/program_end.h"
#include "shell/radio_button.h"
#include "shell/start.h"
#include "shell/status_bar.h"
#include "walk_controls.h"
#include "walk_error_texts.h"
#include "walk_keys.h"
#include "walk_modal_watch.h"
#include "walk_random.h"
#include "walk_texts.h"
#include "window_test.h"

namespace esgotos::testing {
namespace {

using namespace Qt::StringLiterals;

// The sanitizer build runs every instruction several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultEventsPerSeed = 150;
#else
constexpr int kDefaultEventsPerSeed = 600;
#endif

constexpr std::uint32_t kSeeds[] = {1101, 2202, 3303, 4404, 5505, 6606, 7707, 8808};

int EventsPerSeed() {
    const char* events = std::getenv("ESGOTOS_WALK_EVENTS");
    return events != nullptr ? std::atoi(events) : kDefaultEventsPerSeed;
}

std::vector<std::uint32_t> Seeds() {
    const char* seeds = std::getenv("ESGOTOS_WALK_SEEDS");
    if (seeds == nullptr) return {std::begin(kSeeds), std::end(kSeeds)};
    std::vector<std::uint32_t> chosen;
    for (const QString& seed : QString::fromLatin1(seeds).split(u',', Qt::SkipEmptyParts)) {
        chosen.push_back(seed.toUInt());
    }
    return chosen;
}

const QString kStartMessage = u"Vou começar o cálculo com diâmetro = 100 mm"_s;

// What an event leads to, as far as it is certain beforehand.
struct Expectation {
    std::string visibleAfter;       // empty: any of the three windows
    bool endsProgram = false;       // one of the program's ways to end
    bool showsNothing = false;      // no error box, no notice, no message
    int notices = -1;               // notice displays it causes; -1: any
    std::function<void()> check;    // what else must hold afterwards
    const char* calculation = nullptr;  // the calculation it runs, if any
};

Expectation Stays(const QWidget* window) { return {NameOf(window), false, true, 0, {}}; }

// Everything a window shows that an event could change.
std::vector<QString> WhatTheWindowsShow() {
    std::vector<QString> shown;
    for (QWidget* form : std::initializer_list<QWidget*>{Form1, Form2, Form3}) {
        for (const QLineEdit* edit : form->findChildren<QLineEdit*>()) {
            shown.push_back(edit->text() + (edit->isEnabled() ? u""_s : u" (disabled)"_s));
        }
        for (const QLabel* label : form->findChildren<QLabel*>()) shown.push_back(label->text());
        for (const QRadioButton* radio : form->findChildren<QRadioButton*>()) {
            shown.push_back(radio->isChecked() ? u"(x)"_s : u"( )"_s);
        }
        for (const StatusBar* bar : form->findChildren<StatusBar*>()) shown.push_back(bar->SimpleText());
    }
    return shown;
}

Form* TheVisibleForm() {
    for (Form* form : std::initializer_list<Form*>{Form1, Form2, Form3}) {
        if (form->isVisible()) return form;
    }
    return nullptr;
}

void ClickOn(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
    ProcessEvents();
}

class RandomWalk : public WindowTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    RandomWalk() : random_(GetParam()), trace_(std::getenv("ESGOTOS_WALK_TRACE") != nullptr) {}

    void SetUp() override {
        WindowTest::SetUp();
        // Each error box is checked as it appears, against the texts the
        // failed handler read.
        Application::Instance()->SetErrorPresenter([this](const Exception& error) {
            errorBoxes_.push_back(ErrorBoxText(error));
            Log("    error box: " + Printable(QString::fromStdString(errorBoxes_.back())));
            ++errorTexts_[ErrorKind(errorBoxes_.back())];
            CheckErrorBoxText(errorBoxes_.back());
        });
        modalWatch_ = std::make_unique<ModalWatch>([this](QWidget* modal) { HandleModal(modal); });
        ObserveFreshWindows();
    }

    void TearDown() override {
        modalWatch_.reset();
        WindowTest::TearDown();
    }

    // One event on the visible window, checked.
    void WalkOneEvent();
    void StartFreshWindows();
    void ReportStop(int event) const;
    std::string Summary() const;

    int runs_ = 1;

private:
    struct Counts {
        int ends, encerrarClicks, notices, messages;
        std::size_t errors;
    };
    Counts CountsNow() const {
        return {programEnds_, encerrarClicks_, notices_, messages_, errorBoxes_.size()};
    }

    void ObserveFreshWindows();
    void Log(const std::string& line);
    void CheckAfterEvent(const Expectation& expected, const Counts& before);
    void CheckWindowRules();
    void CheckEnabledOnceStaysEnabled();
    void CheckDiameter();

    Expectation ClickAButton(Form* window);
    Expectation ClickARadioButton(Form* window);
    Expectation TypeAText(Form* window);
    Expectation TypeIntoEveryBox(Form* window);
    Expectation PasteAText(Form* window);
    Expectation PressAKey(Form* window);
    Expectation PressAnAccelerator(Form* window);
    Expectation MoveTheMouse(Form* window);
    Expectation EndTheProgram(Form* window);
    Expectation AfterClicking(const QAbstractButton* button);

    void HandleModal(QWidget* modal);
    void HandleNotice();
    void EventInsideTheNotice();
    void CloseTheNotice();
    bool NoticeEnded() const { return Form4->ModalResult() != kModalNone; }
    void HandleMessage(QMessageBox* box);
    void ClickOnABlockedWindow(QWidget* blocked, const std::vector<Named<QAbstractButton>>& buttons);

    WalkRandom random_;
    bool trace_;
    std::unique_ptr<ModalWatch> modalWatch_;
    std::vector<std::string> log_;  // the events of this run
    int eventInRun_ = 0;
    bool edit11WasEnabled_ = false;
    bool edit5WasEnabled_ = false;
    int encerrarClicks_ = 0;
    int notices_ = 0;
    int messages_ = 0;
    std::map<std::string, int> errorTexts_;
    std::map<std::string, std::pair<int, int>> calculations_;  // runs, runs without an error
};

void RandomWalk::Log(const std::string& line) {
    log_.push_back(line);
    if (trace_) std::cerr << line << std::endl;
}

void RandomWalk::ObserveFreshWindows() {
    log_.clear();
    eventInRun_ = 0;
    edit11WasEnabled_ = false;
    edit5WasEnabled_ = false;
    // Every way to click "Encerrar": mouse, Space, Enter after a tab.
    QObject::connect(Form1->Button2, &QAbstractButton::clicked, Form1->Button2, [this] {
        ++encerrarClicks_;
        Log("    Encerrar clicked");
    });
    Log("fresh windows (seed " + std::to_string(GetParam()) + ", run " + std::to_string(runs_) + ")");
}

void RandomWalk::StartFreshWindows() {
    ProcessEvents();
    DestroyForms();
    ClearProgramEndRequest();
    DiametroEscolhido = 0;
    // A system set to the decimal point now and then (the first run has the comma).
    const bool point = random_.OneIn(3);
    SetCurrentSeparators(point ? Separators{U'.', U','} : kBrazilianSeparators);
    StartWindows();
    ProcessEvents();
    ++runs_;
    ObserveFreshWindows();
    if (point) Log("separators: decimal point, thousands comma");
}

void RandomWalk::WalkOneEvent() {
    Form* window = TheVisibleForm();
    ASSERT_NE(window, nullptr) << "no window to walk on: " << VisibleForms();
    ++eventInRun_;
    const Counts before = CountsNow();

    const bool edits = !EditBoxesOf(window).empty();
    const bool radios = !RadioButtonsOf(window).empty();
    Expectation expected;
    switch (random_.Weighted({20, radios ? 15 : 0, edits ? 25 : 4, edits ? 15 : 0, 14,
                              window == Form3 ? 10 : 3, 4, 2, edits ? 6 : 0})) {
        case 0: expected = ClickAButton(window); break;
        case 1: expected = ClickARadioButton(window); break;
        case 2: expected = TypeAText(window); break;
        case 3: expected = PasteAText(window); break;
        case 4: expected = PressAKey(window); break;
        case 5: expected = PressAnAccelerator(window); break;
        case 6: expected = MoveTheMouse(window); break;
        case 7: expected = EndTheProgram(window); break;
        default: expected = TypeIntoEveryBox(window); break;
    }
    ProcessEvents();
    CheckAfterEvent(expected, before);
}

// --- The events on the visible window ---------------------------------------

Expectation RandomWalk::ClickAButton(Form* window) {
    const auto [button, name] = random_.Pick(ButtonsOf(window));
    Expectation expected = AfterClicking(button);
    // A double click on a button that neither leaves the window nor opens a
    // modal one: two clicks. (The second click of a real double click comes
    // after the window system has activated the window again; a synthetic
    // one does not wait for that.)
    const bool modal = button == Form1->bResultados || button == Form3->bCalcular;
    if (expected.visibleAfter == NameOf(window) && !modal && random_.OneIn(6)) {
        Log(NameOf(window) + ": double-click " + name);
        QTest::mouseDClick(button, Qt::LeftButton);
        ProcessEvents();
        return expected;
    }
    Log(NameOf(window) + ": click " + name);
    Click(button);
    return expected;
}

// The state table of the windows and what each button does.
Expectation RandomWalk::AfterClicking(const QAbstractButton* button) {
    if (button == Form1->bDiametro) return {"Form2", false, true, 0, {}};
    if (button == Form1->Button1) return {"Form3", false, true, 0, {}};
    if (button == Form1->bResultados) return {"Form1", false, false, 1, {}, "segment design"};
    if (button == Form1->bMacedo) {
        return {"Form1", false, false, 0, [] { EXPECT_TRUE(Form1->Edit11->isEnabled()); }, "velocity"};
    }
    if (button == Form1->bApagar) {
        return {"Form1", false, true, 0, [] {
                    for (const auto& [edit, name] : EditBoxesOf(Form1)) {
                        if (edit != Form1->Edit3) {
                            EXPECT_EQ(edit->text(), QString()) << name;
                        }
                    }
                }};
    }
    if (button == Form2->BitBtn1) return {"Form1", false, true, 0, {}};
    if (button == Form2->BitBtn2) {
        return {"Form3", false, true, 0, [] {
                    EXPECT_EQ(Form3->Edit4->text(), QString::number(DiametroEscolhido));
                }};
    }
    if (button == Form3->bVoltar) return {"Form2", false, true, 0, {}};
    if (button == Form3->bCalcular) return {"Form3", false, false, 0, {}, "flow depth"};
    if (button == Form3->bApagar) {
        // Edit6 keeps its text.
        return {"Form3", false, true, 0, [tolerance = Form3->Edit6->text()] {
                    for (const QLineEdit* edit :
                         {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4, Form3->Edit5}) {
                        EXPECT_EQ(edit->text(), QString()) << NameOf(edit);
                    }
                    EXPECT_EQ(Form3->Edit6->text(), tolerance);
                }};
    }
    ADD_FAILURE() << "no expectation for " << NameOf(button);
    return {};
}

Expectation RandomWalk::ClickARadioButton(Form* window) {
    const auto [radio, name] = random_.Pick(RadioButtonsOf(window));
    const bool wasSelected = radio->isChecked();
    Log(NameOf(window) + ": click " + name + (wasSelected ? " (selected)" : ""));
    Expectation expected = Stays(window);
    // Choosing a pipe material fetches the main window's slope and flow.
    const bool material = window == Form3 && radio->parentWidget() == static_cast<QWidget*>(Form3->GroupBox1);
    if (material && !wasSelected) {
        const QString slope = Form1->Edit10->text();
        const QString flow = Form1->Edit6->text();
        expected.check = [slope, flow] {
            EXPECT_EQ(Form3->Edit2->text(), slope);
            EXPECT_EQ(Form3->Edit3->text(), flow);
        };
    } else if (material) {
        const QString slope = Form3->Edit2->text();
        const QString flow = Form3->Edit3->text();
        expected.check = [slope, flow] {
            EXPECT_EQ(Form3->Edit2->text(), slope);
            EXPECT_EQ(Form3->Edit3->text(), flow);
        };
    } else if (radio == static_cast<QRadioButton*>(Form3->Rboutra)) {
        expected.check = [] { EXPECT_TRUE(Form3->Edit5->isEnabled()); };
    } else if (window == Form2) {
        const int diameter = DiameterOf(radio);
        expected.check = [diameter] { EXPECT_EQ(DiametroEscolhido, diameter); };
    }
    ClickOn(radio);
    EXPECT_TRUE(radio->isChecked()) << name;
    return expected;
}

Expectation RandomWalk::TypeAText(Form* window) {
    std::string where = "at the focus";
    const std::vector<Named<QLineEdit>> edits = EditBoxesOf(window);
    if (!edits.empty()) {
        const auto [edit, name] = random_.Pick(edits);
        where = std::string("into ") + name + (edit->isEnabled() ? "" : " (disabled)");
        ClickOn(edit);
        if (random_.OneIn(2)) {
            where += " over all its text";
            PressAtFocus(Qt::Key_A, Qt::ControlModifier);
        }
    }
    const QString text = RandomTypedText(random_);
    Log(NameOf(window) + ": type " + Printable(text) + " " + where);
    // A typed tab moves on, a space then clicks what has the focus: any
    // window may follow.
    TypeAtFocus(text, [] { return ProgramEndRequested(); });
    return {};
}

// Numbers in every box the calculations read, so that they get past the
// conversions more often.
Expectation RandomWalk::TypeIntoEveryBox(Form* window) {
    const std::vector<QLineEdit*> boxes =
        window == Form1 ? std::vector<QLineEdit*>{Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4,
                                                  Form1->Edit12, Form1->Edit9, Form1->Edit10}
                        : std::vector<QLineEdit*>{Form3->Edit2, Form3->Edit3, Form3->Edit4, Form3->Edit5};
    for (QLineEdit* box : boxes) {
        if (!box->isEnabled()) continue;
        QString number = RandomNumber(random_);
        if (box == Form1->Edit3) number = QString::number(random_.Below(100000));
        Log(NameOf(window) + ": type " + Printable(number) + " into " + NameOf(box) + " over all its text");
        ClickOn(box);
        PressAtFocus(Qt::Key_A, Qt::ControlModifier);
        TypeAtFocus(number, [] { return false; });
    }
    return Stays(window);
}

Expectation RandomWalk::PasteAText(Form* window) {
    std::vector<Named<QLineEdit>> edits;
    for (const Named<QLineEdit>& edit : EditBoxesOf(window)) {
        if (edit.control->isEnabled()) edits.push_back(edit);
    }
    const auto [edit, name] = random_.Pick(edits);
    const QString text = RandomPastedText(random_);
    switch (random_.Below(3)) {
        case 0:
            Log(NameOf(window) + ": set the text of " + name + " to " + Printable(text));
            edit->setText(text);
            break;
        case 1: {
            const int position = random_.Below(static_cast<int>(edit->text().size()) + 1);
            Log(NameOf(window) + ": insert " + Printable(text) + " into " + name + " at " +
                std::to_string(position));
            edit->setFocus(Qt::MouseFocusReason);
            edit->setCursorPosition(position);
            edit->insert(text);
            break;
        }
        default:
            Log(NameOf(window) + ": paste " + Printable(text) + " into " + name + " with Ctrl+V");
            QGuiApplication::clipboard()->setText(text);
            ClickOn(edit);
            PressAtFocus(Qt::Key_V, Qt::ControlModifier);
            break;
    }
    // A paste passes no key filter and runs no handler.
    return Stays(window);
}

Expectation RandomWalk::PressAKey(Form* window) {
    // Sometimes the focus is first moved to a control, as by the Tab key.
    if (random_.OneIn(2)) {
        std::vector<QWidget*> stops;
        for (QWidget* control : ControlsOf(window)) {
            if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) stops.push_back(control);
        }
        if (!stops.empty()) random_.Pick(stops)->setFocus(Qt::TabFocusReason);
    }
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const std::vector<Key> keys = {
        {Qt::Key_Return, Qt::NoModifier, "Enter"},      {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
        {Qt::Key_Escape, Qt::NoModifier, "Esc"},        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"}, {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},             {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},         {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"}, {Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},         {Qt::Key_End, Qt::NoModifier, "End"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    };
    const Key& key = random_.Pick(keys);
    QWidget* focused = QApplication::focusWidget();
    Log(NameOf(window) + ": press " + key.name + " on " + NameOf(focused));

    Expectation expected = Stays(window);
    const bool enter = key.key == Qt::Key_Return || key.key == Qt::Key_Enter;
    const bool inEditBox = qobject_cast<QLineEdit*>(focused) != nullptr;
    if (key.key == Qt::Key_Space || (enter && !inEditBox)) {
        expected = {};  // clicks the focused button, wherever it leads
    } else if (enter && window == Form1) {
        // The default button: the velocity estimate.
        expected = AfterClicking(Form1->bMacedo);
    }
    PressAtFocus(key.key, key.modifiers);
    return expected;
}

Expectation RandomWalk::PressAnAccelerator(Form* window) {
    static const std::vector<Qt::Key> flowDepthLetters = {Qt::Key_V, Qt::Key_C, Qt::Key_A, Qt::Key_V,
                                                          Qt::Key_C, Qt::Key_A, Qt::Key_E, Qt::Key_O};
    static const std::vector<Qt::Key> otherLetters = {Qt::Key_V, Qt::Key_C, Qt::Key_A, Qt::Key_E,
                                                      Qt::Key_D, Qt::Key_O, Qt::Key_T, Qt::Key_R};
    const Qt::Key letter = random_.Pick(window == Form3 ? flowDepthLetters : otherLetters);
    const char name[] = {'A', 'l', 't', '+', static_cast<char>(letter), '\0'};
    Log(NameOf(window) + ": press " + name + " on " + NameOf(QApplication::focusWidget()));
    Expectation expected = Stays(window);
    if (window == Form3 && letter == Qt::Key_V) expected = AfterClicking(Form3->bVoltar);
    if (window == Form3 && letter == Qt::Key_C) expected = AfterClicking(Form3->bCalcular);
    if (window == Form3 && letter == Qt::Key_A) expected = AfterClicking(Form3->bApagar);
    PressAtFocus(letter, Qt::AltModifier);
    return expected;
}

Expectation RandomWalk::MoveTheMouse(Form* window) {
    std::vector<QWidget*> targets = ControlsOf(window);
    targets.push_back(window);
    QWidget* target = random_.Pick(targets);
    const QPoint point(random_.Below(std::max(1, target->width())), random_.Below(std::max(1, target->height())));
    Log(NameOf(window) + ": move the mouse over " + NameOf(target));
    MoveMouseOver(target, point.isNull() ? QPoint(1, 1) : point);
    return Stays(window);
}

Expectation RandomWalk::EndTheProgram(Form* window) {
    if (window == Form1 && random_.OneIn(2)) {
        Log("Form1: click Button2 (Encerrar)");
        Click(Form1->Button2);
    } else {
        Log(NameOf(window) + ": close box");
        PressCloseBox(window);
    }
    return {"none", true, true, 0, {}};
}

// --- The modal displays, handled inside them ------------------------------------

void RandomWalk::HandleModal(QWidget* modal) {
    if (modal == Form4) {
        HandleNotice();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        HandleMessage(box);
    } else {
        ADD_FAILURE() << "an unexpected modal window: " << NameOf(modal) << " "
                      << modal->windowTitle().toStdString();
        modal->close();
    }
}

void RandomWalk::HandleNotice() {
    ++notices_;
    Log("    the notice is shown");
    ProcessEvents();  // the window system makes it the active window
    EXPECT_EQ(QApplication::activeWindow(), Form4);
    EXPECT_EQ(VisibleForms(), "Form1+Form4");
    EXPECT_TRUE(Form4->IsShownModally());
    EXPECT_EQ(QApplication::activeModalWidget(), Form4);
    const int events = random_.Below(4);
    for (int i = 0; i < events && !NoticeEnded(); ++i) EventInsideTheNotice();
    if (!NoticeEnded()) CloseTheNotice();
    if (!NoticeEnded()) {
        ADD_FAILURE() << "the notice is still shown";
        Form4->SetModalResult(kModalCancel);  // so the walk can stop
    }
    // "OK" gives 1, then its handler closes the window: 2, as the close box.
    EXPECT_EQ(Form4->ModalResult(), kModalCancel);
}

void RandomWalk::EventInsideTheNotice() {
    switch (random_.Weighted({4, 2, 2, 2, 1, 3})) {
        case 0: {
            const QString text = RandomTypedText(random_);
            Log("    Form4: type " + Printable(text) + " into Memo1");
            ClickOn(Form4->Memo1);
            TypeAtFocus(text, [this] { return NoticeEnded(); });
            break;
        }
        case 1: {
            const QString text = RandomPastedText(random_);
            Log("    Form4: paste " + Printable(text) + " into Memo1");
            Form4->Memo1->insertPlainText(text);
            break;
        }
        case 2: {
            const bool back = random_.OneIn(2);
            Log(std::string("    Form4: press ") + (back ? "Shift+Tab" : "Tab") + " on " +
                NameOf(QApplication::focusWidget()));
            PressAtFocus(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case 3: {
            // In the memo it breaks the line; on "OK" it clicks it.
            const bool onOk = QApplication::focusWidget() == Form4->BitBtn1;
            Log("    Form4: press Enter on " + NameOf(QApplication::focusWidget()));
            PressAtFocus(Qt::Key_Return);
            EXPECT_EQ(NoticeEnded(), onOk);
            break;
        }
        case 4:
            Log("    Form4: press Esc on " + NameOf(QApplication::focusWidget()));
            PressAtFocus(Qt::Key_Escape);
            EXPECT_FALSE(NoticeEnded()) << "no cancel button: Esc does not close the notice";
            break;
        default: {
            std::vector<Named<QAbstractButton>> buttons = ButtonsOf(Form1);
            buttons.push_back({Form1->Button2, "Button2"});
            ClickOnABlockedWindow(Form1, buttons);
            EXPECT_FALSE(NoticeEnded());
            break;
        }
    }
}

void RandomWalk::CloseTheNotice() {
    switch (random_.Below(4)) {
        case 0:
            Log("    Form4: click BitBtn1 (OK)");
            Click(Form4->BitBtn1);
            break;
        case 1:
            Log("    Form4: press Enter on BitBtn1 (OK)");
            PressKey(Form4->BitBtn1, Qt::Key_Return);
            break;
        case 2:
            Log("    Form4: press Space on BitBtn1 (OK)");
            PressKey(Form4->BitBtn1, Qt::Key_Space);
            break;
        default:
            Log("    Form4: close box");
            PressCloseBox(Form4);
            break;
    }
}

void RandomWalk::HandleMessage(QMessageBox* box) {
    ++messages_;
    Log("    the message dialog is shown: " + Printable(box->text()));
    ProcessEvents();
    EXPECT_EQ(QApplication::activeWindow(), box);
    EXPECT_EQ(box->text(), kStartMessage);
    EXPECT_EQ(VisibleForms(), "Form3");
    EXPECT_EQ(QApplication::activeModalWidget(), box);
    if (random_.OneIn(2)) {
        std::vector<Named<QAbstractButton>> controls = ButtonsOf(Form3);
        for (const auto& [radio, name] : RadioButtonsOf(Form3)) controls.push_back({radio, name});
        ClickOnABlockedWindow(Form3, controls);
        EXPECT_TRUE(box->isVisible());
    }
    QAbstractButton* ok = box->buttons().front();
    switch (random_.Below(5)) {
        case 0:
            Log("    message: click OK");
            Click(ok);
            break;
        case 1:
            Log("    message: press Enter");
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            Log("    message: press Esc");
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case 3:
            Log("    message: press Space on OK");
            PressKey(ok, Qt::Key_Space);
            break;
        default:
            Log("    message: close box");
            PressCloseBox(box);
            break;
    }
    ProcessEvents();
    if (box->isVisible()) {
        ADD_FAILURE() << "the message dialog is still shown";
        box->done(0);
    }
}

// A window below a modal one takes no input: a click on it changes nothing.
void RandomWalk::ClickOnABlockedWindow(QWidget* blocked, const std::vector<Named<QAbstractButton>>& buttons) {
    const auto [button, name] = random_.Pick(buttons);
    Log("    " + NameOf(blocked) + " (below the modal window): click " + name);
    const std::vector<QString> shownBefore = WhatTheWindowsShow();
    const Counts before = CountsNow();
    const std::string visibleBefore = VisibleForms();
    Click(button);
    EXPECT_EQ(VisibleForms(), visibleBefore);
    EXPECT_TRUE(WhatTheWindowsShow() == shownBefore) << "a click on a window below a modal one changed it";
    EXPECT_EQ(CountsNow().errors, before.errors);
    EXPECT_EQ(CountsNow().ends, before.ends);
}

// --- The checks ---------------------------------------------------------------

void RandomWalk::CheckAfterEvent(const Expectation& expected, const Counts& before) {
    const Counts after = CountsNow();
    const int ends = after.ends - before.ends;
    EXPECT_LE(ends, 1) << "the program was told to end more than once";
    if (ends > 0) {
        Log("    the program ends");
        EXPECT_TRUE(expected.endsProgram || after.encerrarClicks > before.encerrarClicks)
            << "the program ended, though not by \"Encerrar\" nor a close box";
        EXPECT_EQ(VisibleForms(), "none");
    }
    if (expected.endsProgram || after.encerrarClicks > before.encerrarClicks) {
        EXPECT_EQ(ends, 1) << "the program did not end";
    }
    EXPECT_EQ(ProgramEndRequested(), ends > 0);
    if (!expected.visibleAfter.empty()) {
        EXPECT_EQ(VisibleForms(), expected.visibleAfter);
    }
    if (expected.notices >= 0) {
        EXPECT_EQ(after.notices - before.notices, expected.notices);
    }
    if (expected.showsNothing) {
        EXPECT_EQ(after.errors, before.errors) << "an error box";
        EXPECT_EQ(after.notices, before.notices) << "a notice";
        EXPECT_EQ(after.messages, before.messages) << "a message";
    }
    if (expected.check) expected.check();
    if (expected.calculation != nullptr) {
        auto& [runs, results] = calculations_[expected.calculation];
        ++runs;
        if (after.errors == before.errors) ++results;
    }
    CheckWindowRules();
}

void RandomWalk::CheckWindowRules() {
    const int shown = Form1->isVisible() + Form2->isVisible() + Form3->isVisible();
    if (ProgramEndRequested()) {
        EXPECT_EQ(VisibleForms(), "none");
    } else {
        EXPECT_EQ(shown, 1) << "visible: " << VisibleForms();
        // The window shown is the active one, with no modal display left over.
        EXPECT_EQ(QApplication::activeWindow(), TheVisibleForm())
            << "active: " << NameOf(QApplication::activeWindow());
    }
    EXPECT_FALSE(Form4->isVisible()) << "the notice outside its modal display";
    EXPECT_FALSE(Form4->IsShownModally());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    CheckDiameter();
    CheckEnabledOnceStaysEnabled();
}

void RandomWalk::CheckDiameter() {
    static const std::set<std::int32_t> kDiameters = {0,   100, 150, 200, 225, 250, 300,
                                                      350, 400, 450, 500, 600, 1000};
    EXPECT_TRUE(kDiameters.count(DiametroEscolhido) == 1) << "DiametroEscolhido = " << DiametroEscolhido;
    // It mirrors the selected radio button of Form2 (0 while none is).
    int selected = 0;
    int selectedCount = 0;
    for (const auto& [radio, name] : RadioButtonsOf(Form2)) {
        if (!radio->isChecked()) continue;
        selected = DiameterOf(radio);
        ++selectedCount;
    }
    EXPECT_LE(selectedCount, 1);
    EXPECT_EQ(DiametroEscolhido, selected);
}

void RandomWalk::CheckEnabledOnceStaysEnabled() {
    if (edit11WasEnabled_) {
        EXPECT_TRUE(Form1->Edit11->isEnabledTo(Form1)) << "Form1.Edit11 disabled again";
    }
    if (edit5WasEnabled_) {
        EXPECT_TRUE(Form3->Edit5->isEnabledTo(Form3)) << "Form3.Edit5 disabled again";
    }
    edit11WasEnabled_ = edit11WasEnabled_ || Form1->Edit11->isEnabledTo(Form1);
    edit5WasEnabled_ = edit5WasEnabled_ || Form3->Edit5->isEnabledTo(Form3);
}

void RandomWalk::ReportStop(int event) const {
    std::ostringstream report;
    report << "The walk of seed " << GetParam() << " stopped at its event " << event + 1 << ", event "
           << eventInRun_ << " of run " << runs_ << " (fresh windows at each run).\n"
           << "Replay: ESGOTOS_WALK_SEEDS=" << GetParam() << " ESGOTOS_WALK_EVENTS=" << event + 1
           << " esgotos_ui_tests --gtest_filter='Seeds/RandomWalk.*'\n"
           << "This run:\n";
    constexpr std::size_t kShown = 120;
    const std::size_t first = log_.size() > kShown ? log_.size() - kShown : 0;
    if (first > 0) report << "  (" << first << " earlier lines)\n";
    for (std::size_t i = first; i < log_.size(); ++i) report << "  " << log_[i] << "\n";
    ADD_FAILURE() << report.str();
}

std::string RandomWalk::Summary() const {
    std::ostringstream summary;
    summary << "seed " << GetParam() << ": " << runs_ << " runs, " << notices_ << " notices, " << messages_
            << " messages, " << errorBoxes_.size() << " error boxes";
    for (const auto& [name, counts] : calculations_) {
        summary << "\n  " << name << ": " << counts.first << " runs, " << counts.second << " without an error";
    }
    for (const auto& [kind, count] : errorTexts_) summary << "\n  " << count << " x " << kind;
    return summary.str();
}

TEST_P(RandomWalk, KeepsTheRulesOfTheWindowsAfterEveryEvent) {
    const int events = EventsPerSeed();
    ASSERT_GT(events, 0);
    for (int event = 0; event < events; ++event) {
        if (ProgramEndRequested()) StartFreshWindows();
        {
            SCOPED_TRACE("seed " + std::to_string(GetParam()) + ", event " + std::to_string(event + 1));
            WalkOneEvent();
        }
        if (HasFailure()) {
            ReportStop(event);
            return;
        }
    }
    std::cout << Summary() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::ValuesIn(Seeds()),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace esgotos::testing
