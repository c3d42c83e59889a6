#pragma once
// The call-out program's side of its settings and hand-over files in BaseFolder. A value
// that is not a number, or does not fit, leaves its program value as it was and the
// reading goes on; a missing value does the same.
#include <string_view>

namespace vx::state {
struct ExpContext;
}

namespace vx::callout {

// vexlorEXP.cfg into the settings. A missing file raises the runtime's file-not-found error:
// its deletion is VexlorPro's word to end, never undone here.
void ReadExpSettings(state::ExpContext& exp);
// The default vexlorEXP.cfg, for a program started without one; the start alone writes it
// (ui::EndWatch::TakeControlFile).
void WriteDefaultExpSettings(state::ExpContext& exp);
// The hand-over files VexlorPro writes: vexlorPB.cfg, EyeCheck.cfg and vexlorSD.cfg. Each
// version of one is taken once: a file that appears, or is written again (VexlorPro writes
// a new one whole and renames it over the old), is read; the version read stays unread
// after, and so does one that does not read (not CP932 text, no read permission), which is
// told in one box naming the file, its line and what is not done, and stays where it is
// while the program goes on. So a file left in place under the polls is told once, and a
// good file written over a bad one is read.
// Whether `literal` ("\EyeCheck.cfg") is there in a version not taken yet.
bool HandOverFileWaiting(const state::ExpContext& exp, std::string_view literal);
// The readers, each false when the file was not read (none there, a version taken before,
// or one that does not read).
// Takes vexlorSD.cfg (reads it and deletes it).
bool ReadSoundSettings(state::ExpContext& exp);
// vexlorPB.cfg and EyeCheck.cfg; the callers delete them.
bool ReadPushbackSettings(state::ExpContext& exp);
bool ReadInspectionSettings(state::ExpContext& exp);
// What stands under the name of vexlorPB.cfg or EyeCheck.cfg and is no file (a folder, a
// named pipe, a link to a device) is not taken for the file; its reader tells it once, as
// it tells a file that does not read.
void TellHandOverNonFiles(state::ExpContext& exp);
// vexlorLND.cfg, the landing signal for the main program. One that cannot be written (a
// full disk, a folder in its place, a folder that takes no writes) is told in a box that
// names the file and why, says that the arrival announcement does not come by itself until
// it is written, and what lets it be written; the tick writes it as soon as it can
// (WritePendingLandedSignalFile), a failure alike told once.
void WriteLandedSignalFile(state::ExpContext& exp);
// The landing signal that could not be written, tried again (the tick's first step).
void WritePendingLandedSignalFile(state::ExpContext& exp);

}  // namespace vx::callout
