# Copied to the top of the build folder, where ctest reads it. ctest keeps the whole output
# of a test that did not pass, a skipped one included, in its results (--output-junit), not
# only its first 300 KB: a sanitizer's report comes last, and the list of skipped tests
# (scripts/report-skips.py) looks for it there.
set(CTEST_CUSTOM_MAXIMUM_FAILED_TEST_OUTPUT_SIZE 1073741824)
