// main() of the tests without windows.
#include <gtest/gtest.h>

#include "support/shared_memory_of_tests.h"
#include "support/test_outcome.h"

int main(int argc, char** argv) {
  // Must come before InitGoogleTest, which reads the output flag this may rewrite.
  vx::test::NameShardReport();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new vx::test::SharedMemoryRemovedAfterEachTest);
  // A run that passed but skipped tests exits with the skip code.
  return vx::test::OutcomeExitCode(RUN_ALL_TESTS());
}
