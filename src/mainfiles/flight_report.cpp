#include "mainfiles/flight_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mainfiles/told_writes.h"
#include "platform/write_remedy.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "state/pro_context.h"
#include "ui/message_box.h"

namespace vx::mainfiles {
namespace {

constexpr const char* kBoxTitle = "フライトレポート";
constexpr const char* kLostAtTheEnd = "フライトの記録を書き込めないまま VexlorPro を終了します。次の記録は失われます。";

// One try at one record of a flight that waits.
struct Tried {
  datafiles::ReportWritten written;
  platform::WriteRemedy remedy;
};

using Writer = datafiles::ReportWritten (*)(const platform::Paths&, const platform::LocalDateTime&,
                                            const datafiles::FlightReportInputs&);

// A flight's three records in the order they are written.
struct RecordKind {
  bool state::FinishedFlightRecords::*waits;
  Writer writer;
};
constexpr RecordKind kRecords[] = {
    {&state::FinishedFlightRecords::report, &datafiles::WriteFlightReport},
    {&state::FinishedFlightRecords::valuesFile, &datafiles::WriteFlightReportValues},
    {&state::FinishedFlightRecords::log, &datafiles::AppendFlightCsv},
};

// The files and why, one paragraph each.
std::string FilesText(const std::vector<const Tried*>& records, bool withFaults) {
  std::string text;
  for (const Tried* t : records) {
    const std::string item = t->written.path.string() + (withFaults ? "\n" + t->written.fault : "");
    if (text.find(item) == std::string::npos) text += (text.empty() ? "" : "\n\n") + item;
  }
  return text;
}

// What lets the records be written, each remedy once.
std::string RemediesText(const std::vector<const Tried*>& failed) {
  std::string text;
  for (const Tried* t : failed) {
    const std::string line = platform::RemedyLines(t->remedy);
    if (text.find(line) == std::string::npos) text += line;
  }
  return text;
}

}  // namespace

datafiles::FlightReportInputs FlightReportInputsOf(const state::ProContext& pro) {
  datafiles::FlightReportInputs in;
  in.captainName = pro.main.CaptainName;
  in.tob = pro.briefing.TobBriefing;
  in.times = pro.briefing.BriefingTimes;
  in.route = pro.files.RouteAirports;
  in.routeDistanceKm = pro.files.RouteDistance;
  in.departureFuel = pro.briefing.DepartureFuel;
  in.fuel = pro.sim.FuelTotals;
  in.clouds = pro.sim.CloudLayers;
  in.outsideTemperature = pro.sim.OutsideTemperature;
  in.wind = pro.sim.WindAtAircraft;
  in.precipitationType = pro.sim.PrecipitationType;
  in.precipitationRate = pro.sim.PrecipitationRate;
  const state::LandingBriefingValues& landing = pro.flight.LandingBriefing;
  in.landingRunway = landing.LandingRunway;
  in.approachType = landing.ApproachType;
  in.approachVariant = landing.ApproachVariant;
  in.maxima = pro.sim.FlightMaxima;
  in.timeDiffCorrection = pro.main.TimeDiffCorrection;
  return in;
}

void KeepFlightRecords(state::ProContext& pro) {
  auto& waiting = pro.files.UnwrittenFlightRecords;
  // The values file holds the last flight only: an older flight's gives way.
  for (state::FinishedFlightRecords& older : waiting) older.valuesFile = false;
  std::erase_if(waiting, [](const state::FinishedFlightRecords& f) { return !f.Waits(); });
  state::FinishedFlightRecords flight;
  flight.values = FlightReportInputsOf(pro);
  flight.endedAt = pro.svc.clock->Now();
  waiting.push_back(std::move(flight));
}

std::optional<std::filesystem::path> WriteWaitingFlightRecords(state::ProContext& pro, RecordsChance chance) {
  auto& waiting = pro.files.UnwrittenFlightRecords;
  if (waiting.empty()) return std::nullopt;
  // A call that comes while another's write is under way (in one of its pumps) takes it
  // over: it goes on with what is left (a record that call could not write is tried
  // again), keeps what that call wrote of what was told, and tells the outcome; that call
  // stops at once, its tries told by this one. A record is marked written as soon as it
  // is, before any pump, so that no call writes it again.
  auto& write = pro.files.FlightRecordsWriting;
  const std::uint32_t turn = ++write.turn;
  const auto held = [&] { return write.turn == turn; };
  if (!write.underWay) write.writtenAsTold.clear();
  write.underWay = true;
  std::optional<std::filesystem::path> latestReport;
  std::vector<Tried> failed;
  for (std::size_t i = 0; held() && i < waiting.size(); ++i) {
    for (const RecordKind& kind : kRecords) {
      if (!held()) break;
      state::FinishedFlightRecords& flight = waiting[i];
      if (!(flight.*kind.waits)) continue;
      Tried t{kind.writer(*pro.svc.paths, flight.endedAt, flight.values), {}};
      if (t.written.Written()) {
        flight.*kind.waits = false;
        if (!flight.told.empty()) write.writtenAsTold.push_back(t.written.path.string());
        if (kind.waits == &state::FinishedFlightRecords::report && i + 1 == waiting.size())
          latestReport = t.written.path;
      } else {
        t.remedy = platform::RemedyForWrite(t.written.path, t.written.number);
        failed.push_back(std::move(t));
      }
      // Once the program's events are over (an end that cut its closing short) nothing is
      // pumped.
      pro.svc.pump->PumpIfRunning();
    }
  }
  if (!held()) return latestReport;
  write.underWay = false;
  const std::vector<std::string> writtenAsTold = std::move(write.writtenAsTold);
  write.writtenAsTold.clear();

  std::vector<const Tried*> failedTries;
  for (const Tried& t : failed) failedTries.push_back(&t);
  const std::string failedText = FilesText(failedTries, true);
  if (chance == RecordsChance::Last) {
    // Lost with the program: told by the end once its companion programs are over.
    for (const Tried& t : failed) NoteLostAtTheEnd(pro, kLostAtTheEnd, FilesText({&t}, true));
  }
  std::erase_if(waiting, [](const state::FinishedFlightRecords& f) { return !f.Waits(); });

  std::string writtenFiles;
  for (const std::string& file : writtenAsTold) {
    if (writtenFiles.find(file) == std::string::npos) writtenFiles += (writtenFiles.empty() ? "" : "\n\n") + file;
  }
  const std::string writtenText =
      "書き込めずに残してあったフライトの記録を書き込みました。\n\n" + writtenFiles;
  if (chance == RecordsChance::Last) {
    waiting.clear();
    // The end goes on: the records written are told without holding it.
    if (!writtenAsTold.empty()) Tell(pro, writtenText, ui::Icon::Information, kBoxTitle, false);
    return latestReport;
  }
  if (!writtenAsTold.empty()) {
    Tell(pro, writtenText, ui::Icon::Information, kBoxTitle);
    // A write that came under this box tells what fails itself.
    if (!held()) return latestReport;
  }
  // A retry that fails as the user was told before says nothing new.
  const bool toldAlike =
      std::ranges::all_of(waiting, [&](const state::FinishedFlightRecords& f) { return f.told == failedText; });
  for (state::FinishedFlightRecords& flight : waiting) flight.told = failedText;
  if (failed.empty() || toldAlike) return latestReport;
  Tell(pro,
       "フライトの記録を書き込めませんでした。\n\n" + failedText +
           "\n\n書き込めなかった記録の内容は VexlorPro の中に残してあります。\n" + RemediesText(failedTries) +
           "書き込めるようになれば、次のフライトの終わり、設定の保存（上書き保存、名前を付けて保存）、Start、"
           "VexlorPro の終了のいずれかのときに書き込みます。",
       ui::Icon::Exclamation, kBoxTitle);
  return latestReport;
}

}  // namespace vx::mainfiles
