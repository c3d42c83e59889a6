#include "composition/ending_signals.h"

#include "composition/system_services.h"
#include "ui/event_boundary.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/scope_guard.h"

namespace vx::composition {

EndingSignals::EndingSignals(SystemServices& system)
    : system_(system), signals_([this] { End(); }, [this] { system_.processes.ReapEnded(); }) {}

void EndingSignals::End() {
  ui::DispatchEvent(system_.env, [this] {
    if (signalled) {
      signalled();
    } else {
      system_.pump.EndProgram();
    }
  });
}

void WindowClose::Signalled() {
  if (closing_) {
    if (system_.env.boxes.OpenBoxes() > 0) system_.pump.EndProgram();
    return;
  }
  ui::BusyFlag<bool> closing(closing_, true);
  // A window not yet loaded (a box of the start is up) unloads at once: the program ends.
  if (window_.Unload()) system_.pump.EndProgram();
}

}  // namespace vx::composition
