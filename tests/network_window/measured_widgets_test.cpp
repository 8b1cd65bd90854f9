// The window's panes and its table's header keep what they measured: their
// sizes must stay those of the plain Qt widgets they stand for, before and
// after what changes a measure (the title, the label, the font, the sort
// arrow).
#include <gtest/gtest.h>

#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "network_window/shell/measured_header.h"
#include "network_window/shell/pane_box.h"
#include "network_window/views/measured_label.h"

namespace esgotos::network_window {
namespace {

// A box with a layout and a label in it, as the window's panes have.
template <typename Box>
std::unique_ptr<QGroupBox> MakeBox(const QString& title, const QString& content) {
    // Both kinds of box go through the same steps, so a difference in size can only come from the
    // box's own measuring. The layout and the label are children of the box and go with it.
    auto box = std::make_unique<Box>(title, nullptr);
    auto* layout = new QVBoxLayout(box.get());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(content, box.get()));
    return box;
}

TEST(PaneBox, HasTheLeastSizeOfAPlainGroupBox) {
    // A title wider than its contents, one narrower, access keys and accents.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("E&rros e mensagens"), QStringLiteral("x")},
        {QStringLiteral("&Orçamento"), QStringLiteral("uma linha bem mais larga que o título do painel")},
        {QStringLiteral("Perfil &longitudinal"), QString()},
    };
    // The changes add up within a case: the longer title is measured in the larger font already
    // set. Each case starts from new boxes.
    for (const auto& [title, content] : cases) {
        const auto pane = MakeBox<PaneBox>(title, content);
        const auto plain = MakeBox<QGroupBox>(title, content);
        EXPECT_EQ(pane->minimumSizeHint(), plain->minimumSizeHint()) << title.toStdString();
        // Asked again: the kept measure.
        EXPECT_EQ(pane->minimumSizeHint(), plain->minimumSizeHint()) << title.toStdString();

        // Kept to show below that the larger font does change the size. If it did not, a stale
        // measure would equal the plain box's and the comparison would prove nothing.
        const QSize before = pane->minimumSizeHint();
        QFont larger = pane->font();
        larger.setPointSizeF(larger.pointSizeF() * 2.5);
        pane->setFont(larger);
        plain->setFont(larger);
        EXPECT_EQ(pane->minimumSizeHint(), plain->minimumSizeHint()) << title.toStdString();
        EXPECT_NE(pane->minimumSizeHint(), before) << title.toStdString();

        const QString longer = title + QStringLiteral(" com um título bem mais longo");
        // The title changes after its measure was kept, so a box that held on to the old one would
        // now be narrower than the plain box wherever the title sets the width.
        pane->setTitle(longer);
        plain->setTitle(longer);
        EXPECT_EQ(pane->minimumSizeHint(), plain->minimumSizeHint()) << title.toStdString();
    }
}

// The labels of two lines, as the segment table's.
std::unique_ptr<QStandardItemModel> Labels() {
    auto model = std::make_unique<QStandardItemModel>(3, 4);
    const QStringList labels{QStringLiteral("Trecho"), QStringLiteral("Comprimento\n(m)"),
                             QStringLiteral("Cota do terreno\nmontante (m)"), QStringLiteral("Situação")};
    // The line breaks in the labels make sections of different heights, so both the widths and the
    // heights are put to the test.
    for (int c = 0; c < labels.size(); ++c) model->setHeaderData(c, Qt::Horizontal, labels[c]);
    return model;
}

// The header's own size hint is compared as well as each section's, since it can go wrong while
// the sections are right.
void ExpectSameSizes(const QHeaderView& measured, const QHeaderView& plain, const char* when) {
    EXPECT_EQ(measured.sizeHint(), plain.sizeHint()) << when;
    for (int c = 0; c < plain.count(); ++c) {
        EXPECT_EQ(measured.sectionSizeHint(c), plain.sectionSizeHint(c)) << when << ", section " << c;
    }
}

