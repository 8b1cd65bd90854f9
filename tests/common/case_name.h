#pragma once
// The name of a case of a parametrised test: the `name` of its table row,
// so that a failure names the case and --gtest_filter can pick it.
#include <gtest/gtest.h>

#include <string>

namespace esgotos::testing {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace esgotos::testing
