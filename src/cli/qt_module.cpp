// esgotos-calc's Qt module: the entry points of qt_module.h.
#include "cli/qt_module.h"

#include <QByteArray>
#include <QLocale>

#include "network_project/project_file.h"

using esgotos::RedeProjectReading;
using esgotos::qt_module::LocaleSymbols;

// Qt carries its own locale data, so a locale works here even when the C
// library has not generated it.
extern "C" __attribute__((visibility("default"))) void esgotos_calc_locale_symbols(LocaleSymbols* out) {
    const QLocale locale = QLocale::system();
    out->decimal = locale.decimalPoint().toStdString();
    out->grouping = locale.groupSeparator().toStdString();
}

// Bytes already known to look like a project (LooksLikeProject).
extern "C" __attribute__((visibility("default"))) void esgotos_calc_read_project(std::string_view bytes,
                                                                              RedeProjectReading* out) {
    namespace project = esgotos::network_project;
    const project::ProjectParse parse =
        project::ParseProject(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!parse.project) {
        *out = {true, std::nullopt, parse.error.toStdString()};
        return;
    }
    *out = {true,
            esgotos::RedeProject{project::ParameterTexts(*parse.project), project::ProjectTable(*parse.project),
                                 parse.project->plan, parse.project->prices},
            {}};
}
