/*
 * Reads and writes the call-out program's files in the base folder: its own settings file, the
 * hand-over files VexlorPro leaves for it, and the landing signal. Every path goes through InBase,
 * which uses the path service when there is one and BaseFolder otherwise. Hand-over reads share
 * one map, HandOverVersionsTaken, keyed by the file name without its leading backslash and holding
 * the last version string taken. A version is recorded before its read, so a read that fails is
 * not tried again. A landing signal that cannot be written sets LandedSignalPending to -1, and
 * WritePendingLandedSignalFile writes it again on a later call.
 */
#include "callout/exp_files.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "datafiles/exp_settings_file.h"
#include "datafiles/eye_check_file.h"
#include "datafiles/pushback_file.h"
#include "datafiles/signal_files.h"
#include "datafiles/sound_settings_file.h"
#include "platform/file_errors.h"
#include "platform/file_read.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "runtime/runtime_error.h"
#include "state/exp_context.h"
#include "ui/message_box.h"
#include "ui/write_failures.h"

namespace vx::callout {
namespace {

using datafiles::BadValue;

// Literals start with a backslash, e.g. "\\vexlorEXP.cfg". Without a path service, a Paths is
// built from BaseFolder on each call.
std::filesystem::path InBase(const state::ExpContext& exp, std::string_view literal) {
  if (exp.svc.paths) return exp.svc.paths->Under(literal);
  return platform::Paths(exp.frame.BaseFolder).Under(literal);
}

}  // namespace

void ReadExpSettings(state::ExpContext& exp) {
  const auto file = InBase(exp, "\\vexlorEXP.cfg");
  state::ExpSettings& s = exp.settings;
  // The switches keep their state through the texts when their values are missing.
  datafiles::VexlorExpCfg record;
  // -1 is the on value here; any other value goes in as empty text.
  record.SpeedCallOption = s.SpeedCallOn == -1 ? "ON" : "";
  record.AltitudeCallOption = s.AltitudeCallOn == -1 ? "ON" : "";
  record.ExpWindowTop = s.ExpWindowTop;
  record.ExpWindowLeft = s.ExpWindowLeft;
  record.ViewPresets = s.ViewPresets;
  record.ApuSoundSettings = s.ApuSoundSettings;
  // The record is filled from the current settings first, so each field the file lacks or holds
  // badly comes back unchanged in the copy-back below.
  datafiles::ReadVexlorExpCfgFile(file, record, BadValue::Keep);
  s.SpeedCallOn = datafiles::CallSwitch(record.SpeedCallOption);
  s.AltitudeCallOn = datafiles::CallSwitch(record.AltitudeCallOption);
  s.ExpWindowTop = record.ExpWindowTop;
  s.ExpWindowLeft = record.ExpWindowLeft;
  s.ViewPresets = record.ViewPresets;
  s.ApuSoundSettings = record.ApuSoundSettings;
}

void WriteDefaultExpSettings(state::ExpContext& exp) {
  datafiles::WriteDefaultVexlorExpCfgFile(InBase(exp, "\\vexlorEXP.cfg"));
}

namespace {

// Appended to each hand-over reader's not-done text, in the box that names the file.
constexpr std::string_view kLeftInPlace = "ファイルはそのまま残っています。";

// Told from the call-out tick, whose calls go on and which writes the file once it can.
constexpr ui::WriteFailureBox kWriteFailureBox{"VEXLOR-EXP", "VexlorEXP", ui::Icon::Exclamation, true};
constexpr std::string_view kLandedSignalUnwritten =
    "VexlorPro に着陸を知らせるファイルです。書き込めるまで、到着のアナウンスは自動では始まりません。\n"
    "書き込めるようになりしだい VexlorEXP が書き込み、到着のアナウンスが始まります。";

// Drops the first character, so "\\EyeCheck.cfg" becomes "EyeCheck.cfg"; the literal must not be
// empty.
std::string NameOf(std::string_view literal) { return std::string(literal.substr(1)); }

// True only for a non-empty version that differs from the one recorded, or that has no record.
// Example: "v1" recorded and "v2" on disk gives true; "v1" on disk gives false.
bool NotTaken(const state::ExpContext& exp, std::string_view literal, const std::string& version) {
  if (version.empty()) return false;
  const auto it = exp.frame.HandOverVersionsTaken.find(NameOf(literal));
  return it == exp.frame.HandOverVersionsTaken.end() || it->second != version;
}

// Reads a hand-over file by `read`; see the header for the versions taken and for what a
// file that does not read gets.
bool ReadHandOverFile(state::ExpContext& exp, std::string_view literal, std::string_view notDone,
                      const std::function<bool(const std::filesystem::path&)>& read) {
  const auto file = InBase(exp, literal);
  const std::string version = platform::FileVersion(file);
  // Nothing to read, or this version was already taken.
  if (!NotTaken(exp, literal, version)) return false;
  // Taken before the read: the polls and ticks that run on while its box is up see it taken.
  exp.frame.HandOverVersionsTaken[NameOf(literal)] = version;
  try {
    bool taken = false;
    // `taken` stays false when the read raises, and the catch below handles it.
    platform::ReadNamingTheFile(file, std::string(notDone) + std::string(kLeftInPlace), [&] { taken = read(file); });
    return taken;
  } catch (const runtime::RuntimeError& e) {
    // Gone between the poll and the read (VexlorPro took it away): nothing to tell.
    if (e.Number() == runtime::kFileNotFound && !platform::FileExists(file)) return false;
    // With no box service the error goes to the caller, and the version is still recorded.
    if (!exp.boxes) throw;
    // Told from the file poll and the call-out tick, which go on while the box is up.
    exp.boxes->Tell(e.Text(), ui::Icon::Exclamation);
    return false;
  }
}

}  // namespace

bool HandOverFileWaiting(const state::ExpContext& exp, std::string_view literal) {
  // Only looks: unlike the readers, it records nothing in the taken map.
  return NotTaken(exp, literal, platform::FileVersion(InBase(exp, literal)));
}

bool ReadSoundSettings(state::ExpContext& exp) {
  // Only this reader passes on its read's own result; the other two return true whenever their
  // read returns.
  return ReadHandOverFile(exp, "\\vexlorSD.cfg", "音量と VexlorEXP の窓の位置は前のままです。", [&](const auto& file) {
    return datafiles::TakeVexlorSdCfgFile(file, exp.sd, BadValue::Keep);
  });
}

bool ReadPushbackSettings(state::ExpContext& exp) {
  return ReadHandOverFile(exp, "\\vexlorPB.cfg", "このファイルが読めるまで、プッシュバックは始まりません。",
                          [&](const auto& file) {
                            datafiles::ReadVexlorPbCfgFile(file, exp.pushback, BadValue::Keep);
                            return true;
                          });
}

bool ReadInspectionSettings(state::ExpContext& exp) {
  return ReadHandOverFile(exp, "\\EyeCheck.cfg", "点検視点への切り替えはしません。", [&](const auto& file) {
    datafiles::ReadEyeCheckCfgFile(file, exp.inspection, BadValue::Keep);
    return true;
  });
}

void TellHandOverNonFiles(state::ExpContext& exp) {
  const auto notAFile = [&exp](std::string_view literal) {
    return platform::LookAtFile(InBase(exp, literal)).NotAFile();
  };
  // The reader's own version check makes each version of a non-file entry told once, however many
  // polls see it.
  if (notAFile("\\vexlorPB.cfg")) ReadPushbackSettings(exp);
  if (notAFile("\\EyeCheck.cfg")) ReadInspectionSettings(exp);
}

void WriteLandedSignalFile(state::ExpContext& exp) {
  const auto file = InBase(exp, datafiles::SignalFileLiteral(datafiles::SignalFile::Landed));
  try {
    datafiles::WriteSignalFile(file, datafiles::SignalFile::Landed);
  } catch (const runtime::RuntimeError& e) {
    // -1 marks the signal for WritePendingLandedSignalFile to write again.
    exp.callout.LandedSignalPending = -1;
    ui::TellWriteFailureOnce(exp.boxes, exp.writeFailuresTold, kWriteFailureBox, file, e, kLandedSignalUnwritten);
    return;
  }
  exp.callout.LandedSignalPending = 0;
  // The message goes to the error stream only when ui::WriteFailureMended returns true for this
  // file.
  if (ui::WriteFailureMended(exp.writeFailuresTold, file))
    std::cerr << "VexlorEXP: " << file.string() << " is written now; VexlorPro starts the arrival announcement\n";
}

void WritePendingLandedSignalFile(state::ExpContext& exp) {
  // Any other value, such as the 0 set after a written signal, leaves it alone.
  if (exp.callout.LandedSignalPending == -1) WriteLandedSignalFile(exp);
}

}  // namespace vx::callout
