#pragma once
// The name of a test's own temporary folder: <tmp>/<prefix>-<pid>-<suite>-<test>.
// A parameterised suite's name holds a slash; it is replaced so the test
// gets one folder, not a folder inside another that its teardown leaves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace lrv::test {

inline std::filesystem::path TestFolderPath(std::string_view prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                     info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return std::filesystem::temp_directory_path() / name;
}

}  // namespace lrv::test
