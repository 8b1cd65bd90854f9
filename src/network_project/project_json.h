#pragma once
// The project file's JSON written and read directly, for projects of tens of
// thousands of segments: the same bytes as Qt's indented JSON writer gives
// (keys in order, four blanks a level), and the same project as Qt's reader
// gives. Both decline (nullopt) what they do not handle exactly — a number
// that is not finite, a file that is not plainly valid — and the caller then
// takes Qt's JSON classes, which also word every error.
#include <QByteArray>

#include <optional>

#include "network_project/project.h"

namespace esgotos::network_project {

std::optional<QByteArray> WriteProjectJson(const Project& project, int formatVersion);
// A project whose every part meets the file's rules (format name, a version
// from 1 to `formatVersion`, known parameters and columns, text cells, rows
// no wider than the columns, manholes with a name and two numbers), and
// that holds no other member at its top.
std::optional<Project> ReadProjectJson(const QByteArray& bytes, int formatVersion);

// Qt's writer and reader of the same format: what the two above decline,
// and the reference they are tested against.
QByteArray SerializeProjectWithQt(const Project& project, int formatVersion);
struct ProjectParse;
ProjectParse ParseProjectWithQt(const QByteArray& bytes, int formatVersion);

}  // namespace esgotos::network_project
