/*
 * Signs the briefing sheet by clicking its signature button and answering the two boxes that
 * follow with Return, retrying up to three times while the sheet stays open.
 */
#include "support/briefing_sheet.h"

#include <X11/keysym.h>

#include <chrono>

#include "support/processes.h"

namespace vx::test {

namespace {
constexpr int kSignX = 746, kSignY = 574;  // frmTOB.buttonOK, "Captain Signature"
}

bool SignBriefingSheet(X11Desktop& desktop) {
  using namespace std::chrono_literals;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto tob = desktop.WaitForWindow("Takeoff Briefing", 10s);
    if (!tob) break;
    desktop.Raise(tob);
    desktop.Click(tob, kSignX, kSignY);
    for (const char* title : {"ＴＯＢ確定", "時刻設定"}) {
      const auto box = desktop.WaitForBox(title, 5s);
      // A missing or unanswered box ends this round; the wait below and the next attempt decide
      // what follows.
      if (!box || !desktop.Answer(box, XK_Return)) break;
    }
    Await([&] { return desktop.FindWindow("Takeoff Briefing") == 0; }, 3s);
  }
  return desktop.FindWindow("Takeoff Briefing") == 0;
}

}  // namespace vx::test
