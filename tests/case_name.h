// Names each row of a parameterised table after its `name` field, so that a failure and the
// test listing show which row it is.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace test_cases {

// The first field of a table's row type, which derives from it: gtest then prints a row as its
// name, wherever the row type lives, instead of as raw bytes.
struct Named {
  std::string name;
};

inline std::ostream& operator<<(std::ostream& out, const Named& row) {
  return out << row.name;
}

}  // namespace test_cases

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};
