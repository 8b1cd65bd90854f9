#include "network_window/column_names.h"

#include "network/network.h"

namespace esgotos::network_window {

QString NormalizedColumnName(const QString& name) {
    const QString decomposed = name.trimmed().toLower().normalized(QString::NormalizationForm_D);
    QString plain;
    for (const QChar ch : decomposed) {
        if (ch.category() == QChar::Mark_NonSpacing) continue;
        plain += ch.isSpace() ? QLatin1Char('_') : ch;
    }
    return plain;
}

int InputColumnOfName(const QString& name) {
    const QString normalized = NormalizedColumnName(name);
    const auto& columns = network::SegmentColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (normalized == QString::fromStdString(columns[i])) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace esgotos::network_window
