/*
 * Exercises the Form layer over Qt widgets in a test environment with its own clock and pump: when
 * forms load and unload, how each load starts from the design values, how twip geometry maps to
 * pixels, window states, modal waits, handle lookups, borderless dragging and when the program
 * loop ends. SampleForm and DragForm declare their controls as members bound to the form and set
 * their look in Design. Each test builds its own UiTestEnv before its forms, which take its env.
 * Settle lets the loop finish work queued for it, such as deleting an old window.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <vector>

#include "ui/command_button.h"
#include "ui/form.h"
#include "ui/program_loop.h"
#include "ui/text_box.h"
#include "ui/timer_control.h"
#include "ui/window_handles.h"
#include "ui_test_env.h"

namespace vx::ui {
namespace {

using namespace std::chrono_literals;
using test::Settle;
using test::UiTestEnv;

// A form with a text box, a button and a timer; its controls exist before any window does, so
// tests can touch them on an unloaded form.
class SampleForm : public Form {
 public:
  explicit SampleForm(UiEnv& env) : Form(env, "frmSample") {}

  TextBox tbxName{*this, "tbxName"};
  CommandButton buttonOK{*this, "buttonOK"};
  Timer Timer1{*this, "Timer1"};

 protected:
  // Geometry is in twips; each load starts from these values, so text set before a load, or before
  // an unload, does not reach the next load.
  void Design() override {
    SetCaption("Sample");
    Move(1200, 900, 4800, 3000);
    tbxName.Move(120, 120, 2000, 315);
    tbxName.SetText("design");
    buttonOK.SetCaption("OK");
    buttonOK.Move(120, 600, 1000, 375);
    Timer1.SetInterval(500);
  }
};

TEST(FormLifecycle, LoadsOnlyOnExplicitUseAndNotWhenAControlIsTouched) {
  UiTestEnv t;
  SampleForm form(t.env);
  int loads = 0, changes = 0, clicks = 0;
  std::string textSeenAtLoad;
  form.onLoad = [&] {
    ++loads;
    textSeenAtLoad = form.tbxName.Text();
  };
  form.tbxName.onChange = [&] { ++changes; };
  form.buttonOK.onClick = [&] { ++clicks; };

  // Setting text, clicking and enabling the timer on an unloaded form must neither load it nor
  // raise any handler, and no timer is registered while there is no window.
  form.tbxName.SetText("touched");
  form.buttonOK.PerformClick();
  form.Timer1.SetEnabled(true);
  EXPECT_EQ(form.tbxName.Text(), "touched");
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(form.Handle(), 0);
  EXPECT_EQ(form.Window(), nullptr);
  EXPECT_EQ(form.tbxName.Widget(), nullptr);
  EXPECT_EQ(t.env.windows.LoadedCount(), 0u);
  EXPECT_EQ(t.timers.Count(), 0u);
  EXPECT_EQ(changes + clicks + loads, 0);

  // Load replaces "touched" with the design text and starts the timer enabled earlier, yet leaves
  // the window hidden.
  form.Load();
  ASSERT_TRUE(form.Loaded());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(textSeenAtLoad, "design") << "each load starts from the design values";
  EXPECT_EQ(changes, 0) << "design values raise no events";
  ASSERT_NE(form.tbxName.Widget(), nullptr);
  EXPECT_EQ(static_cast<QLineEdit*>(form.tbxName.Widget())->text().toStdString(), "design");
  EXPECT_FALSE(form.Window()->isVisible()) << "Load does not show";
  EXPECT_NE(form.Handle(), 0);
  EXPECT_EQ(t.env.windows.Find(form.Handle()), &form);
  EXPECT_TRUE(form.Timer1.Running());

  form.Load();
  EXPECT_EQ(loads, 1) << "loading a loaded form does nothing";
  form.Show();
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(form.Window()->isVisible());
  EXPECT_EQ(form.Window()->windowTitle().toStdString(), "Sample");
}

TEST(FormLifecycle, UnloadRunsQueryUnloadThenUnloadThenDestroysTheWindow) {
  UiTestEnv t;
  SampleForm form(t.env);
  std::vector<std::string> log;
  // The handlers record the order: QueryUnload with mode Code from Unload(), then Unload while the
  // widgets still exist.
  form.onQueryUnload = [&](bool&, UnloadMode mode) {
    log.push_back(mode == UnloadMode::Code ? "QueryUnload(code)" : "QueryUnload(close)");
  };
  form.onUnload = [&] {
    log.push_back(std::string("Unload, controls ") + (form.tbxName.Widget() ? "alive" : "gone"));
  };
  form.Show();
  const WindowHandle handle = form.Handle();
  QPointer<QWidget> window = form.Window();
  form.tbxName.SetText("changed");

  EXPECT_TRUE(form.Unload());
  EXPECT_EQ(log, (std::vector<std::string>{"QueryUnload(code)", "Unload, controls alive"}));
  EXPECT_FALSE(form.Loaded());
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.Handle(), 0);
  EXPECT_EQ(t.env.windows.Find(handle), nullptr);
  EXPECT_EQ(form.tbxName.Widget(), nullptr);
  EXPECT_EQ(t.timers.Count(), 0u) << "the timer goes with the window";
  // The window is only scheduled for deletion, so the QPointer stays set until Settle lets the
  // loop run.
  Settle();
  EXPECT_TRUE(window.isNull()) << "the old window is deleted by the loop";

  log.clear();
  EXPECT_TRUE(form.Unload());
  EXPECT_TRUE(log.empty()) << "unloading an unloaded form runs nothing";

  form.Load();
  EXPECT_EQ(form.tbxName.Text(), "design");
}

TEST(FormLifecycle, QueryUnloadCancelsBothCodeAndTheCloseButton) {
  UiTestEnv t;
  SampleForm form(t.env);
  bool keep = true;
  std::vector<UnloadMode> modes;
  int unloads = 0;
  // cancel follows keep, so the first Unload and the first close are refused; once keep is false
  // the second close goes through, giving modes Code, ControlMenu, ControlMenu.
  form.onQueryUnload = [&](bool& cancel, UnloadMode mode) {
    modes.push_back(mode);
    cancel = keep;
  };
  form.onUnload = [&] { ++unloads; };
  form.Show();

  EXPECT_FALSE(form.Unload());
  form.Window()->close();
  ASSERT_TRUE(form.Loaded());
  EXPECT_TRUE(form.Window()->isVisible());
  EXPECT_EQ(unloads, 0);

  keep = false;
  form.Window()->close();
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(unloads, 1);
  EXPECT_EQ(modes, (std::vector<UnloadMode>{UnloadMode::Code, UnloadMode::ControlMenu, UnloadMode::ControlMenu}));
}

TEST(FormLifecycle, AButtonMayUnloadAndReloadItsOwnForm) {
  UiTestEnv t;
  SampleForm form(t.env);
  int loads = 0;
  form.onLoad = [&] { ++loads; };
  // Unloading from inside the button's own click and then showing again must not delete the widget
  // under the running handler: the old window goes only once Settle runs, and the reload counts as
  // a second load.
  form.buttonOK.onClick = [&] {
    form.Unload();
    form.Show();
  };
  form.Show();
  QPointer<QWidget> first = form.Window();
  static_cast<QPushButton*>(form.buttonOK.Widget())->click();
  Settle();
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(form.Loaded());
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(form.Window(), nullptr);
  EXPECT_TRUE(form.Window()->isVisible());
}

TEST(FormGeometry, TwipsReadBackExactlyAsSet) {
  UiTestEnv t;
  SampleForm form(t.env);
  form.Show();
  // Fractions, values under one pixel (15 twips) and a negative check that the stored twip value
  // reads back exactly, whatever the pixel rounding.
  const double values[] = {0, 1, 7, 8, 14, 15, 22.5, 330, 1234.5, 4950, 14700, -2000};
  for (double v : values) {
    SCOPED_TRACE(v);
    form.tbxName.Move(v, v, 2000 + v, 315);
    EXPECT_EQ(form.tbxName.Left(), v);
    EXPECT_EQ(form.tbxName.Top(), v);
    EXPECT_EQ(form.tbxName.Width(), 2000 + v);
    EXPECT_EQ(form.tbxName.Widget()->x(), TwipsToPixels(v));
    form.SetLeft(v + 3000);
    form.SetTop(v + 3000);
    form.SetWidth(v + 4950);
    EXPECT_EQ(form.Left(), v + 3000);
    EXPECT_EQ(form.Top(), v + 3000);
    EXPECT_EQ(form.Width(), v + 4950);
    EXPECT_EQ(form.Window()->x(), TwipsToPixels(v + 3000));
    EXPECT_EQ(form.Window()->width(), TwipsToPixels(v + 4950));
  }
  // At 15 twips per pixel, -2000 twips is -133.3 pixels and comes out as -133.
  EXPECT_EQ(TwipsToPixels(15), 1);
  EXPECT_EQ(TwipsToPixels(-2000), -133);
}

TEST(FormGeometry, AWindowMovedByTheUserReportsItsNewPlace) {
  UiTestEnv t;
  SampleForm form(t.env);
  form.Show();
  // 1507 and 905 twips place the window at 100 and 60 pixels; after the user moves it by (20, -10)
  // pixels the place is read back from pixels, 120 × 15 = 1800 and 50 × 15 = 750, so the odd 7 and
  // 5 twips are lost.
  form.Move(1507, 905);
  form.Window()->move(form.Window()->pos() + QPoint(20, -10));
  EXPECT_EQ(form.Left(), 1500 + 20 * 15);
  EXPECT_EQ(form.Top(), 900 - 10 * 15);
}

TEST(FormGeometry, FlushRightOnAScreenOfGivenWidth) {
  UiTestEnv t;
  t.env.screenSize = TwipsSize{24000, 18000};
  SampleForm form(t.env);
  form.Show();
  form.SetWidth(4950);
  // 24000 - 4950 = 19050 puts the right edge on the screen's edge.
  form.SetLeft(t.env.Screen().width - form.Width());
  EXPECT_EQ(form.Left(), 19050);
  EXPECT_EQ(form.Left() + form.Width(), 24000);
}

TEST(FormState, MinimiseRestoreAndHide) {
  UiTestEnv t;
  SampleForm form(t.env);
  form.Show();
  form.SetWindowState(WindowState::Minimized);
  EXPECT_EQ(form.State(), WindowState::Minimized);
  EXPECT_TRUE(form.Window()->isMinimized());
  form.SetWindowState(WindowState::Normal);
  EXPECT_EQ(form.State(), WindowState::Normal);
  EXPECT_FALSE(form.Window()->isMinimized());
  form.Hide();
  ASSERT_TRUE(form.Loaded());
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Window()->isVisible());
  form.SetEnabled(false);
  EXPECT_FALSE(form.Window()->isEnabled());
}

TEST(FormModal, ShowModalPumpsTheProgramUntilTheFormIsHiddenOrUnloaded) {
  UiTestEnv t;
  SampleForm dialog(t.env);
  int ticks = 0;
  // With the 500 ms interval from Design, two seconds of modal wait leave room for at least three
  // ticks.
  dialog.Timer1.onTimer = [&] { ++ticks; };
  const auto start = t.clock.MonotonicNanos();
  t.pump.After(2s, [&] { dialog.Hide(); });
  dialog.ShowModal();
  EXPECT_GE(t.clock.MonotonicNanos() - start, std::chrono::nanoseconds(2s).count());
  EXPECT_GE(ticks, 3) << "timers run while a modal form waits";
  ASSERT_TRUE(dialog.Loaded());
  // The wait comes from pumping the loop; the Qt window itself is not made modal.
  EXPECT_EQ(dialog.Window()->windowModality(), Qt::NonModal);

  t.pump.After(500ms, [&] { dialog.Unload(); });
  dialog.ShowModal();
  EXPECT_FALSE(dialog.Loaded());
}

TEST(WindowHandles, TopmostAndActivationByHandle) {
  UiTestEnv t;
  SampleForm form(t.env), other(t.env);
  form.Load();
  const WindowHandle handle = form.Handle();
  // The handle exists from Load on, so topmost can be set before the window shows and must still
  // hold after Show.
  EXPECT_TRUE(SetWindowTopmost(t.env, handle));
  form.Show();
  EXPECT_TRUE(form.Topmost());
  EXPECT_TRUE(form.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(form.Window()->isVisible());
  EXPECT_EQ(form.Left(), 1200);
  // 1200 twips / 15 = 80 pixels.
  EXPECT_EQ(form.Window()->x(), 80);

  other.Show();
  EXPECT_TRUE(ActivateWindow(t.env, handle));
  // Handle 0 and a handle that no window has both return false.
  EXPECT_FALSE(SetWindowTopmost(t.env, 0));
  EXPECT_FALSE(ActivateWindow(t.env, 987654321));

  form.Unload();
  EXPECT_FALSE(SetWindowTopmost(t.env, handle)) << "a handle dies with its window";
  form.Show();
  EXPECT_FALSE(form.Topmost()) << "a new window starts without the topmost state";
}

// A window made not to take the focus, as the programs started without it make theirs, is
// shown and activated by handle without asking the window system for the focus: Qt would
// refuse and warn ("requestActivate() called for ... which has Qt::WindowDoesNotAcceptFocus").
TEST(WindowHandles, AWindowThatTakesNoFocusIsShownAndActivatedWithoutAskingForIt) {
  // Static because the handler lambda must capture nothing to convert to QtMessageHandler; it
  // keeps only non-debug messages that mention requestActivate.
  static std::vector<std::string> warnings;
  warnings.clear();
  const QtMessageHandler earlier =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && text.contains("requestActivate")) warnings.push_back(text.toStdString());
      });
  UiTestEnv t;
  SampleForm form(t.env), other(t.env);
  form.Load();
  form.Window()->setAttribute(Qt::WA_ShowWithoutActivating);
  form.Window()->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  form.Show();
  other.Show();
  EXPECT_TRUE(ActivateWindow(t.env, form.Handle()));
  Settle();
  EXPECT_TRUE(form.Window()->isVisible());
  // The earlier handler is put back before the check, so later tests log as before.
  qInstallMessageHandler(earlier);
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

class DragForm : public Form {
 public:
  explicit DragForm(UiEnv& env) : Form(env, "frmDrag") {
    // A press on the text box hands the mouse over to the window drag.
    tbxDest.onMouseDown = [this](const MouseArgs&) { StartWindowDrag(); };
  }
  TextBox tbxDest{*this, "tbxDest"};

 protected:
  void Design() override {
    SetBorderStyle(BorderStyle::None);
    Move(3000, 1500, 4950, 315);
    tbxDest.Move(2040, 0, 2835, 315);
    tbxDest.SetLocked(true);
  }
};

TEST(FormDrag, ABorderlessWindowFollowsTheMouseFromAPressOnAControl) {
  UiTestEnv t;
  DragForm form(t.env);
  form.Show();
  EXPECT_TRUE(form.Window()->windowFlags() & Qt::FramelessWindowHint);
  QWidget* box = form.tbxDest.Widget();
  const QPointF local(10, 5);
  const QPointF global = box->mapToGlobal(local);
  // Press, move by (20, 10) pixels, release: the window follows by 20 × 15 = 300 and 10 × 15 = 150
  // twips.
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &press);
  QMouseEvent move(QEvent::MouseMove, local + QPointF(20, 10), global + QPointF(20, 10), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, local + QPointF(20, 10), global + QPointF(20, 10), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &release);
  EXPECT_EQ(form.Left(), 3000 + 20 * 15);
  EXPECT_EQ(form.Top(), 1500 + 10 * 15);

  // A move after the release, with no button held, must leave the window where it is.
  QMouseEvent later(QEvent::MouseMove, local, global + QPointF(60, 60), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &later);
  EXPECT_EQ(form.Left(), 3000 + 20 * 15) << "the drag ends with the button";
}

TEST(ProgramLoop, EndsWhenTheLastFormUnloadsAfterItsHandler) {
  UiTestEnv t;
  SampleForm first(t.env), second(t.env);
  bool handlerFinished = false;
  // first unloads itself inside its own click and keeps pumping for a second; the loop must wait
  // for the handler to return before it ends with code 0.
  first.buttonOK.onClick = [&] {
    first.Unload();
    t.pump.RunFor(1s);  // the handler goes on pumping; the program must not end under it
    handlerFinished = true;
  };
  t.pump.After(1s, [&] { static_cast<QPushButton*>(first.buttonOK.Widget())->click(); });
  // second loads and unloads before first shows, so for a moment no form is loaded; the loop must
  // not end then.
  const int code = RunProgram(t.env, [&] {
    second.Load();
    second.Unload();
    first.Show();
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(handlerFinished);
  EXPECT_FALSE(first.Loaded());
}

}  // namespace
}  // namespace vx::ui
