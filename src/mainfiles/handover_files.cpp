/*
 * Writes the hand-over files that the call-out and viewpoint programs read, and keeps track of the
 * push handed to the call-out program. Each file is written through WriteOrTell, with a
 * WriteMeaning giving the box's title and what goes on without the file if the write fails.
 * PushHandedOver is the shared state of the push. WriteVexlorPbCfg sets it, WithdrawPushbackFile
 * marks it withdrawn when this program deletes the file, and ForgetPushDoneByCallOutProgram clears
 * it when the file is gone without a withdrawal. PushPerhapsUnderWay, CancelPushback and
 * CallOutProgramEnded read that state to decide whether the push must also be stopped through the
 * simulator link.
 */
#include "mainfiles/files.h"


#include "datafiles/exp_settings_file.h"
#include "datafiles/eye_check_file.h"
#include "datafiles/ocumo_files.h"
#include "datafiles/pushback_file.h"
#include "datafiles/sound_settings_file.h"
#include "datafiles/table_entries.h"
#include "platform/event_pump.h"
#include "platform/paths.h"
#include "runtime/runtime_error.h"
#include "simlink/push_stop.h"
#include "simlink/simulator_link.h"
#include "state/pro_context.h"

namespace vx::mainfiles {
namespace {

// What the flight goes on without when a hand-over file cannot be written.
constexpr WriteMeaning kOcumoCfgUnwritten{"視点設定", "視点設定プログラム Ocumo の設定ファイルです。\nOcumo は起動しません。"};
constexpr WriteMeaning kVexlorExpCfgUnwritten{
    "VexlorEXP 起動",
    "コールアウトプログラム VexlorEXP の設定ファイルです。\n"
    "VexlorEXP は起動しません。このフライトでは、コールアウトとプッシュバックはありません。"};
constexpr WriteMeaning kEyeCheckCfgUnwritten{
    "視点切替",
    "VexlorEXP に点検の視点を頼むファイルです。\n視点は切り替わりません。アナウンスはそのまま続けます。"};
constexpr WriteMeaning kVexlorPbCfgUnwritten{
    "プッシュバック",
    "VexlorEXP にプッシュバックを頼むファイルです。\nプッシュバックは始まりません。アナウンスはプッシュバックなしで続けます。"};
constexpr WriteMeaning kVexlorSdCfgUnwritten{
    "VexlorEXP の設定",
    "VexlorEXP に音量と設定値（V1 などの速度、高度、着陸の値、窓の位置）を渡すファイルです。\n"
    "VexlorEXP は前の値のままコールアウトします。書き込めるようになれば、次に設定を確定したときに渡します。"};

}  // namespace

bool WriteOcumoCfg(state::ProContext& ctx) {
  // EyeRet.cfg is taken back first, so the views a previous viewpoint program returned are already
  // in ViewTable and ApuSoundSettings when they are written out for the new one.
  TakeBackEyeRetCfg(ctx, kEyeRetForViewpoint);
  return WriteOrTell(ctx, "\\Ocumo.cfg", kOcumoCfgUnwritten, [&] {
    datafiles::WriteOcumoCfgFile(ctx.svc.paths->Under("\\Ocumo.cfg"),
                                 {ctx.main.MainWindowHandle, ctx.files.ViewTable, ctx.main.ApuSoundSettings});
  });
}

bool WriteVexlorExpCfg(state::ProContext& ctx) {
  const auto& position = ctx.engine.SoundWindowPosition;
  return WriteOrTell(ctx, "\\vexlorEXP.cfg", kVexlorExpCfgUnwritten, [&] {
    datafiles::WriteVexlorExpCfgFile(ctx.svc.paths->Under("\\vexlorEXP.cfg"),
                                     {ctx.main.SpeedCallOption, ctx.main.AltitudeCallOption, position.expTop,
                                      position.expLeft, ctx.files.ViewTable, ctx.main.ApuSoundSettings});
  });
}

bool WriteEyeCheckCfg(state::ProContext& ctx) {
  const auto& tob = ctx.briefing.TobBriefing;
  const auto& route = ctx.files.RouteAirports;
  // The first briefing-time event supplies the board's local hour and minute; route[0] is the
  // departure airport and route[1] the arrival throughout this file.
  const auto& departure = ctx.briefing.BriefingTimes.events[0];
  datafiles::EyeCheckCfg values;
  values.InspectionDoorSwitch = ctx.main.ViewSwitchOption;
  values.InspectionBoardFlag = tob.FlipBoardOn;
  values.boardKind = "出発";
  values.gate = tob.DepartureGate;
  values.airlineSlot = ctx.briefing.SelectedAirlineIndex;
  values.flightNumber = tob.FlightNumber;
  values.hour = departure.localHour;
  values.minute = departure.localMinute;
  // The slots as the main program's own board takes them, so that both boards show the
  // same flight or none.
  values.departureSlot = datafiles::TableSlotText(route[0].slot);
  values.arrivalSlot = datafiles::TableSlotText(route[1].slot);
  const auto boardName = [&](const state::RouteAirport& airport) {
    // TableSlot turns the slot into a table entry, and the board name is that entry's 空港名パタパタ
    // field; both airports are looked up the same way.
    return datafiles::AirportEntry(ctx.files.AirportTable, datafiles::TableSlot(airport.slot)).空港名パタパタ;
  };
  values.departureBoardName = boardName(route[0]);
  values.arrivalBoardName = boardName(route[1]);
  // All values are gathered before the lambda, so only the file write itself sits inside the
  // attempt that WriteOrTell guards and tells.
  return WriteOrTell(ctx, "\\EyeCheck.cfg", kEyeCheckCfgUnwritten, [&] {
    datafiles::WriteEyeCheckCfgFile(ctx.svc.paths->Under("\\EyeCheck.cfg"), values);
  });
}

bool WriteVexlorPbCfg(state::ProContext& ctx) {
  const auto& pb = ctx.briefing.PushbackSettings;
  return WriteOrTell(ctx, "\\vexlorPB.cfg", kVexlorPbCfgUnwritten, [&] {
    datafiles::WriteVexlorPbCfgFile(ctx.svc.paths->Under("\\vexlorPB.cfg"),
                                    {pb.pushbackOn, pb.method, pb.speed, pb.turnRate, pb.turnBackSpeed, pb.distance,
                                     pb.turnDirection, pb.angleMode, pb.angle1, pb.angle2, pb.angle3});
    // This is reached only when the file write returns without throwing, so a failed write leaves
    // any earlier PushHandedOver untouched. A new hand-over always starts as not withdrawn.
    ctx.main.PushHandedOver = state::HandedOverPush{pb.method, false};
  });
}

namespace {

// The pushback mode of the vexlorPB.cfg that is there; nothing for one the call-out
// program cannot read either (it performs no push from it).
std::optional<std::int32_t> PushbackModeInFile(state::ProContext& ctx) {
  const auto file = ctx.svc.paths->Under("\\vexlorPB.cfg");
  datafiles::VexlorPbCfg values;
  try {
    // Read with BadValue::Keep. Only a RuntimeError from the read yields no mode, and then no push
    // record is built from the file.
    datafiles::ReadVexlorPbCfgFile(file, values, datafiles::BadValue::Keep);
  } catch (const runtime::RuntimeError&) {
    return std::nullopt;
  }
  return values.PushbackMode;
}

// A push handed over whose file is gone though this program never withdrew it: the
// call-out program took it away at the push's end, so the push is done.
void ForgetPushDoneByCallOutProgram(state::ProContext& ctx) {
  std::optional<state::HandedOverPush>& push = ctx.main.PushHandedOver;
  // A withdrawn push is never forgotten here: its missing file is this program's own deletion, and
  // the record waits for CallOutProgramEnded to clear it.
  if (push && !push->withdrawn && !ctx.svc.paths->Exists("\\vexlorPB.cfg")) push.reset();
}

}  // namespace

bool WithdrawPushbackFile(state::ProContext& ctx) {
  std::optional<state::HandedOverPush>& push = ctx.main.PushHandedOver;
  // This runs before the existence check, so a push the call-out program already finished is
  // cleared rather than being marked withdrawn below.
  ForgetPushDoneByCallOutProgram(ctx);
  if (!ctx.svc.paths->Exists("\\vexlorPB.cfg")) return false;
  // With no record (for example a push handed over by an earlier run), the mode is rebuilt from
  // the file so a later link stop knows which push kind to stop. An unreadable file leaves no
  // record.
  if (!push) {
    if (const std::optional<std::int32_t> mode = PushbackModeInFile(ctx)) push = state::HandedOverPush{*mode, false};
  }
  // The push is marked withdrawn whether or not this delete found the file; the result only
  // reports the deletion.
  const bool deleted = ctx.svc.paths->DeleteIfExists("\\vexlorPB.cfg");
  if (push) push->withdrawn = true;
  return deleted;
}

bool WithdrawHandOverFile(state::ProContext& ctx, std::string_view literal) {
  // The literal is compared exactly, backslash and letter case included, as the entries of
  // kHandOverFiles are spelled.
  if (literal == "\\vexlorPB.cfg") return WithdrawPushbackFile(ctx);
  return ctx.svc.paths->DeleteIfExists(literal);
}

std::optional<std::int32_t> PushPerhapsUnderWay(state::ProContext& ctx) {
  ForgetPushDoneByCallOutProgram(ctx);
  const std::optional<state::HandedOverPush>& push = ctx.main.PushHandedOver;
  if (!push) return std::nullopt;
  return push->mode;
}

void CancelPushback(state::ProContext& ctx) {
  // Only a cancel that actually deleted the file goes on to the link stop. With no file there,
  // nothing here stops the push, and a withdrawn record is left for CallOutProgramEnded.
  if (!WithdrawPushbackFile(ctx)) return;
  // Right after a withdrawal this still gives the mode, because a withdrawn push is not forgotten
  // until the call-out program is seen to end.
  if (const std::optional<std::int32_t> mode = PushPerhapsUnderWay(ctx))
    simlink::StopPushFromMainProgram(ctx, simlink::PushKindOfMode(*mode));
}

bool CallOutProgramEnded(state::ProContext& ctx) {
  const std::optional<std::int32_t> mode = PushPerhapsUnderWay(ctx);
  if (!mode) return false;
  // The file still there: the program went without the end of the push (killed, crashed).
  const bool leftInTheMiddle = !ctx.main.PushHandedOver->withdrawn;
  // The order is link stop, then record cleared, then file deleted. A delete that throws therefore
  // leaves the push already stopped and forgotten.
  simlink::StopPushFromMainProgram(ctx, simlink::PushKindOfMode(*mode));
  ctx.main.PushHandedOver.reset();
  ctx.svc.paths->DeleteIfExists("\\vexlorPB.cfg");
  return leftInTheMiddle;
}

bool WriteVexlorSdCfg(state::ProContext& ctx, TellFailure tell) {
  // Once the flight has ended there is no call-out program to hand values to: the file went
  // with the flight, and the next flight's start writes it anew from the values kept.
  if (ctx.engine.FlightWindowClosed) return true;
  const auto& b = ctx.briefing;
  const auto& tob = b.TobBriefing;
  const auto& timing = b.TimingSettings;
  const auto& route = ctx.files.RouteAirports;
  const auto& position = ctx.engine.SoundWindowPosition;
  datafiles::VexlorSdCfg v;
  constexpr int kVolumeEntries[7] = {21, 28, 26, 27, 4, 24, 25};  // towing, gear, touchdown, reverse, G4, approach check, landing
  for (int i = 0; i < 7; ++i) v.CallVolumeLevels[i] = b.VolumeSettings[kVolumeEntries[i]];
  v.GearNoiseIas = b.GearWindIas;
  v.TouchdownSoundSize = b.LargeAircraftLanding;
  v.VnavCallSwitch = b.VnavCallOn;
  v.ClimbThrustCallSwitch = b.ClimbThrustCallOn;
  v.ExpWindowTop = position.expTop;
  v.ExpWindowLeft = position.expLeft;
  const int type = tob.AircraftTypeCode;
  // Example: type code 2, 5 or 7 gives flap call variant 10; any other code, 0 included, gives 15.
  v.FlapCallVariant = (type == 2 || type == 5 || type == 7) ? 10 : 15;
  v.TakeoffFlap = tob.TakeoffFlap;
  v.CallV1 = tob.TakeoffV1;
  v.CallVR = tob.TakeoffVr;
  v.CallV2 = tob.TakeoffV2;
  v.MinimumsHeight1 = tob.ApproachingMinimumAltitude;
  v.MinimumsHeight2 = tob.MinimumAltitude;
  v.AfterTakeoffHeights = timing.takeoffAltitudes;
  v.FlapUpSpeeds = timing.takeoffFlapSpeeds;
  v.ApproachCheckHeight = timing.approachCheckAltitude;
  v.landingCheckHeight = timing.landingCheckAltitude;
  v.ApproachFlapSpeeds = timing.approachFlapSpeeds;
  v.SpeedReductionHeights = timing.reduceSpeedAltitudes;
  v.DepartureElevationFt = route[0].elevation;
  v.ArrivalElevationFt = route[1].elevation;
  v.GoAroundFlap = ctx.flight.LandingBriefing.GoAroundFlap;
  v.ArrivalLatitudeRaw = route[1].latitude;
  v.ArrivalLongitudeRaw = route[1].longitude;
  v.SpecialEngineSoundSwitch = b.SpecialEngineSoundOn;
  v.landingRunwayNumber = ctx.flight.LandingBriefing.LandingRunwayParts[0] + ctx.flight.LandingBriefing.LandingRunwayParts[1];
  v.AesDeparture = tob.DepartureAesFlag;
  v.AesArrival = tob.ArrivalAesFlag;
  v.CallElevationFt = tob.AircraftHeight;
  // `tell` is passed straight through, so callers that rewrite the window place as it moves can
  // have a failure told only once.
  return WriteOrTell(
      ctx, "\\vexlorSD.cfg", kVexlorSdCfgUnwritten,
      [&] {
        datafiles::WriteVexlorSdCfgFile(ctx.svc.paths->Under("\\vexlorSD.cfg"), v);
      },
      tell);
}

}  // namespace vx::mainfiles
