/*
 * The main window: it starts the program's side of things, holds the option combos and the
 * settings-file menu, and starts flights. Its close member gets the first say on every click of
 * every window, through env.takesClicks, and on the form's unload. Load opens the simulator
 * channels, writes BEGIN.cfg, deletes the hand-over files, loads the settings and installs the
 * desktop key hook, which feeds HandleDesktopKey. The combos and the file-name box mirror
 * pro_.main.MainWindow. ShowSettingsTexts copies state into the controls, and CopyOptionCombos
 * copies the controls back into state and into the options the flight reads. The 500-interval
 * timer ends the viewpoint mode once it is done, and re-shows the texts after any settings load
 * counted in MainWindow.loads.
 */
#include "mainwindow/frm_main.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "announce/flight_window_opener.h"
#include "announce/flight_windows.h"
#include "briefing/cabin_attendant_pictures.h"
#include "datafiles/table_entries.h"
#include "mainfiles/files.h"
#include "mainfiles/flight_report.h"
#include "mainfiles/flight_restart.h"
#include "mainfiles/random_flight.h"
#include "mainfiles/settings_file.h"
#include "mainfiles/settings_loader.h"
#include "mainfiles/tables.h"
#include "platform/write_remedy.h"
#include "mainwindow/command_keys.h"
#include "mainwindow/key_mode.h"
#include "mainwindow/key_sequence.h"
#include "mainwindow/start_lists.h"
#include "platform/event_pump.h"
#include "platform/key_hook.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "runtime/cp932.h"
#include "runtime/runtime_error.h"
#include "simlink/channels.h"
#include "simlink/main_channels.h"
#include "simlink/simulator_link.h"
#include "state/pro_context.h"
#include "ui/event_boundary.h"
#include "ui/file_dialog.h"
#include "ui/ui_env.h"
#include "ui/form_layout.h"
#include "ui/message_box.h"
#include "ui/scope_guard.h"
#include "ui/steps_that_go_on.h"

namespace vx::mainwindow {
namespace {

// Shown for each of the four summary fields when FlightRestart内容.cfg is absent.
constexpr const char* kNoSummary = "ｘｘｘ";
constexpr const char* kSettingsFileFilter = "VexlorPro ファイル (*.cfg)|*.cfg";

// The combo shows the text: one of its items, or the text added as an item of its own,
// so that a value the settings file holds goes back unchanged.
void ShowComboText(ui::ComboBox& combo, const std::string& text) {
  // Linear search for an item equal to the text. When none matches, the text is appended and
  // selected. A later call with the same text then finds that item instead of adding it a second
  // time.
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (combo.List(i) == text) {
      combo.SetListIndex(i);
      return;
    }
  }
  combo.AddItem(text);
  combo.SetListIndex(combo.ListCount() - 1);
}

}  // namespace

