// main() of the gui tests: one application object on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/shared_memory_of_tests.h"
#include "support/test_outcome.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The programs' style, whatever the desktop's.
  QApplication::setStyle(QStringLiteral("Fusion"));
  vx::test::NameShardReport();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new vx::test::SharedMemoryRemovedAfterEachTest);
  return vx::test::OutcomeExitCode(RUN_ALL_TESTS());
}
