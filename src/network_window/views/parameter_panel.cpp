/*
 * Builds a grid of label, field and unit from the parameter table and keeps the fields and the
 * project document in step. Typed text goes to the document through EditParameter, when a field
 * finishes editing or CommitTyping is called. The document's ParameterChanged signal comes back to
 * Refresh, which updates the field of that key and checks them all for problems. The map of fields
 * by key, filled once in the constructor, serves every one of these steps.
 */
#include "network_window/views/parameter_panel.h"

#include <QGridLayout>
#include <QLocale>

#include "network/network.h"
#include "network_table/parameter_texts.h"
#include "network_window/views/measured_label.h"

namespace esgotos::network_window {

ParameterPanel::ParameterPanel(ProjectDocument* document, QWidget* parent) : QWidget(parent), document_(document) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(3);
    const QString decimal = QLocale().decimalPoint();
    int widest = -1;  // measured once, in the labels' font
    int row = 0;
    for (const auto& info : network_table::ParameterTable()) {
        auto* label = new MeasuredLabel(QString::fromUtf8(info.label), this);
        // The longer labels ("Aprofundamento máximo para manter o diâmetro")
        // take two lines rather than widening the panel.
        if (widest < 0) widest = label->fontMetrics().horizontalAdvance(QStringLiteral("Coeficiente de retorno"));
        if (label->fontMetrics().horizontalAdvance(label->text()) > widest) {
            label->setWordWrap(true);
            label->setMaximumWidth(widest);
        }
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(info.key));
        QString placeholder = QString::fromUtf8(info.defaultText);
        // The defaults are written with a decimal comma; show the locale's separator.
        placeholder.replace(QLatin1Char(','), decimal).replace(QLatin1Char('.'), decimal);
        // With no default to show, the grey text of this one field says instead that a value must
        // be given.
        if (placeholder.isEmpty() && QLatin1String(info.key) == QLatin1String("populacao_inicial")) placeholder = QStringLiteral("obrigatório");
        field->setPlaceholderText(placeholder);
        field->setMinimumWidth(110);
        label->setBuddy(field);
        auto* unit = new MeasuredLabel(QString::fromUtf8(info.unit), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(unit, row, 2);
        fields_[info.key] = field;
        // The slot runs long after the loop has ended, so it holds its own copy of the key.
        const std::string key = info.key;
        connect(field, &QLineEdit::editingFinished, this,
                [this, key, field] { document_->EditParameter(key, field->text()); });
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // The empty row after the last one takes the spare height, which keeps the lines together at
    // the top.
    grid->setRowStretch(row, 1);
    connect(document_, &ProjectDocument::ParameterChanged, this, &ParameterPanel::Refresh);
    // setText does not emit editingFinished, so filling the fields sends nothing back to the
    // document.
    for (const auto& [key, field] : fields_) field->setText(document_->Parameter(key));
    MarkProblems();
}

QLineEdit* ParameterPanel::Field(const std::string& key) const {
    // An unknown key gives null, by which Refresh passes over a change that has no field here.
    const auto found = fields_.find(key);
    return found == fields_.end() ? nullptr : found->second;
}

void ParameterPanel::CommitTyping() {
    for (const auto& [key, field] : fields_) {
        // Fields that already agree with the document are left out, so a command given without
        // typing makes no edit. A Refresh set off from inside this loop changes texts, not the
        // map, so the iteration stays valid.
        if (field->text() != document_->Parameter(key)) document_->EditParameter(key, field->text());
    }
}

void ParameterPanel::Refresh(const QString& key) {
    if (QLineEdit* field = Field(key.toStdString())) {
        const QString text = document_->Parameter(key.toStdString());
        // setText would move the cursor to the end and clear the field's undo history, so it is
        // called only for a different text.
        if (field->text() != text) field->setText(text);
    }
    MarkProblems();
}

void ParameterPanel::MarkProblems() {
    for (const auto& [key, field] : fields_) {
        const QString problem = document_->ParameterProblem(key);
        field->setToolTip(problem);
        // An empty style sheet gives the field its normal look back once the problem is gone.
        field->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("QLineEdit { background: #ffcdcd; }"));
    }
}

}  // namespace esgotos::network_window
