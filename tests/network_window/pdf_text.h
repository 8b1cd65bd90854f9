#pragma once
// The text of a PDF file as pdftotext gives it, for the tests of the report.
#include <QString>
#include <QStringList>

namespace esgotos::network_window::testing {

// The whole text, compatibility forms undoing the font's ligatures ("ﬁ" ->
// "fi"); empty when pdftotext cannot read the file.
QString PdfText(const QString& path);
// The text page by page (pdftotext ends each page with a form feed).
QStringList PdfPages(const QString& path);

}  // namespace esgotos::network_window::testing
