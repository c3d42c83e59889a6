/*
 * Runs G0, the final boarding call in the departure lobby. RunBoardingPhase takes the departure
 * clock and fuel and clears the flight maxima. It then hands the inspection view's file to the
 * call-out program when the view switch is on, and begins the group. The slots are loaded through
 * PrepareBoardingAnnouncement, and the lobby murmur loops, or the special recording plays instead.
 * The departures board is shown only when no view is used. The call runs twice, then the view or
 * the board is taken down and the murmur ends.
 */
#include "announce/boarding_phase.h"

#include <array>
#include <string>

#include "announce/board.h"
#include "announce/departure_clock.h"
#include "announce/group_run.h"
#include "announce/lobby_chime.h"
#include "announce/route_region.h"
#include "announce/sound_slots.h"
#include "announce/spoken_digits.h"
#include "mainfiles/files.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "state/pro_context.h"

namespace vx::announce {
namespace {

// G0's parts in the sound slots.
namespace g0 {
// Slots 7 to 25, all filled by PrepareBoardingAnnouncement and loaded as one range at its end.
inline constexpr int kFirstCall = 7;  // final boarding call, first part
inline constexpr int kSecondCall = 8;
inline constexpr int kThirdCall = 9;
inline constexpr int kRepeat = 10;
inline constexpr int kMurmur = 11;  // looped
inline constexpr int kMurmurEnd = 12;
inline constexpr int kChime = 13;
inline constexpr int kAirline = 14;
inline constexpr int kArrivalAirport = 15;
inline constexpr int kFlightDigits = 16;  // to 19
inline constexpr int kHour = 20;
inline constexpr int kMinuteDigits = 21;  // and 22
inline constexpr int kGateDigits = 23;    // to 25
inline constexpr int kLastSlot = 25;
}  // namespace g0

constexpr std::string_view kSpecialRecording = "\\Wav\\himitu\\nw057\\G0搭乗案内.wav";

// Airline, hour, minute, flight number, destination, second part, gate, third part.
constexpr GroupStep kDetails[] = {
    PartStep(g0::kAirline, "Ｇ０：航空会社名"),
    PartStep(g0::kHour),
    DigitSteps(g0::kMinuteDigits, 2, &state::EngineState::MinuteDigitMask),
    DigitSteps(g0::kFlightDigits, 4, &state::EngineState::FlightDigitMask),
    PartStep(g0::kArrivalAirport, "Ｇ０：到着空港"),
    PartStep(g0::kSecondCall, "Ｇ０：出発案内２"),
    DigitSteps(g0::kGateDigits, 3, &state::EngineState::GateDigitMask),
    PartStep(g0::kThirdCall, "Ｇ０：出発案内３"),
};

constexpr std::string_view kViewSwitchOn = "ON";
constexpr std::string_view kEyeCheck = "\\EyeCheck.cfg";
// The group does not wait for the call-out program to take the inspection view's file.
constexpr HandOverFile kInspectionView{kEyeCheck, mainfiles::WriteEyeCheckCfg, "", "Ｇ０：視点切替なし"};
// Seconds the view gets before the call starts, in place of the board.
constexpr float kViewLeadSeconds = 10.0f;
constexpr float kSpecialCallSeconds = 10.0f;
constexpr float kBetweenCallsSeconds = 2.0f;
constexpr float kAfterCallSeconds = 3.0f;
constexpr float kViewTailSeconds = 7.0f;

// The minute is written with two digits, so 5 gives "05分発.wav".
std::string MinuteFile(int minute) { return "\\Wav\\Lob\\NumMinu\\" + runtime::Format(minute, "00") + "分発.wav"; }

// The departure minute: its tens digit in the running form followed by the ones' file,
// or one file for a whole ten; the mask says which of the two slots speak.
void SetMinuteSlots(state::ProContext& pro, int minute) {
  const int tens = minute / 10;
  const int ones = minute % 10;
  if (ones != 0)
    SetSlotFile(pro, g0::kMinuteDigits, "\\Wav\\Lob\\NumJ\\lo_nj" + runtime::IntText(tens) + ".wav");
  else
    SetSlotFile(pro, g0::kMinuteDigits, MinuteFile(tens * 10));
  // The second slot always gets the ones' file, even when the mask silences it.
  SetSlotFile(pro, g0::kMinuteDigits + 1, MinuteFile(ones));
  std::string& mask = pro.engine.MinuteDigitMask;
  // Minute 35 gives lo_nj3 then 05分発 with mask "11". Minute 30 gives the whole-ten file 30分発 in
  // the first slot with mask "10". Minute 7 gives mask "01", so only 07分発 speaks. Minute 0 also
  // gives "01", and 00分発 speaks.
  mask = tens != 0 ? "1" : "0";
  mask += (ones != 0 || tens == 0) ? "1" : "0";
}

// The fuel of the left, right and centre tank groups and of all tanks as the last
// simulator read left it: percent, pounds, gallons each.
void TakeDepartureFuel(state::ProContext& pro) {
  const auto& f = pro.sim.FuelTotals;
  // Left, right, centre, then total; each as percent, pounds, gallons.
  pro.briefing.DepartureFuel = {f.leftPercent,   f.leftLbs,   f.leftGallons,   f.rightPercent,
                                f.rightLbs,      f.rightGallons, f.centrePercent, f.centreLbs,
                                f.centreGallons, f.totalPercent, f.FuelTotalLbs,  f.totalGallons};
}

std::string ViewFaultCaption(const std::string& why) { return "Ｇ０：視点切替なし（" + why + "）"; }
std::string BoardFaultCaption(const std::string& why) { return "Ｇ０：パタパタ表示なし（" + why + "）"; }

}  // namespace

void PrepareBoardingAnnouncement(state::ProContext& pro) {
  state::EngineState& e = pro.engine;
  LoadSpecialRecording(pro, kSpecialRecording);

  SetSlotFile(pro, g0::kFirstCall, "\\Wav\\Lob\\出発最終案内.wav");
  SetSlotFile(pro, g0::kSecondCall, "\\Wav\\Lob\\お客様は.wav");
  SetSlotFile(pro, g0::kThirdCall, "\\Wav\\Lob\\お急ぎ下さい.wav");
  SetSlotFile(pro, g0::kRepeat, "\\Wav\\Lob\\繰返しお知らせ.wav");
  SetSlotFile(pro, g0::kMurmur, "\\Wav\\Lob\\zawazawa_m.wav");
  SetSlotFile(pro, g0::kMurmurEnd, "\\Wav\\Lob\\zawazawa_e.wav");

  SetSlotFile(pro, g0::kChime, LobbyChime(pro, DepartureAirportSlot(pro)));
  SetSlotFile(pro, g0::kAirline, EntryRecording("\\Wav\\Lob\\Cmp", AirlineSlot(pro), "\\LCOMP_"));
  SetSlotFile(pro, g0::kArrivalAirport, EntryRecording("\\Wav\\Lob\\Apt0", ArrivalAirportSlot(pro), "\\LAPT_"));
  // The returned mask says which of the four flight-number slots speak.
  e.FlightDigitMask = SetFlightNumberSlots(pro, g0::kFlightDigits, kLobbyFlightPlaces);

  // The departure's local time comes from events[0], which TakeDepartureClock sets before the
  // group loads.
  const auto& departure = pro.briefing.BriefingTimes.events[0];
  SetSlotFile(pro, g0::kHour, "\\Wav\\Lob\\NumHour\\" + runtime::Format(departure.localHour, "00") + "時.wav");
  SetMinuteSlots(pro, departure.localMinute);

  const SpokenNumber gate = BuildSpokenDigits(pro.briefing.TobBriefing.DepartureGate, kLobbyGatePlaces);
  SetSpokenDigitSlots(pro, g0::kGateDigits, gate);
  e.GateDigitMask = gate.mask;

  LoadSlotRange(pro, g0::kFirstCall, g0::kLastSlot);
}

// Used twice by AnnounceBoardingCall, once for the call and once for its repeat.
void AnnounceBoardingDetails(state::ProContext& pro) { GroupRun(pro, GroupId::G0).Steps(kDetails); }

void AnnounceBoardingCall(state::ProContext& pro) {
  GroupRun g(pro, GroupId::G0);
  UseVolumeIndex(pro, g.Spec().volumeIndex);
  g.Part(g0::kChime, "Ｇ０：チャイム");
  g.Part(g0::kFirstCall, "Ｇ０：出発案内１");
  AnnounceBoardingDetails(pro);
  g.Wait(kBetweenCallsSeconds);
  g.Part(g0::kRepeat, "Ｇ０：繰返し");
  AnnounceBoardingDetails(pro);
  // A call cut during the repeat skips the closing chime.
  if (g.Aborted()) return;
  g.Part(g0::kChime, "Ｇ０：チャイム");
}

void RunBoardingPhase(state::ProContext& pro) {
  state::EngineState& e = pro.engine;
  auto& pump = *pro.svc.pump;
  GroupRun g(pro, GroupId::G0);
  // Not const: a missing call-out program clears it below.
  bool viewSwitch = pro.main.ViewSwitchOption == kViewSwitchOn;
  const bool special = e.SpecialVoiceOn;

  pro.flight.FlightStage = 0;
  TakeDepartureClock(pro);
  TakeDepartureFuel(pro);
  ClearFlightMaxima(pro);

  // What could not be shown, reported when it fails and again where the group would
  // have taken it down. Without a call-out program to show the inspection view the group
  // runs as with the view switch off.
  std::string report;
  // The caption text is kept in report so it can be told at the start and again where the view or
  // board would come down.
  if (viewSwitch) {
    try {
      switch (g.HandOver(kInspectionView)) {
        case HandedOver::Written:
          break;
        case HandedOver::NotWritten:  // told by its writer
          report = ViewFaultCaption(std::string(kEyeCheck.substr(1)) + " を書き込めません");
          break;
        case HandedOver::NoCallOutProgram:
          viewSwitch = false;
          report = WithoutCallOutProgramCaption(kInspectionView);
          break;
      }
    } catch (const runtime::RuntimeError& error) {
      report = ViewFaultCaption(error.Text());
    }
  }
  // The view and the board never run together. A missing call-out program clears viewSwitch, so
  // the board can still show.
  const bool board = !viewSwitch && pro.briefing.TobBriefing.FlipBoardOn == 1;

  g.Begin();
  if (!report.empty()) g.Caption(report);
  // The slots load only after the group has begun and shown any fault caption.
  g.Load(PrepareBoardingAnnouncement);

  // The special recording plays once from position 0 instead of the looping murmur.
  if (special)
    g.PlayAt(kSpecialSlot, 0);
  else
    g.PlayLooping(g0::kMurmur);
  pump.Pump();

  if (viewSwitch) {
    g.Wait(kViewLeadSeconds);
  } else if (board) {
    g.Check();
    const datafiles::BoardShown shown = ShowFlightBoard(pro, datafiles::kDeparturesBoard);
    if (!shown.Shown()) {
      report = BoardFaultCaption(shown.fault);
      g.Caption(report);
    }
    pump.Pump();
  }

  // A cut group skips the call itself, but the teardown below still runs.
  if (!g.Aborted()) {
    if (special)
      g.Wait(kSpecialCallSeconds);
    else
      AnnounceBoardingCall(pro);
  }

  if (!report.empty()) g.Caption(report);
  if (viewSwitch) {
    g.Wait(kAfterCallSeconds);
    g.Check();
    // The view's file is deleted after the call's tail wait, then the view gets seven more
    // seconds.
    pro.svc.paths->DeleteIfExists(kEyeCheck);
    pump.Pump();
    g.Wait(kViewTailSeconds);
  } else {
    // The board comes down before the after-call wait, and only when this run showed it.
    // EyeCheck.cfg is deleted in this branch too, if it exists.
    if (board) CloseDepartureBoard(pro);
    g.Wait(kAfterCallSeconds);
    g.Check();
    pro.svc.paths->DeleteIfExists(kEyeCheck);
    pump.Pump();
  }

  pump.Pump();
  if (special) {
    g.WaitEnd(kSpecialSlot);
  } else {
    // The murmur's end part starts before the loop stops, and the group waits for that part to
    // finish.
    g.Play(g0::kMurmurEnd);
    pump.Pump();
    g.Stop(g0::kMurmur);
    pump.Pump();
    g.WaitEnd(g0::kMurmurEnd);
  }
  g.Close();
}

}  // namespace vx::announce
