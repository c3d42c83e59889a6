#pragma once
// The signal, hand-over and resume files that the main program writes for its companion
// programs, and the files it reads back. Each writer writes its file whole under
// `BaseFolder` (replacing an old one) and then pumps the window events once; file and
// conversion errors are the runtime's and reach the caller.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vx::state {
struct ProContext;
}

namespace vx::mainfiles {

// The hand-over files of a run (EyeRet.cfg and BEGIN.cfg aside), in the order they are
// deleted: at the main window's load and close, and at the end of a flight.
inline constexpr std::array<std::string_view, 9> kHandOverFiles = {
    "\\Ocumo.cfg",     "\\EyeCheck.cfg", "\\EyeView.cfg", "\\EyeDoor.cfg", "\\EyeCargo.cfg",
    "\\vexlorEXP.cfg", "\\vexlorPB.cfg",  "\\vexlorSD.cfg", "\\vexlorLND.cfg"};

// Value-less signal files.
void WriteBeginCfg(state::ProContext& ctx);
void WriteEyeViewCfg(state::ProContext& ctx);
void WriteEyeDoorCfg(state::ProContext& ctx);
void WriteEyeCargoCfg(state::ProContext& ctx);

// FlightRestart内容.cfg from the committed briefing and the route.
void WriteFlightRestartContents(state::ProContext& ctx);
// FlightRestart内容.cfg into `RestartSummary`.
void ReadFlightRestartContents(state::ProContext& ctx);
// What EyeRet.cfg is taken back for: the title of the box that tells a file that does not
// read, and its last line, what goes on without the file's values.
struct EyeRetTakeBack {
  std::string_view title;
  std::string_view goesOn;
};
inline constexpr EyeRetTakeBack kEyeRetForStart{"Start", "フライトは、このファイルの視点を使わずに始めます。"};
inline constexpr EyeRetTakeBack kEyeRetForSave{"設定値の保存", "設定値は、このファイルの視点を使わずに保存します。"};
inline constexpr EyeRetTakeBack kEyeRetForViewpoint{"視点設定", "視点設定は、このファイルの視点を使わずに始めます。"};

// When EyeRet.cfg is there and its values have not been taken back yet: all of them into
// `ViewTable` and `ApuSoundSettings`, and one pump. The file is a hand-back: it stays until
// the settings that hold its values are written (DeleteTakenBackEyeRetCfg), so that a save
// that fails, or an end without one, leaves it for the next start; it is not taken twice.
// A file that does not read (another program's, one saved in UTF-8, one that may not be
// read) stops nothing and changes no value: one box names it and says that the work goes
// on without its values, and it is kept aside (its name and ".読込失敗") and taken away;
// one that cannot be kept aside stays where it is. Other file errors reach the caller.
void TakeBackEyeRetCfg(state::ProContext& ctx, const EyeRetTakeBack& purpose);
// The settings that hold the values taken back from EyeRet.cfg are written: the file goes,
// unless the viewpoint program has handed back another since (which stays, to be taken in
// turn) or it cannot be deleted (it stays, and is taken again by the next start).
void DeleteTakenBackEyeRetCfg(state::ProContext& ctx);

// Ocumo.cfg: the main window's handle, `ViewTable`, `ApuSoundSettings`. The values an
// earlier viewpoint program handed back and nothing has taken yet are taken first, so
// that the new one starts from them.
void WriteOcumoCfg(state::ProContext& ctx);
// vexlorEXP.cfg: the call switches, the call-out window's place, `ViewTable`, `ApuSoundSettings`.
void WriteVexlorExpCfg(state::ProContext& ctx);
// EyeCheck.cfg: the view switch and the departure board's values. The route slots go as
// the main program's board takes them: a slot text that names no table entry (no number,
// outside 0 to 200) goes as an empty slot with no board name, which the call-out
// program's board refuses as the main program's does.
void WriteEyeCheckCfg(state::ProContext& ctx);
// vexlorPB.cfg: the pushback values of `PushbackSettings`; the push is handed over
// (`PushHandedOver`, kept until the call-out program is seen to have ended or to have taken
// the file away at the push's end).
void WriteVexlorPbCfg(state::ProContext& ctx);
// This program takes vexlorPB.cfg away (a cancel, the flight's end, the program's end): the
// call-out program stops the push. The push stays handed over, now withdrawn, until the
// call-out program is seen to have ended; one this run knew nothing of is taken from the
// file first. A file already gone that this program never withdrew was taken away by the
// call-out program at the push's end: the push is done. True when a file was deleted; file
// errors reach the caller.
bool WithdrawPushbackFile(state::ProContext& ctx);
// This program takes one of its hand-over files away (kHandOverFiles): vexlorPB.cfg as
// WithdrawPushbackFile does, any other deleted. True when a file was deleted; file errors
// reach the caller.
bool WithdrawHandOverFile(state::ProContext& ctx, std::string_view literal);
// The pushback mode of a push handed over that the call-out program may still be
// performing (it has not been seen to end, nor to take the file away); nothing when none.
std::optional<std::int32_t> PushPerhapsUnderWay(state::ProContext& ctx);
// The call-out program has been seen to end by itself: it has stopped any push of its own.
void CallOutProgramEnded(state::ProContext& ctx);
// vexlorSD.cfg: volumes, voice options, window place, flaps, speeds, heights, timing,
// route elevations and arrival position, landing values and flags.
void WriteVexlorSdCfg(state::ProContext& ctx);

}  // namespace vx::mainfiles
