#pragma once
// How a test program ends: ctest shows a program whose tests all passed but some skipped as
// skipped (SKIP_RETURN_CODE), never as passed.

namespace vx::test {

inline constexpr int kSkippedExitCode = 77;

// The exit code for RUN_ALL_TESTS()'s result: a failure stays a failure; with none, any
// skipped test makes the program's run a skip.
int OutcomeExitCode(int runAllTestsResult);

// Before InitGoogleTest (which sets up the report from the flag, read from GTEST_OUTPUT
// before main): a shard of a test program (VX_CTEST_NAME set) given a folder
// for its report (GTEST_OUTPUT=xml:DIR/) writes DIR/<VX_CTEST_NAME>.xml, so that the shards of
// one program, which run at the same time, do not write over each other's report.
void NameShardReport();

}  // namespace vx::test
