#pragma once

// Table rows that carry a name, so that each row runs as a test of its own
// and a failing row is found by that name.

#include <gtest/gtest.h>

#include <string>

namespace kalkuron {

// INSTANTIATE_TEST_SUITE_P's name generator for rows with a `name`: letters
// and digits only, unique within the table.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

}  // namespace kalkuron
