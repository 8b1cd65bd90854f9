#pragma once
// A fixture for tests that read and write numbers with the Brazilian
// separators (decimal comma, thousands point); the program's separators are
// put back afterwards.
#include <gtest/gtest.h>

#include "numeric/separators.h"

namespace esgotos {

class BrazilianSeparatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CurrentSeparators();
        SetCurrentSeparators(kBrazilianSeparators);
    }
    void TearDown() override { SetCurrentSeparators(saved_); }

private:
    Separators saved_;
};

}  // namespace esgotos
