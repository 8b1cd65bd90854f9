#pragma once
// What the network window's random walk reads and writes beside the window:
// networks for it to import (tables and drawings, sound or faulty), the
// project's table as esgotos-calc rede reads it, and that program's run.
#include <QString>

#include <filesystem>
#include <string>

#include "common/walk_random.h"
#include "network_project/project.h"

namespace esgotos::network_window::testing {

using esgotos::testing::WalkRandom;

// A segment table as a spreadsheet holds it: mostly a sound tree of 1 to 40
// segments (decimal comma or point, now and then a concentrated flow, a fixed
// diameter or an existing pipe), sometimes with a fault (a loop, a missing
// cell, junk), a ragged or empty file, or bytes that are no table at all.
std::string RandomNetworkFile(WalkRandom& random);

// A network drawn as lines in a GeoJSON file, with the ground elevations as
// Z: the worked example somewhere in UTM 23S, or a random tree.
void WriteRandomDrawing(WalkRandom& random, const std::filesystem::path& path);

// The project's rows under the header of the input columns, ';' between
// cells, every cell quoted so that its text reaches the program unchanged.
std::string ProjectTableCsv(const network_project::Project& project);

struct CalcRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};
// esgotos-calc rede on the project's table written to `folder`, with every
// parameter text of the project that is not blank as its option, and the
// decimal separator given.
CalcRun RunCalcRede(const network_project::Project& project, char decimalSeparator, const QString& folder);

}  // namespace esgotos::network_window::testing