// close gets two callbacks: one that copies the combos into state, and one that closes the flight
// window. The constructor registers this window as engine.mainWindow, and the destructor clears
// that pointer only if it still points here.
FrmMain::FrmMain(ui::UiEnv& env, state::ProContext& pro, announce::FlightWindowOpener& flightWindow,
                 ui::Form& versionWindow)
    : Form(env, "frmMain"),
      close(pro, *this, [this] { CopyOptionCombos(); }, [this] { flightWindow_.CloseFlightWindow(); }),
      pro_(pro),
      flightWindow_(flightWindow),
      versionWindow_(versionWindow) {
  pro_.engine.mainWindow = this;
  // Every click of the program's windows asks the close whether it may start its work.
  env.takesClicks = [this] { return close.TakesNewWork(); };
  onLoad = [this] { frmMain_Form_Load(); };
  onQueryUnload = [this](bool& cancel, ui::UnloadMode) { close.QueryUnload(cancel); };
  onUnload = [this] { close.Unload(); };
  buttonStart.onClick = [this] { frmMain_buttonStart_Click(); };
  buttonExit.onClick = [this] { frmMain_buttonExit_Click(); };
  buttonOcumo.onClick = [this] { frmMain_buttonOcumo_Click(); };
  buttonFile.onClick = [this] { frmMain_mnuFileOpen_Click(); };
  mnuFileOpen.onClick = [this] { frmMain_mnuFileOpen_Click(); };
  mnuFileSave.onClick = [this] { frmMain_mnuFileSave_Click(); };
  mnuFileSaveAs.onClick = [this] { frmMain_mnuFileSaveAs_Click(); };
  mnuFileExit.onClick = [this] { frmMain_mnuFileExit_Click(); };
  mnuSetPB.onClick = [this] { frmMain_mnuSetPB_Click(); };
  mnuSetSound.onClick = [this] { frmMain_mnuSetSound_Click(); };
  mnuSetKey.onClick = [this] { frmMain_mnuSetKey_Click(); };
  mnuHelpDisp.onClick = [this] { frmMain_mnuHelpDisp_Click(); };
  mnuHelpVer.onClick = [this] { frmMain_mnuHelpVer_Click(); };
  // Runs on every tick, even when nothing has changed. RefreshSettingsTexts itself skips the work
  // unless a new settings load has happened.
  TimerOcumo.onTimer = [this] {
    EndViewpointModeWhenDone(pro_);
    RefreshSettingsTexts();
  };
}

FrmMain::~FrmMain() {
  Env().takesClicks = nullptr;
  if (pro_.engine.mainWindow == this) pro_.engine.mainWindow = nullptr;
}

namespace {

using K = ui::ControlKind;
constexpr double kFormWidth = 6360, kFormHeight = 5400;  // the menu bar included
// The main window's rows, laid out inside kFormWidth by kFormHeight.
constexpr ui::ControlRow kRows[] = {
    {"Label1", K::Label, 240, 120, 5760, 480, "VexlorPro 3", 18, true},
    {"Image1", K::Image, 240, 720, 2400, 2400},
    {"tbxファイル名", K::TextBox, 240, 3300, 5280, 330},
    {"buttonFile", K::CommandButton, 5580, 3300, 420, 330, "F"},
    {"label速度コール", K::Label, 2880, 780, 1560, 300, "速度コール"},
    {"combo速度コール", K::ComboBox, 4500, 720, 1500, 330},
    {"label高度コール", K::Label, 2880, 1200, 1560, 300, "高度コール"},
    {"combo高度コール", K::ComboBox, 4500, 1140, 1500, 330},
    {"label視点切替", K::Label, 2880, 1620, 1560, 300, "TOB 視点切替"},
    {"combo視点切替", K::ComboBox, 4500, 1560, 1500, 330},
    {"label時差修正", K::Label, 2880, 2040, 1560, 300, "時差修正"},
    {"combo時差修正", K::ComboBox, 4500, 1980, 1500, 330},
    {"labelBGM", K::Label, 2880, 2460, 1560, 300, "BGM"},
    {"comboBGM", K::ComboBox, 4500, 2400, 1500, 330},
    {"labelBGM繰返", K::Label, 2880, 2880, 1560, 300, "BGM 繰返"},
    {"comboBGM繰返", K::ComboBox, 4500, 2820, 1500, 330},
    {"buttonOcumo", K::CommandButton, 240, 3900, 1800, 495, "視点設定"},
    {"buttonStart", K::CommandButton, 2280, 3900, 1800, 495, "Start"},
    {"buttonExit", K::CommandButton, 4200, 3900, 1800, 495, "Exit"},
};

}  // namespace

ui::FormLayout FrmMain::Layout() { return {"frmMain", kFormWidth, kFormHeight, kRows}; }

