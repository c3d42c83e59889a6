// Child program of the process tests.
//   process_probe record <file> <args...>: writes each argument and VX_NO_FOCUS, one a line
//   process_probe stubborn <file>: ignores SIGTERM, writes "ready", then sleeps
//   process_probe polite <file>: writes "ready", then sleeps until SIGTERM asks it to end:
//                                writes "asked" and ends
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {
volatile sig_atomic_t asked = 0;
void Ask(int) { asked = 1; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::ofstream out(argv[2]);
  if (std::strcmp(argv[1], "record") == 0) {
    for (int i = 3; i < argc; ++i) out << argv[i] << '\n';
    const char* focus = std::getenv("VX_NO_FOCUS");
    out << "VX_NO_FOCUS=" << (focus ? focus : "(unset)") << '\n';
    return 0;
  }
  if (std::strcmp(argv[1], "stubborn") == 0) {
    signal(SIGTERM, SIG_IGN);
    out << "ready" << std::endl;
    for (;;) pause();
  }
  if (std::strcmp(argv[1], "polite") == 0) {
    sigset_t term, old;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, &old);  // the request is not lost between the check and the wait
    signal(SIGTERM, Ask);
    out << "ready" << std::endl;
    while (!asked) sigsuspend(&old);
    out << "asked" << std::endl;
    return 0;
  }
  return 2;
}
