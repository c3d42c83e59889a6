#pragma once
// The call-out program's side of its settings and hand-over files in BaseFolder. A value
// that is not a number, or does not fit, leaves its program value as it was and the
// reading goes on; a missing value does the same.
namespace vx::state {
struct ExpContext;
}

namespace vx::callout {

// vexlorEXP.cfg into the settings; writes the default file first when there is none.
void ReadExpSettings(state::ExpContext& exp);
// The default vexlorEXP.cfg.
void WriteDefaultExpSettings(state::ExpContext& exp);
// The hand-over files VexlorPro writes. One that does not read (not CP932 text, no read
// permission) is told in one box that names the file, its line and what is not done, and
// stays where it is; the program goes on. The file is not read again until it changes, so
// a file that stays in place under the poll is told once; one written again is read again.
// Each is false when the file was not read (none there, or it does not read).
// Takes vexlorSD.cfg (reads it and deletes it).
bool ReadSoundSettings(state::ExpContext& exp);
// vexlorPB.cfg and EyeCheck.cfg; the callers delete them.
bool ReadPushbackSettings(state::ExpContext& exp);
bool ReadInspectionSettings(state::ExpContext& exp);
// vexlorLND.cfg, the landing signal for the main program.
void WriteLandedSignalFile(state::ExpContext& exp);

}  // namespace vx::callout
