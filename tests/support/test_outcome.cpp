/*
 * Decides the exit code of a test program and gives each shard its own report file.
 */
#include "support/test_outcome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vx::test {

int OutcomeExitCode(int runAllTestsResult) {
  if (runAllTestsResult != 0) return runAllTestsResult;
  return ::testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? kSkippedExitCode : 0;
}

void NameShardReport() {
  const char* name = std::getenv("VX_CTEST_NAME");
  if (!name || !*name) return;
  const std::string folder = GTEST_FLAG_GET(output);
  // Only an output of the form xml:DIR/ is renamed: xml:out/ with name a_1 becomes
  // xml:out/a_1.xml.
  if (folder.rfind("xml:", 0) != 0 || folder.back() != '/') return;
  GTEST_FLAG_SET(output, folder + name + ".xml");
}

}  // namespace vx::test
