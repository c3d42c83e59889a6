// A test run leaves no shared memory of its tests behind: whatever way the programs under a
// test ended, what they held under the test's names is gone once the test has ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/shared_memory.h"
#include "support/processes.h"
#include "support/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kInTheRun = "VX_SHARED_MEMORY_TEST_IN_THE_RUN";

// The test as the run has it: a program holds a memory under the test's names and is
// killed (as a test kills a program that does not end), which removes nothing.
void KilledProgramLeavesItsMemory() {
  const std::string prefix = test::UniqueName("vxleft") + "_";
  const std::string object = "/dev/shm" + platform::SharedMemory::ObjectName(prefix, "VEXLORPRO_EYE");
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    const auto memory = platform::SharedMemory::Open(prefix, "VEXLORPRO_EYE", 4);
    if (!memory) _exit(1);
    for (;;) pause();
  }
  const bool opened = test::Await([&] { return fs::exists(object); }, 10s);
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  ASSERT_TRUE(opened) << "the program did not open its memory";
  ASSERT_TRUE(fs::exists(object)) << "killed, the program has removed nothing";
}

TEST(TestRunSharedMemory, WhatAKilledProgramHeldUnderATestsNamesIsGoneWhenTheTestEnds) {
  if (std::getenv(kInTheRun)) {
    KilledProgramLeavesItsMemory();
    return;
  }
  // This test program runs this test again, as a test run does.
  const test::TempDir dir;
  const fs::path output = dir.Path() / "run.out";
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const pid_t run = test::StartProgram(
      self, {{kInTheRun, "1"}, {"GTEST_FILTER", ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                                                    std::string(".*")}},
      output);
  ASSERT_GT(run, 0);
  int status = 0;
  ASSERT_TRUE(test::Await([&] { return waitpid(run, &status, WNOHANG) == run; }, 60s)) << "the run did not end";
  std::ifstream in(output);
  const std::string said(std::istreambuf_iterator<char>(in), {});
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator("/dev/shm")) {
    const std::string name = entry.path().filename().string();
    if (name.find("vxleft_" + std::to_string(run) + "_") != std::string::npos) left.push_back(name);
  }
  for (const std::string& name : left) shm_unlink(("/" + name).c_str());
  EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
}  // namespace vx
