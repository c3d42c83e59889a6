#pragma once
// How a program follows its simulator link through a flight: whether the link has been up,
// whether its loss has been told, when a lost link is next tried again, and how often it
// has been taken up again (work with the simulator under way can tell that it came back).
#include <cstdint>

namespace vx::state {

struct SimLinkWatch {
  bool started = false;           // the program's link start succeeded once
  bool lost = false;              // gone and told; cleared when a new start succeeds
  std::int64_t nextTryNanos = 0;  // monotonic time of the next new start while lost
  std::uint32_t upAgain = 0;      // new starts that took a lost link up again
};

}  // namespace vx::state
