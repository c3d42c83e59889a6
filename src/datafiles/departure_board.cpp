/*
 * Exports the own flight to the departure-board program and closes that program again.
 * ShowDepartureBoard checks, in order, the folder, the program, the two airport slots and the
 * airline slot, and returns a fault with pid 0 at the first failure, before anything is written.
 * It then writes the settings, plan and timetable files through WriteAndPump, in that order, and
 * starts the program. The close functions share the caller's `taskId` and reset it to 0, so a
 * later call does nothing.
 */
#include "datafiles/departure_board.h"

#include <filesystem>
#include <system_error>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text_file.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace vx::datafiles {
namespace {

constexpr std::string_view kFolder = "\\vovu030\\";
constexpr float kBeforeCloseSeconds = 1.0f;

constexpr std::string_view kNoFolder = "vovu030 フォルダがありません";
constexpr std::string_view kNoProgram = "Vovu がありません";
constexpr std::string_view kBadAirline = "航空会社番号が正しくありません";
constexpr std::string_view kBadAirport = "空港番号が正しくありません";
constexpr std::string_view kNotStarted = "Vovu を起動できません";

// Gives "\vovu030\" followed by the name, for Paths::Under.
std::string Literal(std::string_view name) { return std::string(kFolder) + std::string(name); }

// The board program as it stands in the folder, with or without ".exe".
std::filesystem::path BoardProgram(const platform::Paths& paths) {
  // The ".exe" name is tried first. An empty path means that neither name stands there.
  for (std::string_view name : {"Vovu.exe", "Vovu"}) {
    const std::filesystem::path p = paths.Under(Literal(name));
    if (platform::FileExists(p)) return p;
  }
  return {};
}

// A text counts as a number exactly when runtime::CInt accepts it without throwing; the converted
// value is discarded.
bool IsNumber(const std::string& text) {
  try {
    runtime::CInt(text);
    return true;
  } catch (const runtime::RuntimeError&) {
    return false;
  }
}

void WriteAndPump(const BoardServices& s, std::string_view name, const std::vector<std::string>& lines) {
  const std::filesystem::path file = s.paths.Under(Literal(name));
  try {
    platform::WriteTextLinesAtomic(file, lines);
  } catch (const runtime::RuntimeError& e) {
    // `writeFailed` may be empty, so it is called only when set. The error is rethrown either way,
    // so ShowDepartureBoard stops and returns its text, and no pump follows a failed write.
    if (s.writeFailed) s.writeFailed(file, e);
    throw;
  }
  s.pump.Pump();
}

}  // namespace

BoardShown ShowDepartureBoard(const BoardServices& s, const BoardFlight& flight, const state::AirportTableArray& airports) {
  std::error_code ec;
  if (!std::filesystem::is_directory(s.paths.Under(kFolder), ec)) return {0, std::string(kNoFolder)};
  const std::filesystem::path program = BoardProgram(s.paths);
  if (program.empty()) return {0, std::string(kNoProgram)};
  if (!IsNumber(flight.airportSlots[0]) || !IsNumber(flight.airportSlots[1])) return {0, std::string(kBadAirport)};
  if (!IsNumber(flight.airlineSlot)) return {0, std::string(kBadAirline)};
  const BoardNumbers numbers = ReadBoardNumbers(flight);

  // Both names derive from `flight.kind`; for example, a kind "X" gives "X.ppl" and "X.pdt".
  const std::string plan = flight.kind + ".ppl";
  const std::string timetable = flight.kind + ".pdt";
  try {
    WriteAndPump(s, "Vovu.ini", BoardSettingsLines(s.paths.BaseText(), s.clock.Now()));
    // Destinations are drawn after Vovu.ini is written. Whether the first one is empty is passed
    // on to the timetable lines.
    const auto destinations = DrawBoardDestinations(numbers, airports, s.random);
    WriteAndPump(s, plan, BoardPlanLines(flight, numbers, destinations));
    WriteAndPump(s, timetable, BoardTimetableLines(flight, numbers, !destinations[0].empty(), s.random));
  } catch (const runtime::RuntimeError& e) {
    return {0, e.Text()};
  }

  // The timetable's full path is the only argument. An empty result means the start failed.
  const auto pid = s.processes.Start(program, {s.paths.Under(Literal(timetable)).string()}, true);
  if (!pid) return {0, std::string(kNotStarted)};
  return {*pid, {}};
}

void CloseDepartureBoard(platform::ProcessLauncher& processes, const std::function<void(float seconds)>& waitSeconds,
                         int& taskId) {
  // A `taskId` of 0 means there is no board. A board that has already ended is forgotten without
  // the wait or a Close.
  if (taskId == 0) return;
  if (!processes.IsRunning(taskId)) {
    taskId = 0;
    return;
  }
  waitSeconds(kBeforeCloseSeconds);
  CloseDepartureBoardNow(processes, taskId);
}

void CloseDepartureBoardNow(platform::ProcessLauncher& processes, int& taskId) {
  if (taskId != 0) processes.Close(taskId);
  taskId = 0;
}

}  // namespace vx::datafiles