// The combo items and texts set here are only the designer defaults. After Form_Load,
// ShowSettingsTexts replaces each text with the loaded value, adding it as an item if the list
// lacks it.
void FrmMain::Design() {
  SetCaption("VEXLOR-PRO  v3.02");
  SetBorderStyle(ui::BorderStyle::FixedSingle);
  Move(0, 0, kFormWidth, kFormHeight);
  ui::ApplyLayout(*this, kRows);
  Image1.SetStretch(true);
  tbxファイル名.SetLocked(true);

  struct Option {
    ui::ComboBox* combo;
    std::initializer_list<const char*> items;
    const char* text;
  };
  const Option options[] = {
      {&combo速度コール, {"ON", "OFF"}, "ON"},
      {&combo高度コール, {"ON", "OFF"}, "ON"},
      {&combo視点切替, {"ON", "OFF"}, "ON"},
      {&combo時差修正, {"ON", "OFF"}, "ON"},
      {&comboBGM, {"MP3", "MIDI", "OFF"}, "MP3"},
      {&comboBGM繰返, {"順次", "繰返", "ランダム"}, "ランダム"},
  };
  for (const Option& o : options) {
    o.combo->SetStyle(ui::ComboStyle::ListOnly);
    for (const char* item : o.items) o.combo->AddItem(item);
    o.combo->SetText(o.text);
  }
  TimerOcumo.SetInterval(500);
}

// `swallowed` starts false, so the key passes on unless HandleDesktopKey ran inside the dispatch
// and returned true.
bool FrmMain::frmMain_Nyankoro1_KeyHook(const platform::KeyEvent& key) {
  bool swallowed = false;
  ui::DispatchEvent(Env(), [&] { swallowed = HandleDesktopKey(pro_, key); });
  return swallowed;
}

// Re-shows the controls only when the window is loaded and MainWindow.loads has moved past the
// count last shown. A load made elsewhere, such as by a resumed flight, therefore reaches the
// combos.
void FrmMain::RefreshSettingsTexts() {
  if (Loaded() && shownLoads_ != pro_.main.MainWindow.loads) ShowSettingsTexts();
}

// The load count is recorded first, so RefreshSettingsTexts treats these texts as current.
void FrmMain::ShowSettingsTexts() {
  const state::MainWindowTexts& t = pro_.main.MainWindow;
  shownLoads_ = t.loads;
  tbxファイル名.SetText(t.tbxファイル名);
  ShowComboText(combo速度コール, t.combo速度コール);
  ShowComboText(combo高度コール, t.combo高度コール);
  ShowComboText(combo視点切替, t.combo視点切替);
  ShowComboText(combo時差修正, t.combo時差修正);
  ShowComboText(comboBGM, t.comboBGM);
  ShowComboText(comboBGM繰返, t.comboBGM繰返);
}

// Both the mirrored texts and the option fields are set from the same combo texts. The BGM mode
// and repeat mode go to the engine, and the four call and view options go to pro_.main.
void FrmMain::CopyOptionCombos() {
  RefreshSettingsTexts();  // values loaded since (a resumed flight's) win over the old texts
  state::MainWindowTexts& t = pro_.main.MainWindow;
  t.combo速度コール = combo速度コール.Text();
  t.combo高度コール = combo高度コール.Text();
  t.combo視点切替 = combo視点切替.Text();
  t.combo時差修正 = combo時差修正.Text();
  t.comboBGM = comboBGM.Text();
  t.comboBGM繰返 = comboBGM繰返.Text();
  pro_.engine.BgmMode = t.comboBGM;
  pro_.engine.BgmRepeatMode = t.comboBGM繰返;
  pro_.main.SpeedCallOption = t.combo速度コール;
  pro_.main.AltitudeCallOption = t.combo高度コール;
  pro_.main.ViewSwitchOption = t.combo視点切替;
  pro_.main.TimeDiffCorrection = t.combo時差修正;
}

