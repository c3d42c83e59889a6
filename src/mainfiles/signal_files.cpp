#include "mainfiles/files.h"

#include <algorithm>

#include "datafiles/ocumo_files.h"
#include "datafiles/restart_summary.h"
#include "datafiles/signal_files.h"
#include "mainfiles/settings_loader.h"
#include "mainfiles/unreadable_file.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "state/pro_context.h"
#include "ui/message_box.h"

namespace vx::mainfiles {
namespace {

// What the flight goes on without when a signal file cannot be written.
constexpr WriteMeaning kEyeViewCfgUnwritten{
    "回転視点", "VexlorEXP に自機を外から眺める視点を頼むファイルです。\n回転視点は始まりません。"};
constexpr WriteMeaning kEyeDoorCfgUnwritten{
    "視点切替",
    "VexlorEXP に搭乗口を閉める視点を頼むファイルです。\n視点は切り替わりません。アナウンスはそのまま続けます。"};
constexpr WriteMeaning kEyeCargoCfgUnwritten{
    "視点切替",
    "VexlorEXP に貨物室の扉を閉める視点を頼むファイルです。\n視点は切り替わりません。アナウンスはそのまま続けます。"};
constexpr WriteMeaning kRestartContentsUnwritten{
    "途中データ保存",
    "途中再開の内容（航空会社、機材、空港）のファイルです。\n"
    "途中再開の地点は書き込みましたが、次の Start で再開を尋ねるときに、この内容は正しく表示されません。"};

void WriteSignal(state::ProContext& ctx, datafiles::SignalFile file) {
  datafiles::WriteSignalFile(ctx.svc.paths->Under(datafiles::SignalFileLiteral(file)), file);
  ctx.svc.pump->Pump();
}

bool WriteSignalOrTell(state::ProContext& ctx, datafiles::SignalFile file, const WriteMeaning& what) {
  return WriteOrTell(ctx, datafiles::SignalFileLiteral(file), what, [&] {
    datafiles::WriteSignalFile(ctx.svc.paths->Under(datafiles::SignalFileLiteral(file)), file);
  });
}

}  // namespace

namespace {

bool SameNameLetterCaseAside(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The run's hand-over files are all among them.
consteval bool EveryHandOverFileListed() {
  for (std::string_view literal : kHandOverFiles) {
    bool listed = false;
    for (const HandOverFile& file : kProgramHandOverFiles) listed = listed || literal.substr(1) == file.name;
    if (!listed) return false;
  }
  return true;
}
static_assert(EveryHandOverFileListed());

}  // namespace

const HandOverFile* HandOverFileNamed(std::string_view name) {
  for (const HandOverFile& file : kProgramHandOverFiles) {
    if (SameNameLetterCaseAside(file.name, name)) return &file;
  }
  return nullptr;
}

void WriteBeginCfg(state::ProContext& ctx) { WriteSignal(ctx, datafiles::SignalFile::Begin); }
bool WriteEyeViewCfg(state::ProContext& ctx) {
  return WriteSignalOrTell(ctx, datafiles::SignalFile::EyeView, kEyeViewCfgUnwritten);
}
bool WriteEyeDoorCfg(state::ProContext& ctx) {
  return WriteSignalOrTell(ctx, datafiles::SignalFile::EyeDoor, kEyeDoorCfgUnwritten);
}
bool WriteEyeCargoCfg(state::ProContext& ctx) {
  return WriteSignalOrTell(ctx, datafiles::SignalFile::EyeCargo, kEyeCargoCfgUnwritten);
}

bool WriteFlightRestartContents(state::ProContext& ctx) {
  const auto& tob = ctx.briefing.TobBriefing;
  const auto& route = ctx.files.RouteAirports;
  return WriteOrTell(ctx, "\\FlightRestart内容.cfg", kRestartContentsUnwritten, [&] {
    datafiles::WriteFlightRestartContentsFile(ctx.svc.paths->Under("\\FlightRestart内容.cfg"),
                                              {tob.AirlineName, tob.AircraftTypeText, route[0].name, route[1].name});
  });
}

void ReadFlightRestartContents(state::ProContext& ctx) {
  const auto file = ctx.svc.paths->Under("\\FlightRestart内容.cfg");
  ReadNamingTheFile(file, kRestartContentsRemedy,
                    [&] { datafiles::ReadFlightRestartContentsFile(file, ctx.main.RestartSummary); });
}

void TakeBackEyeRetCfg(state::ProContext& ctx, const EyeRetTakeBack& purpose) {
  const std::string name = "EyeRet.cfg";
  auto& taken = ctx.files.EyeRetTaken;
  if (platform::NothingThere(ctx.svc.paths->Under("\\" + name))) {
    taken.reset();
    return;
  }
  const auto file = ctx.svc.paths->Under("\\" + name);
  // Noted before the read: a file handed back while it is read is another, taken next time.
  const std::string version = platform::FileVersion(file);
  if (taken && taken->version == version) return;
  // Read into a copy: a file that does not read changes nothing.
  datafiles::EyeRetCfg values{ctx.files.ViewTable, ctx.main.ApuSoundSettings};
  try {
    datafiles::ReadEyeRetCfgFile(file, values);
  } catch (const runtime::RuntimeError& e) {
    taken.reset();
    const bool kept = KeepUnreadableFileAside(ctx, name);
    if (kept) {
      try {
        ctx.svc.paths->DeleteIfExists("\\" + name);
      } catch (const runtime::RuntimeError&) {
        // The copy is there; the file is read again (and kept aside again) the next time.
      }
    }
    const std::string where = kept ? "ファイルは「 " + name + std::string(kUnreadableCopySuffix) + " 」に移しました。"
                                   : "ファイルはそのまま残っています。";
    // Once the program's events are over (a save of an end cut short), on the standard error.
    Tell(ctx,
         "視点設定プログラムから返るファイル「 " + file.string() + " 」を読み込めません。\n" + e.Text() + "\n" +
             platform::FileErrorReason(e) + "\n\n" + where + "\n" + std::string(purpose.goesOn),
         ui::Icon::Exclamation, purpose.title);
    return;
  }
  taken = state::FilesState::EyeRetTakenBack{version, values.ViewPresets, values.ApuSoundSettings};
  KeepTakenBackEyeRetValues(ctx);
  ctx.svc.pump->PumpIfRunning();
}

void KeepTakenBackEyeRetValues(state::ProContext& ctx) {
  if (!ctx.files.EyeRetTaken) return;
  ctx.files.ViewTable = ctx.files.EyeRetTaken->views;
  ctx.main.ApuSoundSettings = ctx.files.EyeRetTaken->apu;
}

void DeleteTakenBackEyeRetCfg(state::ProContext& ctx) {
  auto& taken = ctx.files.EyeRetTaken;
  if (!taken) return;
  // One handed back since holds values not yet taken: it stays, to be taken in turn.
  if (platform::FileVersion(ctx.svc.paths->Under("\\EyeRet.cfg")) == taken->version) {
    try {
      ctx.svc.paths->DeleteIfExists("\\EyeRet.cfg");
    } catch (const runtime::RuntimeError&) {
      return;  // it stays, still taken: nothing of it is lost, and the next start takes it again
    }
  }
  taken.reset();
}

}  // namespace vx::mainfiles
