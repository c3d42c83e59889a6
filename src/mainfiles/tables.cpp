/*
 * Loads and saves the main program's airport and airline tables, and keeps each table's mark for a
 * change a picker made that has not been written yet. Loads go through ReadNamingTheFile with
 * kTableRemedy, so a read error reaches the caller with the file, the reason and the remedy. A
 * mark of -1 means a change is waiting. SaveChangedTable clears the mark only after a write that
 * did not throw. The Start writes any waiting change before it reads the table back, and the end
 * writes whatever still waits and notes each write that fails as lost.
 */
#include "mainfiles/tables.h"

#include "datafiles/airport_airline_tables.h"
#include "mainfiles/told_writes.h"
#include "mainfiles/unreadable_file.h"
#include "platform/event_pump.h"
#include "platform/file_errors.h"
#include "platform/paths.h"
#include "runtime/runtime_error.h"
#include "state/pro_context.h"
#include "ui/message_box.h"

namespace vx::mainfiles {

// The file named in the error is the one datafiles::LoadAirportTable reads; the events are pumped
// only after a load that did not throw.
void LoadAirportTable(state::ProContext& ctx) {
  ReadNamingTheFile(ctx.svc.paths->Under("\\" + std::string(datafiles::kAirportTableFile)), kTableRemedy,
                    [&] { datafiles::LoadAirportTable(*ctx.svc.paths, ctx.files.AirportTable); });
  ctx.svc.pump->Pump();
}
void LoadAirlineTable(state::ProContext& ctx) {
  ReadNamingTheFile(ctx.svc.paths->Under("\\" + std::string(datafiles::kAirlineTableFile)), kTableRemedy,
                    [&] { datafiles::LoadAirlineTable(*ctx.svc.paths, ctx.files.AirlineTable); });
  ctx.svc.pump->Pump();
}
void SaveAirportTable(state::ProContext& ctx) {
  datafiles::SaveAirportTable(*ctx.svc.paths, ctx.files.AirportTable);
  ctx.svc.pump->PumpIfRunning();
}
void SaveAirlineTable(state::ProContext& ctx) {
  datafiles::SaveAirlineTable(*ctx.svc.paths, ctx.files.AirlineTable);
  ctx.svc.pump->PumpIfRunning();
}

namespace {

// Returns a reference, so callers can test the mark and also clear it. Table::Airports selects the
// airport mark, and any other value selects the airline mark.
std::int16_t& ChangedMark(state::ProContext& ctx, Table table) {
  state::PickerState& pickers = ctx.briefing.Pickers;
  return table == Table::Airports ? pickers.AirportTableChanged : pickers.AirlineTableChanged;
}

}  // namespace

std::string TableLiteral(Table table) {
  return "\\" + std::string(table == Table::Airports ? datafiles::kAirportTableFile : datafiles::kAirlineTableFile);
}

void SaveChangedTable(state::ProContext& ctx, Table table) {
  if (table == Table::Airports) {
    SaveAirportTable(ctx);
  } else {
    SaveAirlineTable(ctx);
  }
  // Reached only when the save did not throw; an exception skips this line and the -1 mark stays.
  ChangedMark(ctx, table) = 0;
}

void LoadTablesForStart(state::ProContext& ctx) {
  for (const Table table : {Table::Airports, Table::Airlines}) {
    // Only a mark of exactly -1 forces a write. If the write fails, WriteOrTell has already told
    // it under "Start", and the table is not read back, so the changed table in memory is kept.
    // For example, with Airports at -1 and an unwritable file, there is one box, Airports is
    // skipped, and Airlines still loads.
    if (ChangedMark(ctx, table) == -1 &&
        !WriteOrTell(ctx, TableLiteral(table), {"Start", kTableChangeUnwritten}, [&] { SaveChangedTable(ctx, table); })) {
      continue;
    }
    if (table == Table::Airports) {
      LoadAirportTable(ctx);
    } else {
      LoadAirlineTable(ctx);
    }
  }
}

void SaveChangedTablesAtTheEnd(state::ProContext& ctx) {
  for (const Table table : {Table::Airports, Table::Airlines}) {
    // A table with no waiting change is not rewritten at the end.
    if (ChangedMark(ctx, table) != -1) continue;
    try {
      SaveChangedTable(ctx, table);
    } catch (const runtime::RuntimeError& e) {
      NoteLostAtTheEnd(ctx, "空港・航空会社の登録の変更を書き込めないまま VexlorPro を終了します。次のファイルへの変更は失われます。",
                       ctx.svc.paths->Under(TableLiteral(table)).string() + "\n" + platform::FileWriteErrorReason(e));
      // Given up and told once, with the end's other losses: a picker that the end closes
      // afterwards neither tries it again nor tells it in a box of its own.
      ChangedMark(ctx, table) = 0;
    }
  }
}
bool CheckTableFilesForStart(state::ProContext& ctx) {
  // An empty result means no table file is missing and the Start may go on.
  const auto message = datafiles::MissingTableFileMessage(*ctx.svc.paths);
  if (!message) return true;
  ctx.boxes->Show(*message, ui::Buttons::Ok, ui::Icon::Exclamation, "Start");
  return false;
}

}  // namespace vx::mainfiles