// The ScopeGuard calls LoadFinished on every way out of this method, including an exception thrown
// after LoadBegun. The APU and pushback values set here are in place before LoadSettingsAtStartup
// runs.
void FrmMain::frmMain_Form_Load() {
  auto& pump = *pro_.svc.pump;
  close.LoadBegun();
  // A load that an error cut short leaves the window up all the same.
  ui::ScopeGuard finished([this] { close.LoadFinished(); });
  const platform::Paths& paths = *pro_.svc.paths;
  pro_.main.MainWindowHandle = static_cast<std::int32_t>(Handle());

  simlink::OpenMainChannels(pro_);
  {
    const state::ChannelHandleSet& h = pro_.sim.ChannelHandles;
    // Each refused channel among the eye, volume, stab and data channels is reported in a box, and
    // the load goes on.
    simlink::TellRefusedChannels(*pro_.boxes, {&h.eye, &h.vol, &h.stab, &h.data});
  }
  pro_.engine.FlightWindowReady = false;
  pro_.main.ApuSoundSettings = {{"右", "左"}, {"7", "10"}};
  auto& pushback = pro_.briefing.PushbackSettings;
  pushback.cockpitConversation = 1;
  pushback.engineStartSound = 1;
  pushback.voiceFileSet = 1;

  // A folder or disk that takes no writes does not keep the settings from loading.
  // EyeRet.cfg is not among the files cleaned: a hand-back whose values no settings file
  // holds yet stays for the first Start, 視点設定 or save to take.
  // What would let the folder take these writes (room on the disk, its permissions) is told
  // with them, each once.
  ui::StepsThatGoOn steps;
  std::string remedies;
  // Wraps one file step. A RuntimeError adds the remedy lines for that path and error number,
  // unless the same lines are already in `remedies`, and is then rethrown so StepsThatGoOn counts
  // the step as failed and runs the next one. For example, two deletes that both fail for lack of
  // disk room list that remedy once.
  const auto write = [&](std::string_view file, const std::string& what, const std::function<void()>& step) {
    steps.Run(what, [&] {
      try {
        step();
      } catch (const runtime::RuntimeError& e) {
        const std::string lines = platform::RemedyLines(platform::RemedyForWrite(paths.Under(file), e.Number()));
        if (remedies.find(lines) == std::string::npos) remedies += lines;
        throw;
      }
    });
  };
  write("\\BEGIN.cfg", "BEGIN.cfg の書き込み", [&] { mainfiles::WriteBeginCfg(pro_); });
  for (std::string_view file : mainfiles::kHandOverFiles) {
    // substr(1) drops the name's first character, the leading separator, so the message shows the
    // bare file name.
    write(file, std::string(file.substr(1)) + " の削除", [&] { paths.DeleteIfExists(file); });
    pump.Pump();
  }
  // One report covers every step that failed. The remedies follow after a blank line only when at
  // least one was collected.
  steps.Report(*pro_.boxes, "起動処理の一部ができませんでした。", "VexlorPro 起動",
               "\nVexlorPro のフォルダー：\n" + paths.BaseFolder().string() + (remedies.empty() ? "" : "\n\n" + remedies));

  // Settings are shown after they load, and before the BGM playlist and ATC lists are built from
  // the loaded state.
  mainfiles::LoadSettingsAtStartup(pro_);
  ShowSettingsTexts();
  pump.Pump();

  AdviseOnFlightReportCount(pro_);
  BuildBgmPlaylist(pro_);
  BuildAtcFileLists(pro_);

  // Without a key hook service the window runs with no desktop keys at all. The key input mode is
  // still reset to none.
  if (pro_.svc.keyHook) {
    pro_.svc.keyHook->SetHandler([this](const platform::KeyEvent& key) { return frmMain_Nyankoro1_KeyHook(key); });
  }
  SetKeyInputMode(pro_, kKeyModeNone);
  simlink::EnableNyankoro1(pro_);

  ShowCabinAttendantPicture();
  pump.Pump();
}

// The picture index is zero-based, with index 4 as the default. A fixed choice is one-based, so
// fixed 3 gives index 2. For choice 0 with a random source, Next() * 6 is truncated: 0.3 gives 1,
// so index 1, while 0.9 gives 5, which falls outside 0 to 4 and becomes 4. Any other choice
// without a fixed picture keeps 4.
void FrmMain::ShowCabinAttendantPicture() {
  const briefing::CabinAttendantPictureSet pictures = briefing::LoadCabinAttendantPictures(*pro_.svc.paths);
  const int choice = pro_.briefing.CabinAttendantChoice;
  std::size_t index = 4;  // the fifth picture stands for the random choice
  if (const std::optional<int> fixed = datafiles::FixedCabinAttendant(choice)) {
    index = static_cast<std::size_t>(*fixed - 1);
  } else if (choice == 0 && pro_.svc.random) {
    const int n = static_cast<int>(pro_.svc.random->Next() * 6);
    index = static_cast<std::size_t>(n >= 0 && n <= 4 ? n : 4);
  }
  Image1.SetPicture(pictures[index]);
}

