#pragma once
// Writing the main settings file: `SaveSettingsFile` with the current values (345
// lines) and `WriteDefaultSettingsFile` with the defaults (346 lines), both laid out by
// the settings table. Files are written whole under a temporary name and renamed, so a
// failed write leaves the old file as it was.
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainfiles/settings_table.h"

namespace vx::state {
struct ProContext;
}
namespace vx::platform {
class Paths;
}

namespace vx::mainfiles {

struct HandOverFile;

enum class SettingsForm { Save, Defaults };

// The text after "=" of one value line. Commas become "，" and line breaks blanks, so
// that the value reads back whole and no later value shifts.
std::string SettingsValueText(const SettingsRow& row, state::ProContext& ctx, SettingsForm form);
// Every line of the file, without line ends.
std::vector<std::string> SettingsFileLines(state::ProContext& ctx, SettingsForm form);

// A settings file lives in `BaseFolder` under a bare name: not empty, not "." or "..",
// no folder separator, drive colon or control character, at most 255 bytes, and no
// comma (value 0 could not carry it back).
bool IsBareSettingsFileName(std::string_view name);
// The name when it is bare, else "VexlorPro.cfg".
std::string BareSettingsFileName(std::string_view name);
// The chosen file lies in `BaseFolder` itself (not in a folder below or elsewhere).
bool SettingsFileInBaseFolder(const std::filesystem::path& chosen, const platform::Paths& paths);
// The name File > Open takes from the chosen file: its bare name when it lies in
// `BaseFolder`, else "VexlorPro.cfg".
std::string SettingsFileNameForOpen(const std::filesystem::path& chosen, const platform::Paths& paths);

// The hand-over file of the three programs that a settings file of this name would be:
// one of their names, letter case aside, or the same file as one of them (a link to it);
// null when none. Such a file is never loaded or saved as settings.
const HandOverFile* HandOverFileOf(const state::ProContext& ctx, std::string_view name);
// What it is, for a box: "「 EyeRet.cfg 」は、視点設定プログラム Ocumo が … ファイルです。", or
// for another name "「 Mine.cfg 」は「 EyeRet.cfg 」と同じファイルで、… ファイルです。".
std::string HandOverFileSentence(std::string_view name, const HandOverFile& file);

// Whether this run loaded the settings file, created it from the defaults or saved it;
// names compare as the file system's case-insensitive paths do.
bool SameSettingsFileName(std::string_view a, std::string_view b);
bool SettingsFileInHand(const state::ProContext& ctx, std::string_view name);
void MarkSettingsFileInHand(state::ProContext& ctx, std::string_view name);
// Whether a save under the name loses nothing: the file is in hand, or nothing of that
// name is there. A file this run could not load (or never came to load) is not.
bool SettingsFileMayBeWritten(const state::ProContext& ctx, std::string_view name);

// Why a settings save was not made, for a box: the line that names the file, why (and
// that the file is as it was), and what the user can do about it.
struct SettingsSaveFailure {
  std::string file;  // the bare name
  std::string headline;
  std::string reason;
  std::string remedy;
  // The runtime error of a write that failed, whole (a name where no file stands says what
  // stands there); none for a save refused before it was tried.
  std::exception_ptr error;
};

// Whatever is there under the name (File > Save As, where the user has chosen the file,
// and the resume snapshot), or only a file of this run (SettingsFileMayBeWritten: File >
// Save, the exit, a flight's end), so that a file this run could not load stays as the
// user left it.
enum class SettingsOverwrite { Any, InHandOnly };

// A hand-over file's name is refused before anything is taken in or written (the file is
// another program's, and one a save wrote as EyeRet.cfg would come back as viewpoints).
// Takes back "EyeRet.cfg" when present (viewpoints and APU sounds; one that does not read
// is told and kept aside, TakeBackEyeRetCfg) and writes the current values under the name
// (a name that is not bare becomes "VexlorPro.cfg"); a written file is in hand. The file
// handed back stays: the caller deletes it once every save it makes is written
// (DeleteTakenBackEyeRetCfg). Nothing when saved, else why not, without a box: the file as
// it was, and every value kept. A file that may not be written, a failed write, and a value
// holding a character CP932 lacks are such failures; the last names the field the user
// types it into (else the value) and the character with its code point
// (runtime::Cp932RefusalText). Also once the program's events are over (an end that cut
// its close short): then nothing is pumped, and an EyeRet.cfg that does not read is told on
// the standard error.
std::optional<SettingsSaveFailure> TrySaveSettingsFile(state::ProContext& ctx, std::string_view name,
                                                       SettingsOverwrite overwrite);
// The same with a failure told in a "設定値の保存" box (why, that the values are kept, and
// what to do): true when saved. The file saved (the resume snapshot too) holds the values
// handed back in EyeRet.cfg, which then goes.
bool SaveSettingsFile(state::ProContext& ctx, std::string_view name,
                      SettingsOverwrite overwrite = SettingsOverwrite::Any);
// SaveSettingsFile over a file of this run only (File > Save, a flight's end).
bool OverwriteSettingsFile(state::ProContext& ctx, std::string_view name);

// Writes the defaults under the name; value 0 is the current `SettingsFileName` and
// value 164 the current `SpecialEngineSoundOn`. File errors reach the caller.
void WriteDefaultSettingsFile(state::ProContext& ctx, std::string_view name);

}  // namespace vx::mainfiles
