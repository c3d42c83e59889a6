#include "mainfiles/told_writes.h"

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
  ui::WriteFailureMended(ctx.writeFailuresTold, file);
  ctx.svc.pump->Pump();
  return true;
}

void Tell(state::ProContext& ctx, const std::string& text, ui::Icon icon, std::string_view title, bool box) {
  if (!box || !ctx.boxes || ctx.svc.pump->Ended()) {
    std::cerr << "VexlorPro: " << text << std::endl;
    return;
  }
  ctx.boxes->Show(text, ui::Buttons::Ok, icon, title);
}

}  // namespace vx::mainfiles