// Sets ResumeRequested in all cases: false when no resume is offered, and otherwise the Yes or No
// answer. The summary fields are read from FlightRestart内容.cfg when it exists, or set to the
// placeholder otherwise.
void FrmMain::AskResumeFlight() {
  const platform::Paths& paths = *pro_.svc.paths;
  auto& summary = pro_.main.RestartSummary;
  if (!mainfiles::FlightRestartOffered(pro_)) {
    pro_.main.ResumeRequested = false;
    return;
  }
  if (!platform::NothingThere(paths.Under("\\FlightRestart内容.cfg"))) {
    mainfiles::ReadFlightRestartContents(pro_);
  } else {
    summary = {kNoSummary, kNoSummary, kNoSummary, kNoSummary};
  }
  const std::string text = "前回フライトの途中データがあります。  読込みますか？\n\n航空会社 ： " + summary.airline +
                           "\n使用機材 ： " + summary.aircraft + "\n出発空港 ： " + summary.departureAirport +
                           "\n到着空港 ： " + summary.arrivalAirport + "\n";
  const ui::Answer answer = pro_.boxes->Show(text, ui::Buttons::YesNo, ui::Icon::Question, "途中データ読込");
  pro_.main.ResumeRequested = answer == ui::Answer::Yes;
}

// Steps run in order: waiting records are written, the tables are checked (and a failed check
// refuses the Start with the window left as it is), EyeRet.cfg is taken back, the resume question
// is asked, and the options are copied.
void FrmMain::frmMain_buttonStart_Click() {
  auto& pump = *pro_.svc.pump;
  const platform::Paths& paths = *pro_.svc.paths;
  // While a flight runs, Start only brings its window to the front.
  if (flightWindow_.FlightWindowOpen()) {
    flightWindow_.OpenFlightWindow();
    return;
  }
  mainfiles::WriteWaitingFlightRecords(pro_, mainfiles::RecordsChance::NotTheLast);
  if (!mainfiles::CheckTableFilesForStart(pro_)) return;

  buttonExit.SetFocus();
  pump.Pump();
  mainfiles::TakeBackEyeRetCfg(pro_, mainfiles::kEyeRetForStart);
  pump.Pump();
  AskResumeFlight();

  // This comparison must come before CopyOptionCombos, which sets BgmMode to the combo text. After
  // that copy, a changed BGM mode would no longer be noticed and the playlist would not be
  // rebuilt.
  if (comboBGM.Text() != pro_.engine.BgmMode) {
    pro_.engine.BgmMode = comboBGM.Text();
    BuildBgmPlaylist(pro_);
  }
  CopyOptionCombos();

  // FlightWindowClosed is cleared before the flight starts, so a help panel opened during this
  // flight can act on it.
  pro_.engine.FlightWindowClosed = false;
  SetWindowState(ui::WindowState::Minimized);
  pump.Pump();
  // A table that cannot be read or saved refuses the Start: the main window comes back.
  try {
    mainfiles::LoadTablesForStart(pro_);
    // The random flight's airports and airlines are loaded and saved back into their tables only
    // when RandomFlight.cfg exists.
    if (!platform::NothingThere(paths.Under("\\RandomFlight.cfg"))) {
      mainfiles::LoadRandomFlight(pro_);
      pump.Pump();
      mainfiles::SaveAirportTable(pro_);
      pump.Pump();
      mainfiles::SaveAirlineTable(pro_);
      pump.Pump();
    }
  } catch (const runtime::RuntimeError&) {
    SetWindowState(ui::WindowState::Normal);
    throw;
  }
  flightWindow_.OpenFlightWindow();
}

