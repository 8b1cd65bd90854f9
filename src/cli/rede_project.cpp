/*
 * Recognises a project file and turns it into parameter texts and a segment table; bytes that fail
 * to parse come back marked as a project, with the parser's error and no content.
 */
#include "cli/rede_project.h"

#include <QByteArray>

#include "network_project/project_file.h"

namespace esgotos {

RedeProjectReading ReadRedeProject(std::string_view path, std::string_view bytes) {
    if (!network_project::LooksLikeProject(path, bytes)) return {};
    const network_project::ProjectParse parse =
        network_project::ParseProject(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!parse.project) return {true, std::nullopt, parse.error.toStdString()};
    return {true,
            RedeProject{network_project::ParameterTexts(*parse.project),
                        network_project::ProjectTable(*parse.project)},
            {}};
}

}  // namespace esgotos
