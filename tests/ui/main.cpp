// Window tests: one application object for the whole run, as in the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "common/offscreen_platform.h"
#include "numeric/separators.h"
#include "program/application.h"
#include "program/start.h"

namespace {

// Run as a child process by the locale tests: the separators as the start
// of the program reads them from the environment's locale.
int PrintStartSeparators() {
    esgotos::SetUpNumbers();
    const esgotos::Separators separators = esgotos::CurrentSeparators();
    std::printf("%s%s\n", esgotos::EncodeUtf8(separators.decimal).c_str(),
                esgotos::EncodeUtf8(separators.thousands).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--print-start-separators") == 0) {
        return PrintStartSeparators();
    }
    esgotos::testing::UseOffscreenPlatform();
    esgotos::SetUpNumbers();
    esgotos::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
