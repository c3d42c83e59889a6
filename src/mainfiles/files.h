#pragma once
// The signal, hand-over and resume files that the main program writes for its companion
// programs, and the files it reads back. Each writer writes its file whole under
// `BaseFolder` (replacing an old one) and then pumps the window events once. A hand-over
// file that cannot be written is told (told_writes.h: the file, why, what the flight goes
// on without, what lets it be written) and its writer gives false; BEGIN.cfg's errors, and
// conversion errors of the values, are the runtime's and reach the caller.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "mainfiles/told_writes.h"

namespace vx::state {
struct ProContext;
}

namespace vx::mainfiles {

// The hand-over files of a run (EyeRet.cfg and BEGIN.cfg aside), in the order they are
// deleted: at the main window's load and close, and at the end of a flight.
inline constexpr std::array<std::string_view, 9> kHandOverFiles = {
    "\\Ocumo.cfg",     "\\EyeCheck.cfg", "\\EyeView.cfg", "\\EyeDoor.cfg", "\\EyeCargo.cfg",
    "\\vexlorEXP.cfg", "\\vexlorPB.cfg",  "\\vexlorSD.cfg", "\\vexlorLND.cfg"};

// Every file the three programs hand each other in `BaseFolder`, and what it is in a box's
// words. None of them is a settings file: none is opened, loaded or saved as one.
struct HandOverFile {
  std::string_view name;
  std::string_view what;  // "…ファイル", for "「 name 」は … です。"
};
inline constexpr std::array<HandOverFile, 11> kProgramHandOverFiles = {{
    {"BEGIN.cfg", "VexlorPro が起動したことを知らせる合図のファイル"},
    {"Ocumo.cfg", "VexlorPro が視点設定プログラム Ocumo に設定を渡すファイル"},
    {"EyeRet.cfg", "視点設定プログラム Ocumo が VexlorPro に視点の設定を返すファイル"},
    {"EyeCheck.cfg", "VexlorPro がコールアウトプログラム VexlorEXP に視点と出発案内の値を渡すファイル"},
    {"EyeView.cfg", "VexlorPro が VexlorEXP に外からの視点の回転を頼む合図のファイル"},
    {"EyeDoor.cfg", "VexlorPro が VexlorEXP に乗降ドアの視点を頼む合図のファイル"},
    {"EyeCargo.cfg", "VexlorPro が VexlorEXP に貨物ドアの視点を頼む合図のファイル"},
    {"vexlorEXP.cfg", "VexlorPro がコールアウトプログラム VexlorEXP に設定を渡すファイル"},
    {"vexlorPB.cfg", "VexlorPro が VexlorEXP にプッシュバックを頼むファイル"},
    {"vexlorSD.cfg", "VexlorPro が VexlorEXP に音量と飛行の値を渡すファイル"},
    {"vexlorLND.cfg", "VexlorEXP が VexlorPro に着陸を知らせる合図のファイル"},
}};

// The hand-over file of that name, letter case aside (as the programs find their files);
// null when the name is none of them.
const HandOverFile* HandOverFileNamed(std::string_view name);

// Value-less signal files.
void WriteBeginCfg(state::ProContext& ctx);
bool WriteEyeViewCfg(state::ProContext& ctx);
bool WriteEyeDoorCfg(state::ProContext& ctx);
bool WriteEyeCargoCfg(state::ProContext& ctx);

// FlightRestart内容.cfg from the committed briefing and the route.
bool WriteFlightRestartContents(state::ProContext& ctx);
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
// The values taken back from EyeRet.cfg that no settings file holds yet are the user's
// latest views: stored again over those a load brought in (the resume's snapshot, written
// before the viewpoint program handed them back). Nothing when none are waiting.
void KeepTakenBackEyeRetValues(state::ProContext& ctx);
// The settings that hold the values taken back from EyeRet.cfg are written: the file goes,
// unless the viewpoint program has handed back another since (which stays, to be taken in
// turn) or it cannot be deleted (it stays, and is taken again by the next start).
void DeleteTakenBackEyeRetCfg(state::ProContext& ctx);

// Ocumo.cfg: the main window's handle, `ViewTable`, `ApuSoundSettings`. The values an
// earlier viewpoint program handed back and nothing has taken yet are taken first, so
// that the new one starts from them.
bool WriteOcumoCfg(state::ProContext& ctx);
// vexlorEXP.cfg: the call switches, the call-out window's place, `ViewTable`, `ApuSoundSettings`.
bool WriteVexlorExpCfg(state::ProContext& ctx);
// EyeCheck.cfg: the view switch and the departure board's values. The route slots go as
// the main program's board takes them: a slot text that names no table entry (no number,
// outside 0 to 200) goes as an empty slot with no board name, which the call-out
// program's board refuses as the main program's does.
bool WriteEyeCheckCfg(state::ProContext& ctx);
// vexlorPB.cfg: the pushback values of `PushbackSettings`; the push is handed over
// (`PushHandedOver`, kept until the call-out program is seen to have ended or to have taken
// the file away at the push's end).
bool WriteVexlorPbCfg(state::ProContext& ctx);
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
// The cancel command: vexlorPB.cfg taken away (WithdrawPushbackFile), and a push that was
// handed over stopped through this program's link as well, so that a call-out program that
// does not answer (hung) does not leave the simulator pushing. File errors reach the caller.
void CancelPushback(state::ProContext& ctx);
// The call-out program has been seen to end, by itself or closed by this program. One that
// ended as it should took vexlorPB.cfg away with its push stopped; a push it may have left
// (its file still there, or withdrawn here and not seen answered) is stopped through this
// program's link, and the file taken away. True when the program left the push in the
// middle (its file still there). File errors reach the caller, the push stopped first.
bool CallOutProgramEnded(state::ProContext& ctx);
// vexlorSD.cfg: volumes, voice options, window place, flaps, speeds, heights, timing,
// route elevations and arrival position, landing values and flags. `tell`: the flight
// window's place, written again as the window moves, tells a failure once. Nothing once
// the flight window has closed (true: nothing is left unwritten).
bool WriteVexlorSdCfg(state::ProContext& ctx, TellFailure tell = TellFailure::EachTime);

}  // namespace vx::mainfiles
