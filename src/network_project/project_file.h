#pragma once
// The project file (.esgrede): JSON with a format name and version, the
// parameter texts and the segment rows. Saved through QSaveFile, so a failed
// save leaves the previous file as it was.
#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

#include "network_project/project.h"

namespace esgotos::network_project {

inline constexpr int kProjectFormatVersion = 1;
inline constexpr const char* kProjectSuffix = "esgrede";

QByteArray SerializeProject(const Project& project);

struct ProjectParse {
    std::optional<Project> project;
    QString error;  // Portuguese, says what is wrong when project is empty
};
ProjectParse ParseProject(const QByteArray& bytes);

// A project by its name (".esgrede", in any case) or by its first bytes (a
// JSON object, after an optional BOM and blanks); anything else is read as a
// spreadsheet file.
bool LooksLikeProject(std::string_view fileName, std::string_view firstBytes);
// The same for a file on disk, from its name and its first bytes.
bool IsProjectFile(const QString& path);

// Both return an empty string on success, else the reason in Portuguese.
QString SaveProjectFile(const QString& path, const Project& project);
ProjectParse LoadProjectFile(const QString& path);

}  // namespace esgotos::network_project