void FrmMain::frmMain_buttonOcumo_Click() { StartViewpointProgram(pro_); }

void FrmMain::frmMain_buttonExit_Click() { close.Exit(); }

// Returns the bare file name when the chosen file can be used. Otherwise it shows a box and
// returns an empty string. A resume file in the base folder and a name with characters CP932
// cannot keep each get a box of their own. Every other case, including any file outside the base
// folder, gets the base-folder box. `title` chooses the wording: "開く" asks for another file, and
// anything else asks for another name.
std::string FrmMain::SettingsFileChosenInBase(const std::string& chosen, const char* title) {
  const platform::Paths& paths = *pro_.svc.paths;
  const std::filesystem::path file(chosen);
  const std::string name = file.filename().string();
  // The resume point and its summary are the flight's own: settings saved or opened under
  // their names would be offered as a flight to resume, overwritten by the next flight's
  // resume point and deleted at its end.
  if (mainfiles::SettingsFileInBaseFolder(file, paths) && mainfiles::IsFlightRestartFileName(name)) {
    pro_.boxes->Show("「 " + name + " 」は、VexlorPro がフライトを途中から再開するために残すファイルです。\n" +
                         "設定ファイルとしては使いません。ファイルはそのまま残っています。\n\n" +
                         (std::string_view(title) == "開く" ? "別の設定ファイルを選んでください。" : "別の名前を付けてください。"),
                     ui::Buttons::Ok, ui::Icon::Exclamation, title);
    return {};
  }
  if (mainfiles::SettingsFileInBaseFolder(file, paths) && mainfiles::IsBareSettingsFileName(name)) {
    // The name is kept in CP932 (value 0 of "VexlorPro.cfg"): a character that does not
    // read back as itself would come back as another name at the next start, which would
    // load the defaults.
    const std::vector<std::string> lost = runtime::CharactersCp932Lacks(name, runtime::Cp932Keep::SameCharacter);
    if (lost.empty()) return name;
    std::string listed;
    // Each refused character is listed on its own line.
    for (const std::string& c : lost) listed += (listed.empty() ? "" : "\n") + runtime::Cp932RefusalText(c);
    pro_.boxes->Show("設定ファイル名「 " + name + " 」には、設定ファイルに記録できない文字があります：\n\n" + listed +
                         "\n\nこのままでは次回の起動時にこのファイルを読み込めません。\nこれらの文字を使わない名前" +
                         (std::string_view(title) == "開く" ? "に変えてから開いてください。" : "を付けてください。"),
                     ui::Buttons::Ok, ui::Icon::Exclamation, title);
    return {};
  }
  pro_.boxes->Show("設定ファイルは VexlorPro のフォルダーにあるものだけを使えます。\n\n" + chosen +
                       "\n\nVexlorPro のフォルダー：\n" + paths.BaseFolder().string(),
                   ui::Buttons::Ok, ui::Icon::Exclamation, title);
  return {};
}

// A cancelled dialog or an empty choice ends the method. The name is stored in both the file state
// and the mirrored texts before ShowSettingsTexts, so the box shows the new name.
void FrmMain::frmMain_mnuFileOpen_Click() {
  const platform::Paths& paths = *pro_.svc.paths;
  const std::optional<std::string> chosen =
      Env().fileDialogs.Open({"開く", kSettingsFileFilter, paths.BaseFolder().string(), ""});
  if (!chosen || chosen->empty()) return;
  const std::string name = SettingsFileChosenInBase(*chosen, "開く");
  if (name.empty()) return;
  // A load that fails has said why in its own box and kept every value.
  if (!mainfiles::LoadSettingsFile(pro_, name, mainfiles::SettingsLoad::Open)) return;
  pro_.files.SettingsFileName = name;
  pro_.main.MainWindow.tbxファイル名 = name;
  ShowSettingsTexts();
  pro_.boxes->Show(name + " を読み込みました", ui::Buttons::Ok, ui::Icon::Information, "開く");
  tbxファイル名.SetText(name);
  pro_.svc.pump->Pump();
}

