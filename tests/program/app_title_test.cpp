/*
 * Checks how an application title is derived from an executable's path.
 */
#include <gtest/gtest.h>

#include "program/app_title.h"

namespace esgotos {
namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

TEST(ApplicationTitle, DerivedFromExecutableName) {
    // The directory is dropped and the name cut at its first dot; an all-capitals name keeps only
    // its initial capital.
    for (const TitleCase& c : {TitleCase{"PROJ.V2.EXE", "Proj"}, TitleCase{"/usr/bin/esgotos", "esgotos"},
                               TitleCase{"/opt/x/ESGOTOS", "Esgotos"}, TitleCase{"esgotos.bin", "esgotos"},
                               TitleCase{"/a.b/Calc", "Calc"}, TitleCase{".hidden", ""}}) {
        EXPECT_EQ(ApplicationTitleFromPath(c.path), c.title) << c.path;
    }
}

}  // namespace
}  // namespace esgotos