TEST(MeasuredHeader, SizesItsSectionsAsAPlainHeader) {
    // Both headers share one model, so each change of a label reaches both by the same signals. It
    // is declared before them and so outlives them.
    const auto model = Labels();
    MeasuredHeader measured(Qt::Horizontal, nullptr);
    QHeaderView plain(Qt::Horizontal);
    measured.setModel(model.get());
    plain.setModel(model.get());
    ExpectSameSizes(measured, plain, "at first");
    // Nothing has changed since the first comparison, so this one covers the answers given from
    // kept measures.
    ExpectSameSizes(measured, plain, "asked again");

    // Only the model is touched: the header has to drop its kept size of section 1 on the model's
    // signal. The new label has three lines, so the height changes as well.
    model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Comprimento do trecho\nem metros (m)\nmedido"));
    ExpectSameSizes(measured, plain, "after a label changed");

    QFont bold = plain.font();
    bold.setPointSizeF(bold.pointSizeF() * 2);
    // This font belongs to one section and comes from the model, so it reaches the header as
    // header data and not as a font change of the widget.
    model->setHeaderData(2, Qt::Horizontal, bold, Qt::FontRole);
    ExpectSameSizes(measured, plain, "after a label's font changed");

    // The cast gives the braced list a single type, without which the loop would not compile: the
    // two addresses have different pointer types.
    for (QHeaderView* header : {static_cast<QHeaderView*>(&measured), &plain}) {
        header->setSortIndicatorShown(true);
        header->setSortIndicator(3, Qt::DescendingOrder);
    }
    ExpectSameSizes(measured, plain, "with the sort arrow");

    QFont larger = plain.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.7);
    measured.setFont(larger);
    plain.setFont(larger);
    ExpectSameSizes(measured, plain, "after the header's font changed");

    // Every section moves by one: the label Trecho goes from section 0 to 1. Sizes kept by index
    // and not dropped would now answer for the wrong labels.
    model->insertColumn(0);
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Nova\ncoluna de duas linhas"));
    ExpectSameSizes(measured, plain, "after a column came in front");
}

void ExpectSameSizes(const QLabel& measured, const QLabel& plain, const std::string& when) {
    EXPECT_EQ(measured.sizeHint(), plain.sizeHint()) << when;
    EXPECT_EQ(measured.minimumSizeHint(), plain.minimumSizeHint()) << when;
}

TEST(MeasuredLabel, HasTheSizesOfAPlainLabel) {
    // Plain texts it measures itself, and those it leaves to QLabel (wrapped,
    // rich, with an access key).
    const QString cases[] = {
        QStringLiteral("Coeficiente do dia de maior consumo (K1)"),
        QStringLiteral("L/(hab·dia)"),
        QString(),
        QStringLiteral("Aprofundamento máximo para manter o diâmetro"),
        QStringLiteral("<b>Vazão</b> mínima"),
        QStringLiteral("&Parâmetros"),
    };
    // Each change stays in force for the next ones, so the last comparison covers wrapping
    // together with the larger font, the longer text, the alignment and the margins.
    for (const QString& text : cases) {
        const std::string name = text.toStdString();
        MeasuredLabel measured(text);
        QLabel plain(text);
        QLineEdit field;
        // QLabel treats an ampersand as the mark of an access key only when the label has a buddy,
        // so without one "&Parâmetros" would be measured as literal text.
        measured.setBuddy(&field);
        plain.setBuddy(&field);
        ExpectSameSizes(measured, plain, name + ", at first");
        ExpectSameSizes(measured, plain, name + ", asked again");

        QFont larger = plain.font();
        larger.setPointSizeF(larger.pointSizeF() * 2.5);
        measured.setFont(larger);
        plain.setFont(larger);
        ExpectSameSizes(measured, plain, name + ", in a larger font");

        // The added text keeps the nature of each case, rich or with an access key, and turns the
        // empty text into one that has a width.
        const QString longer = text + QStringLiteral(" com um texto bem mais longo");
        measured.setText(longer);
        plain.setText(longer);
        ExpectSameSizes(measured, plain, name + ", after its text changed");

        for (QLabel* label : {static_cast<QLabel*>(&measured), &plain}) {
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setContentsMargins(3, 1, 4, 2);
            label->setMinimumHeight(60);
        }
        ExpectSameSizes(measured, plain, name + ", aligned right, with margins and a least height");

        for (QLabel* label : {static_cast<QLabel*>(&measured), &plain}) {
            // Wrapping is switched on for a label already measured as a single line. The longer
            // texts cannot fit in 120 pixels, so the kept size no longer holds.
            label->setWordWrap(true);
            label->setMaximumWidth(120);
        }
        ExpectSameSizes(measured, plain, name + ", wrapped");
    }
}

}  // namespace
}  // namespace esgotos::network_window