// An empty file-name box falls back to the default settings file name. The waiting flight records
// are written whether or not the save succeeded.
void FrmMain::frmMain_mnuFileSave_Click() {
  std::string& name = pro_.files.SettingsFileName;
  if (tbxファイル名.Text().empty()) {
    name = std::string(mainfiles::kDefaultSettingsFileName);
    tbxファイル名.SetText(name);
    pro_.svc.pump->Pump();
  }
  // A save that fails, or a file this run could not load, has said why in its own box.
  const bool saved = mainfiles::OverwriteSettingsFile(pro_, name);
  mainfiles::WriteWaitingFlightRecords(pro_, mainfiles::RecordsChance::NotTheLast);
  if (!saved) return;
  pro_.boxes->Show(name + " に上書き保存しました", ui::Buttons::Ok, ui::Icon::Information, "上書き保存");
}

// On failure the previous name is restored, so SettingsFileName never names a file that was not
// written. The mirrored texts and the text box change only after a successful save.
void FrmMain::frmMain_mnuFileSaveAs_Click() {
  const platform::Paths& paths = *pro_.svc.paths;
  const std::optional<std::string> chosen =
      Env().fileDialogs.Save({"保存", kSettingsFileFilter, paths.BaseFolder().string(), ""});
  if (!chosen || chosen->empty()) return;
  const std::string name = SettingsFileChosenInBase(*chosen, "保存");
  if (name.empty()) return;
  // The file names itself in its first value, so the name is current while it is written.
  const std::string previous = pro_.files.SettingsFileName;
  pro_.files.SettingsFileName = name;
  const bool saved = mainfiles::SaveSettingsFile(pro_, name);
  mainfiles::WriteWaitingFlightRecords(pro_, mainfiles::RecordsChance::NotTheLast);
  if (!saved) {
    pro_.files.SettingsFileName = previous;
    return;
  }
  pro_.main.MainWindow.tbxファイル名 = name;
  pro_.boxes->Show(name + " に保存しました", ui::Buttons::Ok, ui::Icon::Information, "保存");
  tbxファイル名.SetText(name);
  pro_.svc.pump->Pump();
}

void FrmMain::frmMain_mnuFileExit_Click() { frmMain_buttonExit_Click(); }

// Each settings window opened from the menu is marked as not from the flight, so closing it does
// not bring the simulator to the front.
void FrmMain::frmMain_mnuSetPB_Click() {
  pro_.briefing.PushbackFormFromFlight = false;
  announce::ShowFlightFormOnTop(pro_, announce::FlightForm::frmPB);
  pro_.svc.pump->Pump();
}

void FrmMain::frmMain_mnuSetSound_Click() {
  pro_.briefing.VoiceFormFromFlight = false;
  announce::ShowFlightFormOnTop(pro_, announce::FlightForm::frm音声設定);
  pro_.svc.pump->Pump();
}

void FrmMain::frmMain_mnuSetKey_Click() {
  pro_.main.KeyFormFromFlight = false;
  announce::ShowFlightFormOnTop(pro_, announce::FlightForm::frmキー設定);
  pro_.svc.pump->Pump();
}

// The help panel opened from here has HelpFromFlight false, so its flight buttons only close it.
void FrmMain::frmMain_mnuHelpDisp_Click() {
  pro_.main.HelpFromFlight = false;
  announce::ShowFlightFormOnTop(pro_, announce::FlightForm::frmHelp);
  pro_.svc.pump->Pump();
}

// The version window is loaded and made topmost before it is shown.
void FrmMain::frmMain_mnuHelpVer_Click() {
  versionWindow_.Load();
  announce::SetWindowTopmost(pro_, versionWindow_.Handle());
  versionWindow_.Show();
  pro_.svc.pump->Pump();
}

// Resets the key sequence to its first step, dropping any key command typed halfway.
void FrmMain::ClearKeySequence() { pro_.main.KeySequence.step = 0; }

}  // namespace vx::mainwindow
