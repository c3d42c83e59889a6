/*
 * Saves, loads and retires the flight resume snapshot, a settings file written under a fixed name
 * through the settings saver, together with its summary file. SaveFlightRestart writes the
 * snapshot and, only on success, drops the taken-back EyeRet.cfg and writes the summary.
 * LoadFlightRestart reads it back in resume mode and lays newer taken-back views over it.
 * EndFlightRestart deletes both files at the flight's end; a snapshot that will not go has its
 * file version kept in FinishedFlightSnapshot, which FlightRestartOffered compares so that this
 * run does not offer that same snapshot again.
 */
#include "mainfiles/flight_restart.h"

#include <filesystem>
#include <exception>
#include <optional>

#include "mainfiles/files.h"
#include "mainfiles/settings_file.h"
#include "mainfiles/settings_loader.h"
#include "mainfiles/settings_table.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "runtime/text_rules.h"
#include "state/pro_context.h"
#include "ui/message_box.h"

namespace vx::mainfiles {
namespace {

constexpr std::string_view kSnapshotLiteral = "\\FlightRestart.cfg";
constexpr std::string_view kSummaryLiteral = "\\FlightRestart内容.cfg";
constexpr WriteMeaning kSnapshotUnwritten{
    "途中データ保存",
    "途中再開の地点のファイルです。ここまでの地点は書き込まれていません。\n"
    "フライトが途中で終わると、ここからは再開できません（前に書き込めた地点があれば、そこから再開します）。"
    "フライトはそのまま続けます。"};

// The snapshot and its summary, when the snapshot exists.
void DeleteFlightRestartFiles(state::ProContext& ctx) {
  // The summary is deleted only when the snapshot was, so a summary without its snapshot is left
  // in place; a throw from the first delete skips the second.
  if (ctx.svc.paths->DeleteIfExists(kSnapshotLiteral)) ctx.svc.paths->DeleteIfExists(kSummaryLiteral);
}

}  // namespace

bool IsFlightRestartFileName(std::string_view name) {
  // substr(1) drops the leading backslash of each path literal, so the comparison is against the
  // bare file name.
  return SameSettingsFileName(name, kSnapshotLiteral.substr(1)) || SameSettingsFileName(name, kSummaryLiteral.substr(1));
}

void TakeAircraftTypeCode(state::TobBriefingValues& tob) {
  const std::string digits = runtime::Left(tob.AircraftTypeText, 2);
  if (!runtime::IsNumeric(digits)) return;
  // Example: "04 B75/76" gives "04", which is numeric, CDbl 4.0, Int 4, stored as 4. "B7…" is not
  // numeric and the code stays as the load set it; the range check keeps the value within int16.
  const double code = runtime::Int(runtime::CDbl(digits));
  if (code >= -99 && code <= 99) tob.AircraftTypeCode = static_cast<std::int16_t>(code);
}

bool SaveFlightRestart(state::ProContext& ctx) {
  const std::optional<SettingsSaveFailure> failure = TrySaveSettingsFile(ctx, kFlightRestartFileName, SettingsOverwrite::Any);
  if (failure) {
    const std::filesystem::path file = ctx.svc.paths->Under(kSnapshotLiteral);
    // A failure carries either an exception, rethrown to reach the runtime error's text for the
    // shared write-failure box, or its own reason and remedy texts composed into the box below.
    // Exception types other than RuntimeError leave this function.
    if (failure->error) {
      try {
        std::rethrow_exception(failure->error);
      } catch (const runtime::RuntimeError& e) {
        TellWriteFailure(ctx, file, kSnapshotUnwritten, e);
      }
    } else {
      ctx.boxes->Show("途中再開の地点「 " + file.string() + " 」を書き込めませんでした。\n" + failure->reason + "\n\n" +
                          std::string(kSnapshotUnwritten.meaning) + "\n" + failure->remedy,
                      ui::Buttons::Ok, ui::Icon::Exclamation, kSnapshotUnwritten.title);
    }
    return false;
  }
  // Only after the snapshot is on disk may EyeRet.cfg go. The summary's result is not checked, so
  // a summary that fails does not make the save false.
  DeleteTakenBackEyeRetCfg(ctx);  // its values are in the snapshot now
  WriteFlightRestartContents(ctx);
  return true;
}

bool LoadFlightRestart(state::ProContext& ctx) {
  // A snapshot that does not load leaves every value as it was and no resumed flight.
  if (!LoadSettingsFile(ctx, kFlightRestartFileName, SettingsLoad::Resume)) {
    ctx.main.ResumeRequested = false;
    return false;
  }
  // Views handed back by the viewpoint program since the snapshot was written (taken back
  // by this Start, kept until a settings file holds them) are newer than the snapshot's.
  KeepTakenBackEyeRetValues(ctx);
  // Derived after the load from the loaded type text; the taken-back views above do not touch it.
  TakeAircraftTypeCode(ctx.briefing.TobBriefing);
  ctx.svc.paths->DeleteIfExists("\\BEGIN.cfg");
  ctx.svc.pump->Pump();
  return true;
}

void EndFlightRestart(state::ProContext& ctx) {
  try {
    DeleteFlightRestartFiles(ctx);
  } catch (const runtime::RuntimeError& e) {
    const std::filesystem::path file = ctx.svc.paths->Under(kSnapshotLiteral);
    // The version of the file that resisted deletion is remembered. An empty version means the
    // snapshot itself is gone, so only the summary's delete failed.
    const std::string version = platform::FileVersion(file);
    ctx.files.FinishedFlightSnapshot = version;
    if (version.empty()) return;  // the snapshot went; only its summary stays, offered by nothing
    Tell(ctx,
         "途中再開の地点「 " + file.string() + " 」を削除できませんでした。\n" + e.Text() +
             "\n\nこのフライトは記録済みです。この地点からは再開しません。\n"
             "VexlorPro を次に起動する前に、このファイルを削除してください。",
         ui::Icon::Exclamation, kSnapshotUnwritten.title);
  }
}

bool FlightRestartOffered(state::ProContext& ctx) {
  const std::filesystem::path file = ctx.svc.paths->Under(kSnapshotLiteral);
  if (platform::NothingThere(file)) return false;
  std::optional<std::string>& finished = ctx.files.FinishedFlightSnapshot;
  // No mark, or a different version (a new snapshot written since), means the file is offered.
  // Only the exact snapshot marked as finished is withheld and its deletion retried, with a
  // failure ignored.
  if (!finished || *finished != platform::FileVersion(file)) return true;
  try {
    DeleteFlightRestartFiles(ctx);
  } catch (const runtime::RuntimeError&) {
  }
  return false;
}

}  // namespace vx::mainfiles
