/*
 * Runs file writes and reports the runtime errors they raise, shows messages in a box or on the
 * standard error, and gathers the writes the end could not make into one report. WriteOrTell
 * catches the error, passes it to TellWriteFailure, and records a successful write as mended in
 * the shared writeFailuresTold. NoteLostAtTheEnd builds a list without duplicates, and
 * TellLostAtTheEnd takes the whole list and tells it once, grouped by heading.
 */
#include "mainfiles/told_writes.h"

#include <algorithm>
#include <iostream>

#include "platform/event_pump.h"
#include "platform/paths.h"
#include "state/pro_context.h"
#include "ui/message_box.h"
#include "ui/write_failures.h"

namespace vx::mainfiles {

void TellWriteFailure(state::ProContext& ctx, const std::filesystem::path& file, const WriteMeaning& what,
                      const runtime::RuntimeError& error, TellFailure tell) {
  const ui::WriteFailureBox box{what.title, "VexlorPro"};
  // Both modes share ctx.writeFailuresTold; only Once consults it to avoid repeating a failure.
  if (tell == TellFailure::Once) {
    ui::TellWriteFailureOnce(ctx.boxes, ctx.writeFailuresTold, box, file, error, what.meaning);
  } else {
    ui::TellWriteFailure(ctx.boxes, ctx.writeFailuresTold, box, file, error, what.meaning);
  }
}

bool WriteOrTell(state::ProContext& ctx, std::string_view literal, const WriteMeaning& what,
                 const std::function<void()>& write, TellFailure tell) {
  const std::filesystem::path file = ctx.svc.paths->Under(literal);
  try {
    write();
  } catch (const runtime::RuntimeError& e) {
    TellWriteFailure(ctx, file, what, e, tell);
    return false;
  }
  // Recording the file as mended lets a later failure under TellFailure::Once be told again.
  ui::WriteFailureMended(ctx.writeFailuresTold, file);
  ctx.svc.pump->Pump();
  return true;
}

void Tell(state::ProContext& ctx, const std::string& text, ui::Icon icon, std::string_view title, bool box) {
  // Falls back to the standard error when the caller asks for no box, when there is no box
  // service, or when the event pump has ended.
  if (!box || !ctx.boxes || ctx.svc.pump->Ended()) {
    std::cerr << "VexlorPro: " << text << std::endl;
    return;
  }
  ctx.boxes->Show(text, ui::Buttons::Ok, icon, title);
}

void NoteLostAtTheEnd(state::ProContext& ctx, std::string_view heading, const std::string& fileAndWhy) {
  std::vector<state::LostWrite>& lost = ctx.files.LostAtTheEnd;
  state::LostWrite write{std::string(heading), fileAndWhy};
  const auto same = [&](const state::LostWrite& w) { return w.heading == write.heading && w.fileAndWhy == write.fileAndWhy; };
  // A note whose heading and file text both match an earlier one is dropped.
  if (std::ranges::none_of(lost, same)) lost.push_back(std::move(write));
}

void TellLostAtTheEnd(state::ProContext& ctx) {
  // Taken before it is told: a box that the program's end closes has told it (on the
  // standard error too), and it is not told again.
  const std::vector<state::LostWrite> lost = std::move(ctx.files.LostAtTheEnd);
  // A moved-from vector is valid but unspecified, so clear() guarantees that nothing noted is told
  // twice.
  ctx.files.LostAtTheEnd.clear();
  std::string text;
  // Each heading once, where it first comes, with every file lost under it.
  for (auto first = lost.begin(); first != lost.end(); ++first) {
    const auto sameHeading = [&](const state::LostWrite& w) { return w.heading == first->heading; };
    // A heading already grouped earlier is skipped. For example, [A:f1, B:f2, A:f3] gives "A, f1,
    // f3" and then "B, f2".
    if (std::any_of(lost.begin(), first, sameHeading)) continue;
    text += (text.empty() ? "" : "\n\n") + first->heading;
    for (auto w = first; w != lost.end(); ++w) {
      if (sameHeading(*w)) text += "\n\n" + w->fileAndWhy;
    }
  }
  // When nothing was noted, the text stays empty and no message is shown.
  if (!text.empty()) Tell(ctx, text, ui::Icon::Exclamation, "VexlorPro 終了");
}

}  // namespace vx::mainfiles
