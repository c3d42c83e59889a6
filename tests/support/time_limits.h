#pragma once
// How long a test waits for something that is to happen: a program's end, a window, a
// line of a log, a key. Every such wait ends as soon as the thing has happened, so its
// limit only says when to give up: it is set for a slow machine (a sanitizer build beside
// four busy programs per core), never for how fast the thing happens, which is a
// benchmark's figure. A test that needs time to pass to see that something does NOT happen
// waits a span of its own, unscaled.
#include <chrono>

namespace vx::test {

// A sanitizer build runs the programs several times slower than a Release build: its
// limits are this many times longer.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowBuild = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr int kSlowBuild = 4;
#else
inline constexpr int kSlowBuild = 1;
#endif
#else
inline constexpr int kSlowBuild = 1;
#endif

// A test runs beside the rest of the suite, whose programs and those of whatever else the
// machine runs share its cores: at four busy programs per core each program gets a fifth
// of one, or less. The limits written in the tests are those of a Release build on a
// machine with a core to spare for each test; on a machine that busy they are this many
// times longer. A wait that is met ends at once all the same.
inline constexpr int kBusyMachine = 3;

// The limit of a wait whose Release-build limit is `limit`, in this build, on a busy machine.
constexpr std::chrono::milliseconds Limit(std::chrono::milliseconds limit) { return limit * kSlowBuild * kBusyMachine; }

}  // namespace vx::test
