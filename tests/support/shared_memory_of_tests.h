#pragma once
// The shared memories that this test process names (the names test::UniqueName gives, which
// the programs under test take as the prefix of theirs): removed at the end of every test,
// whatever way the programs that held them ended (killed, crashed, timed out), so that no
// test leaves one in /dev/shm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx::test {

// The objects in /dev/shm, of any user, named with a prefix UniqueName gave in this process
// (memory objects and their ".init" lock objects).
std::vector<std::string> SharedMemoryOfThisProcess();
// Removes them.
void RemoveSharedMemoryOfThisProcess();

// Removes them after each test.
class SharedMemoryRemovedAfterEachTest final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo&) override { RemoveSharedMemoryOfThisProcess(); }
};

}  // namespace vx::test
