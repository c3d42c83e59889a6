/*
 * Reads RandomFlight.cfg as CP932 text, parses it into a datafiles::RandomFlight, and copies its
 * date, departure time, airline choice, ship and two airports into the briefing, the airline and
 * airport tables and the first two route entries, then applies the route. A read or parse error is
 * shown in a box and changes none of that state, because parsing finishes before the first store.
 * The text read is kept in RandomFlightTaken. DeleteTakenRandomFlight later rereads the file and
 * deletes it only when it still matches that text, so a delete can follow only a successful
 * LoadRandomFlight.
 */
#include "mainfiles/random_flight.h"

#include <optional>
#include <utility>

#include "datafiles/random_flight.h"
#include "mainfiles/route.h"
#include "platform/event_pump.h"
#include "platform/file_errors.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "state/pro_context.h"
#include "ui/message_box.h"

namespace vx::mainfiles {
namespace {

// Field-by-field copy into the existing table record, so the slot's record object is overwritten
// in place.
void StoreAirport(const datafiles::RandomFlightAirport& from, state::AirportRecord& to) {
  to.ICAO = from.icao;
  to.選択ボタン = from.buttonName;
  to.空港名パタパタ = from.boardName;
  to.空港名詳細 = from.detailName;
  to.緯度 = from.latitude;
  to.経度 = from.longitude;
  to.高度 = from.elevation;
}

// The error text and the label line are each added only when non-empty; for a parse error the
// label names the value at fault, while a file error passes it empty.
void ReportUnusableFile(state::ProContext& ctx, const std::string& errorText, const std::string& label) {
  std::string text = "RandomFlight.cfg を読み込めません。";
  if (!errorText.empty()) text += "\n" + errorText;
  if (!label.empty()) text += "\n\n" + label + "正しくありません";
  text += "\n\nランダムフライトを取り込まずにフライトを開始します。\nファイルは削除せずに残します。";
  ctx.boxes->Show(text, ui::Buttons::Ok, ui::Icon::Exclamation, "ランダムフライト読込");
}

}  // namespace

bool LoadRandomFlight(state::ProContext& ctx) {
  datafiles::RandomFlight flight;
  std::string text;
  // Read and parse share one try, so no briefing or table value is touched until the whole file
  // has parsed.
  try {
    text = platform::ReadCp932TextFile(ctx.svc.paths->Under("\\RandomFlight.cfg"));
    ctx.svc.pump->Pump();
    flight = datafiles::ParseRandomFlight(text);
  } catch (const datafiles::RandomFlightError& e) {
    ReportUnusableFile(ctx, e.ErrorText(), e.Label());
    return false;
  } catch (const runtime::RuntimeError& e) {
    // A file error has no label, so the reason from FileErrorReason follows the error's own text
    // on a new line.
    ReportUnusableFile(ctx, e.Text() + "\n" + platform::FileErrorReason(e), "");
    return false;
  }

  auto& tob = ctx.briefing.TobBriefing;
  tob.FsYear = flight.year;
  tob.FsMonth = flight.month;
  tob.FsDay = flight.day;
  // Only the local hour and minute of the first briefing time event are set from the flight.
  auto& departureTime = ctx.briefing.BriefingTimes.events[0];
  departureTime.localHour = flight.departureHour;
  departureTime.localMinute = flight.departureMinute;
  // The slot is stored as decimal text; the import airline's names are written only when the
  // flight chose kImportAirlineSlot, so other airline entries stay as they were.
  ctx.briefing.SelectedAirlineIndex = runtime::IntText(flight.airlineSlot);
  if (flight.airlineSlot == state::kImportAirlineSlot) {
    auto& airline = ctx.files.AirlineTable[state::kImportAirlineSlot];
    airline.選択ボタン = flight.airlineButtonName;
    airline.会社名詳細 = flight.airlineDetailName;
  }
  tob.ShipName = flight.ship;

  auto& table = ctx.files.AirportTable;
  // Both airports are always written into the two import slots, but each route entry gets whatever
  // slot ResolveImportedAirportSlot returns for the ICAO code, the import slot and the table.
  StoreAirport(flight.departure, table[state::kImportDepartureSlot]);
  StoreAirport(flight.arrival, table[state::kImportArrivalSlot]);
  auto& route = ctx.files.RouteAirports;
  route[0].slot = runtime::IntText(datafiles::ResolveImportedAirportSlot(flight.departure.icao, state::kImportDepartureSlot, table));
  route[1].slot = runtime::IntText(datafiles::ResolveImportedAirportSlot(flight.arrival.icao, state::kImportArrivalSlot, table));
  // Applied only after both route slots are set.
  ApplyRouteAirports(ctx.files);
  // Stored last, so a set RandomFlightTaken means the whole import finished; the text is moved in,
  // not copied.
  ctx.files.RandomFlightTaken = std::move(text);
  return true;
}

// Does nothing unless an import succeeded this run.
void DeleteTakenRandomFlight(state::ProContext& ctx) {
  std::optional<std::string>& taken = ctx.files.RandomFlightTaken;
  if (!taken) return;
  std::string now;
  try {
    now = platform::ReadCp932TextFile(ctx.svc.paths->Under("\\RandomFlight.cfg"));
  } catch (const runtime::RuntimeError&) {
    return;  // gone, or no longer the file this run read
  }
  // The delete and the reset happen only on an exact text match; the delete may throw, which
  // leaves RandomFlightTaken set.
  if (now != *taken) return;
  ctx.svc.paths->DeleteIfExists("\\RandomFlight.cfg");
  taken.reset();
}

}  // namespace vx::mainfiles
