#pragma once
// The C library in pt_BR.UTF-8 for one test, as a program started under
// LC_ALL=pt_BR.UTF-8 is once it calls setlocale(LC_ALL, ""): printf then
// writes a decimal comma. The locale is put back afterwards.
//
// A system without the locale cannot show the faults these tests look for:
// in CI (CI=true) that fails the test, elsewhere the test is skipped with
// the way to install it (scripts/install-deps.sh generates it):
//
//     const ScopedBrazilianCLocale brazilian;
//     if (!brazilian.Active()) GTEST_SKIP() << ScopedBrazilianCLocale::kMissing;
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace esgotos::testing {

class ScopedBrazilianCLocale {
public:
    static constexpr const char* kMissing = "no pt_BR.UTF-8 locale: scripts/install-deps.sh generates it";

    ScopedBrazilianCLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, "pt_BR.UTF-8") != nullptr;
        if (!active_) {
            const char* ci = std::getenv("CI");
            if (ci != nullptr && std::strcmp(ci, "true") == 0) ADD_FAILURE() << kMissing;
            return;
        }
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.2f", 73.02);
        EXPECT_STREQ(probe, "73,02") << "pt_BR.UTF-8 should write a decimal comma";
    }
    ~ScopedBrazilianCLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ScopedBrazilianCLocale(const ScopedBrazilianCLocale&) = delete;
    ScopedBrazilianCLocale& operator=(const ScopedBrazilianCLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace esgotos::testing
