// case_name.h: a parameterised test's name, the name that its case carries.
#pragma once

#include <gtest/gtest.h>

#include <string>

// For INSTANTIATE_TEST_SUITE_P: the case's name member, a string or a C string.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.name);
}
