#pragma once
// The project file (.esgrede): JSON with a format name and version, the
// parameter texts and the segment rows. Saved through QSaveFile, so a failed
// save leaves the previous file as it was.
#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

#include "network_project/project.h"
#include "network_project/project_kind.h"

namespace esgotos::network_project {

inline constexpr int kProjectFormatVersion = 1;

QByteArray SerializeProject(const Project& project);

struct ProjectParse {
    std::optional<Project> project;
    QString error;  // Portuguese, says what is wrong when project is empty
};
ProjectParse ParseProject(const QByteArray& bytes);

// LooksLikeProject for a file on disk, from its name and its first bytes.
bool IsProjectFile(const QString& path);

// Both return an empty string on success, else the reason in Portuguese.
QString SaveProjectFile(const QString& path, const Project& project);
ProjectParse LoadProjectFile(const QString& path);

}  // namespace esgotos::network_project
