/*
 * Gets past the start-up window. It waits up to 30 s for the window titled VexlorPro, then focuses
 * it, clicks the name box, optionally selects all and types the captain's name, and presses
 * Return. It makes up to three tries, each after a 300 ms pause, until `next` shows.
 */
#include "support/start_up_window.h"

#include <X11/keysym.h>

#include <thread>

namespace vx::test {

namespace {
constexpr int kNameBoxX = 184, kNameBoxY = 32;  // frmPass.tbxUserName
}

X11Desktop::WindowId PassStartUpWindow(X11Desktop& desktop, const std::string& next,
                                       std::chrono::milliseconds limit, const std::string& captain) {
  using namespace std::chrono_literals;
  const auto pass = desktop.WaitForWindow("VexlorPro", 30s);
  if (!pass) return 0;
  X11Desktop::WindowId shown = 0;
  for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
    std::this_thread::sleep_for(300ms);
    desktop.Focus(pass);
    desktop.Click(pass, kNameBoxX, kNameBoxY);
    if (!captain.empty()) {
      desktop.Type(XK_a, XK_Control_L);
      desktop.TypeText(captain);
    }
    desktop.Type(XK_Return);
    shown = desktop.WaitForWindow(next, limit);
  }
  return shown;
}

}  // namespace vx::test
