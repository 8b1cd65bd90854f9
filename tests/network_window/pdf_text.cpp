/*
 * Runs pdftotext, takes its standard output as the text and cuts that into pages; a timeout or
 * failed start gives empty text.
 */
#include "pdf_text.h"

#include <QProcess>

namespace esgotos::network_window::testing {

QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT), {path, QStringLiteral("-")});
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QStringList PdfPages(const QString& path) {
    QStringList pages = PdfText(path).split(QLatin1Char('\f'));
    // "A\fB\f" splits into A, B and an empty tail.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace esgotos::network_window::testing
