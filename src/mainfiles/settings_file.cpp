/*
 * Builds the main settings file's lines from kSettingsTable, writes them, and decides which names
 * may be written. SettingsFileLines walks the table once, putting each row's comment block before
 * an "=" line whose value SettingsValueText picks by the row's rule and the form.
 * TrySaveSettingsFile refuses, in this order, a hand-over file, a name not in hand when overwrite
 * is InHandOnly, and a value holding a character CP932 lacks; only then does it take back
 * EyeRet.cfg and write. A successful write marks the name in hand in
 * ctx.files.SettingsFilesInHand, keyed by the lowercased bare name, the same set the loader marks
 * after a load.
 */
#include "mainfiles/settings_file.h"

#include <cctype>
#include <cmath>

#include "datafiles/positional_text.h"
#include "mainfiles/files.h"
#include "platform/write_remedy.h"
#include "platform/event_pump.h"
#include "platform/file_errors.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "runtime/cp932.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "state/pro_context.h"
#include "ui/message_box.h"

namespace vx::mainfiles {
namespace {

// Maps the pointer variant to file text: monostate gives empty text, strings go through
// WritableValue, integers through IntText, and a NaN or infinity is written as "0".
std::string FieldText(const SettingsField& field) {
  struct Text {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string* t) const { return datafiles::WritableValue(*t); }
    std::string operator()(const std::int16_t* v) const { return runtime::IntText(*v); }
    std::string operator()(const std::int32_t* v) const { return runtime::IntText(*v); }
    // Only a number the loader can read back is written.
    std::string operator()(const double* v) const { return std::isfinite(*v) ? runtime::GeneralNumber(*v) : "0"; }
  };
  return std::visit(Text{}, field);
}

// Splits a block at each '\n'; an empty block adds no line, and a trailing '\n' adds a final empty
// line. Example: "a\nb" gives "a" and "b", while "a\n" gives "a" and "".
void AppendLines(std::vector<std::string>& lines, std::string_view block) {
  if (block.empty()) return;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = block.find('\n', start);
    lines.emplace_back(block.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// Every settings file sits directly under the base folder, so the name is appended after one
// backslash.
std::filesystem::path SettingsPath(const state::ProContext& ctx, std::string_view name) {
  return ctx.svc.paths->Under("\\" + std::string(name));
}

// The error pointer starts null; TrySaveSettingsFile sets it only for a write that threw.
SettingsSaveFailure NotSaved(std::string_view file, std::string reason, std::string remedy) {
  return {std::string(file), "設定ファイル「 " + std::string(file) + " 」を保存できませんでした。",
          std::move(reason) + "\n前に保存した内容はそのまま残っています。", std::move(remedy), nullptr};
}

// What to do about a save that failed: what keeps the folder from the save and how to
// mend it (Save As writes into the same folder, so it cannot help there), else another name.
std::string SaveRemedy(const platform::WriteRemedy& remedy) {
  // With no known fix the user is sent to Save As under another name. Otherwise the obstacle text
  // comes first, then the fix, and the line saying Save As cannot help is left out only for a full
  // disk.
  if (remedy.todo.empty()) return "「名前を付けて保存」で別の名前を付けて保存できます。";
  std::string text = remedy.what.empty() ? std::string() : remedy.what + "\n";
  text += remedy.todo + "から、もう一度保存してください。";
  if (remedy.obstacle != platform::WriteObstacle::DiskFull)
    text += "\n「名前を付けて保存」も同じフォルダーに保存するので、このままでは使えません。";
  return text;
}

// What the value is, for a box: the last comment line at or before its row ("シップ").
std::string SettingsValueLabel(std::size_t row) {
  // Counts down from row to 0 with the unsigned "i-- > 0" test, so row 0 is checked and i never
  // wraps. Each row keeps only the text after its last '\n', trimmed of ';' and spaces at both
  // ends; the nearest non-empty result wins, and empty is returned when no row up to row has one.
  for (std::size_t i = row + 1; i-- > 0;) {
    std::string_view comments = kSettingsTable[i].comments;
    const std::size_t lastLine = comments.rfind('\n');
    if (lastLine != std::string_view::npos) comments.remove_prefix(lastLine + 1);
    while (!comments.empty() && (comments.front() == ';' || comments.front() == ' ')) comments.remove_prefix(1);
    while (!comments.empty() && (comments.back() == ';' || comments.back() == ' ')) comments.remove_suffix(1);
    if (!comments.empty()) return std::string(comments);
  }
  return {};
}

// The values the user types as text, and where: the window by its title and the label
// beside the box, so that a box can send the user to the field to fix.
struct TypedField {
  // Compared with the row's position in kSettingsTable, not with the row's own index field.
  int index;
  std::string_view where;
};
// Two values may share one place, as 76 and 77 do; any row not listed here falls back to its
// number and label.
constexpr TypedField kTypedFields[] = {
    {48, "Takeoff Briefing の「航空会社」"},  {49, "Takeoff Briefing の「機種の選択」"},
    {50, "Takeoff Briefing の「便名」"},      {62, "Takeoff Briefing の「離陸滑走路」"},
    {76, "Takeoff Briefing の「スラスト」"},  {77, "Takeoff Briefing の「スラスト」"},
    {78, "Takeoff Briefing の「上昇」"},      {86, "Takeoff Briefing の「V1前」"},
    {87, "Takeoff Briefing の「V1後」"},      {89, "Takeoff Briefing の「リターン方式」"},
    {90, "Takeoff Briefing の「リターン方式」"}, {135, "Takeoff Briefing の「シップ」"},
    {173, "Landing Briefing の「アプローチ方式」"}, {174, "Landing Briefing の「アプローチ方式」"},
};

// The value for a box: the field the user types it into, else its number and label.
std::string SettingsValueName(std::size_t row) {
  for (const TypedField& f : kTypedFields) {
    // Linear scan; the first entry whose index equals the row position gives the place.
    if (static_cast<std::size_t>(f.index) == row) return std::string(f.where);
  }
  // The number shown is the row's index field, while the lookup above matched the row position.
  return "設定値 " + std::to_string(kSettingsTable[row].index) + "（" + SettingsValueLabel(row) + "）";
}

// The first value no save could write, a text holding a character CP932 lacks: the
// sentence that names the field and the character; empty when every value can be saved.
std::string UnsavableSettingsValue(state::ProContext& ctx) {
  // Rows are checked in table order and the first lacking character ends the search, so one save
  // reports at most one value.
  for (std::size_t i = 0; i < kSettingsTable.size(); ++i) {
    // The file name (value 0) must read back as the name of its file.
    const runtime::Cp932Keep keep = kSettingsTable[i].rule == SettingsRule::FileName ? runtime::Cp932Keep::SameCharacter
                                                                                      : runtime::Cp932Keep::Form;
    const std::string lacking =
        runtime::FirstCharacterCp932Lacks(SettingsValueText(kSettingsTable[i], ctx, SettingsForm::Save), keep);
    if (lacking.empty()) continue;
    return SettingsValueName(i) + "の文字：" + runtime::Cp932RefusalText(lacking);
  }
  return {};
}

}  // namespace

// Fixed rows always give their default text; FileName and CurrentInDefaults rows always give the
// current value, even for the defaults form; None and DefaultFileOnly rows give the default only
// in the defaults form and the current value otherwise.
std::string SettingsValueText(const SettingsRow& row, state::ProContext& ctx, SettingsForm form) {
  switch (row.rule) {
    case SettingsRule::Fixed:
      return std::string(row.defaultText);
    case SettingsRule::FileName:
    case SettingsRule::CurrentInDefaults:
      return FieldText(row.field(ctx));
    case SettingsRule::None:
    case SettingsRule::DefaultFileOnly:
      break;
  }
  return form == SettingsForm::Defaults ? std::string(row.defaultText) : FieldText(row.field(ctx));
}

// Header lines first, then per row its comment lines and one "=" value line, then the end line. In
// the defaults form a row's defaultFileComments, when set, take the place of its comments. The
// reserve is only a capacity hint.
std::vector<std::string> SettingsFileLines(state::ProContext& ctx, SettingsForm form) {
  std::vector<std::string> lines(kSettingsHeaderLines.begin(), kSettingsHeaderLines.end());
  lines.reserve(350);
  for (const auto& row : kSettingsTable) {
    const bool defaults = form == SettingsForm::Defaults && row.defaultFileComments;
    AppendLines(lines, defaults ? *row.defaultFileComments : row.comments);
    lines.push_back("=" + SettingsValueText(row, ctx, form));
  }
  lines.emplace_back(kSettingsEndLine);
  return lines;
}

// Checks byte by byte: separators, the drive colon, a comma, control bytes below 0x20 and 0x7f are
// refused, and bytes from 0x80 up are not refused by this loop. The 255 limit counts bytes, not
// characters.
bool IsBareSettingsFileName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || c == ',' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

std::string BareSettingsFileName(std::string_view name) {
  return IsBareSettingsFileName(name) ? std::string(name) : std::string(kDefaultSettingsFileName);
}

// equivalent compares the entries the two paths resolve to, so another spelling of the base folder
// still matches. Any error it reports gives false through ec, and a bare name has an empty parent
// and gives false too.
bool SettingsFileInBaseFolder(const std::filesystem::path& chosen, const platform::Paths& paths) {
  std::error_code ec;
  const auto folder = chosen.parent_path();
  return !folder.empty() && std::filesystem::equivalent(folder, paths.BaseFolder(), ec) && !ec;
}

std::string SettingsFileNameForOpen(const std::filesystem::path& chosen, const platform::Paths& paths) {
  return SettingsFileInBaseFolder(chosen, paths) ? BareSettingsFileName(chosen.filename().string()) : std::string(kDefaultSettingsFileName);
}

namespace {

// The name is made bare first, so a name that is not bare keys as the default file; each byte is
// then lowercased, so "Mine.CFG" and "mine.cfg" give one key.
std::string InHandKey(std::string_view name) {
  std::string key = BareSettingsFileName(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

bool SameSettingsFileName(std::string_view a, std::string_view b) { return InHandKey(a) == InHandKey(b); }

// A match by name comes first. Otherwise the bare name's path is compared with each program
// hand-over file through equivalent, whose error code is ignored, so only a match reported without
// error is returned.
const HandOverFile* HandOverFileOf(const state::ProContext& ctx, std::string_view name) {
  if (const HandOverFile* named = HandOverFileNamed(name)) return named;
  const std::filesystem::path settings = SettingsPath(ctx, BareSettingsFileName(name));
  for (const HandOverFile& file : kProgramHandOverFiles) {
    std::error_code ec;
    if (std::filesystem::equivalent(settings, SettingsPath(ctx, file.name), ec)) return &file;
  }
  return nullptr;
}

// When the name itself is the hand-over file's name the sentence just says what it is; otherwise
// it also names the file it is the same as.
std::string HandOverFileSentence(std::string_view name, const HandOverFile& file) {
  const std::string named = "「 " + std::string(name) + " 」は";
  if (HandOverFileNamed(name) == &file) return named + "、" + std::string(file.what) + "です。";
  return named + "「 " + std::string(file.name) + " 」と同じファイルで、" + std::string(file.what) + "です。";
}

bool SettingsFileInHand(const state::ProContext& ctx, std::string_view name) {
  return ctx.files.SettingsFilesInHand.contains(InHandKey(name));
}

void MarkSettingsFileInHand(state::ProContext& ctx, std::string_view name) {
  ctx.files.SettingsFilesInHand.insert(InHandKey(name));
}

// A name in hand is always writable. Otherwise only a not_found type from symlink_status allows
// the write, so any entry there, a link included even when its target is gone, blocks it.
bool SettingsFileMayBeWritten(const state::ProContext& ctx, std::string_view name) {
  if (SettingsFileInHand(ctx, name)) return true;
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(SettingsPath(ctx, BareSettingsFileName(name)), ec);
  return status.type() == std::filesystem::file_type::not_found;
}

std::optional<SettingsSaveFailure> TrySaveSettingsFile(state::ProContext& ctx, std::string_view name,
                                                       SettingsOverwrite overwrite) {
  const std::string file = BareSettingsFileName(name);
  // Checked before the overwrite rule, so even SettingsOverwrite::Any never writes over a
  // hand-over file.
  if (const HandOverFile* handOver = HandOverFileOf(ctx, file)) {
    return SettingsSaveFailure{file, "設定ファイル「 " + file + " 」には保存しません。",
                               HandOverFileSentence(file, *handOver) + "\n設定ファイルではありません。ファイルはそのまま残っています。",
                               "「名前を付けて保存」で、別の名前を付けて保存してください。", nullptr};
  }
  if (overwrite == SettingsOverwrite::InHandOnly && !SettingsFileMayBeWritten(ctx, file)) {
    return SettingsSaveFailure{file, "設定ファイル「 " + file + " 」は上書きしません。",
                               "この起動で読み込めていないファイルです。\nファイルの内容はそのまま残っています。",
                               "ファイルに残すには「名前を付けて保存」を使ってください。", nullptr};
  }
  // Checked before EyeRet.cfg is taken back, so that a refused save takes in nothing.
  if (const std::string unsavable = UnsavableSettingsValue(ctx); !unsavable.empty()) {
    return NotSaved(file, unsavable, "この文字を使わない内容に直してから保存してください。");
  }
  // The window events are pumped while they run: a save of an end cut short comes after them.
  auto& pump = *ctx.svc.pump;
  try {
    // EyeRet.cfg values are taken back before the lines are built, so the written file holds them.
    TakeBackEyeRetCfg(ctx, kEyeRetForSave);
    pump.PumpIfRunning();
    platform::WriteTextLinesAtomic(SettingsPath(ctx, file), SettingsFileLines(ctx, SettingsForm::Save));
  } catch (const runtime::RuntimeError& e) {
    // The remedy comes from the path and the error number; the caught exception itself is kept in
    // failure.error for the caller.
    SettingsSaveFailure failure =
        NotSaved(file, platform::FileWriteErrorReason(e), SaveRemedy(platform::RemedyForWrite(SettingsPath(ctx, file), e.Number())));
    failure.error = std::current_exception();
    return failure;
  }
  // Marked only after the write returned, so a failed write never puts the name in hand.
  MarkSettingsFileInHand(ctx, file);
  pump.PumpIfRunning();
  return std::nullopt;
}

bool SaveSettingsFile(state::ProContext& ctx, std::string_view name, SettingsOverwrite overwrite) {
  const std::optional<SettingsSaveFailure> failure = TrySaveSettingsFile(ctx, name, overwrite);
  if (!failure) {
    // Only on success; after a failure the handed-back file stays for a later save.
    DeleteTakenBackEyeRetCfg(ctx);  // its values are in a settings file now
    return true;
  }
  ctx.boxes->Show(failure->headline + "\n" + failure->reason + "\n\n今の設定値は VexlorPro の中に残っています。\n" +
                      failure->remedy,
                  ui::Buttons::Ok, ui::Icon::Exclamation, "設定値の保存");
  return false;
}

bool OverwriteSettingsFile(state::ProContext& ctx, std::string_view name) {
  return SaveSettingsFile(ctx, name, SettingsOverwrite::InHandOnly);
}

// A write error propagates before the mark, so a failed write leaves the name out of hand; the raw
// name marked and the bare name written share one key through InHandKey.
void WriteDefaultSettingsFile(state::ProContext& ctx, std::string_view name) {
  platform::WriteTextLinesAtomic(SettingsPath(ctx, BareSettingsFileName(name)),
                                 SettingsFileLines(ctx, SettingsForm::Defaults));
  MarkSettingsFileInHand(ctx, name);
  ctx.svc.pump->Pump();
}

}  // namespace vx::mainfiles
