// Every window of the three programs on an X screen of 1024 x 768 pixels of its own (an
// Xvfb the test starts), each at the place its design gives it, moved down and right as a
// window manager's title bar and border would move it: each of its buttons is clicked
// through XTEST at the point of the screen where it shows, and the click reaches that
// button. Of a row of buttons (the pickers' slots) the first and the last are clicked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "form_text_fit_forms.h"
#include "support/pump_waits.h"
#include "support/time_limits.h"
#include "support/x11_desktop.h"
#include "ui/command_button.h"
#include "ui/twips.h"

namespace vx::form_text {
namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// Where a window manager puts a window's inside: below its title bar, inside its border.
constexpr int kFrameLeft = 4, kFrameTop = 30;

// An X server of the smallest screen, and the application on it, for the whole suite.
class SmallScreen {
 public:
  // Empty when it could not start; `why` says why.
  static std::unique_ptr<SmallScreen> Start(std::string& why) {
    int fds[2];
    if (::pipe(fds) != 0) {
      why = "no pipe";
      return nullptr;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", size, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server ends with the test, however the test ends.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execvp("Xvfb", argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    auto screen = std::unique_ptr<SmallScreen>(new SmallScreen(pid));
    if (pid < 0) {
      ::close(fds[0]);
      why = "Xvfb could not be started";
      return nullptr;
    }
    // The server writes its display number once it takes clients.
    std::string number;
    const auto end = std::chrono::steady_clock::now() + test::Limit(20s);
    char c = 0;
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      why = "Xvfb gave no display (the package xvfb)";
      return nullptr;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char name[] = "form_screen_click_tests";
    static char* argv0[] = {name, nullptr};
    screen->app_ = std::make_unique<QApplication>(argc, argv0);
    QApplication::setStyle(QStringLiteral("Fusion"));
    return screen;
  }

  ~SmallScreen() {
    app_.reset();
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }

 private:
  explicit SmallScreen(pid_t pid) : pid_(pid) {}
  pid_t pid_;
  std::unique_ptr<QApplication> app_;
};

class FormScreenClickTest : public ::testing::TestWithParam<FormEntry> {
 public:
  static void SetUpTestSuite() { screen_ = SmallScreen::Start(why_); }
  static void TearDownTestSuite() { screen_.reset(); }

 protected:
  static std::unique_ptr<SmallScreen> screen_;
  static std::string why_;
};
std::unique_ptr<SmallScreen> FormScreenClickTest::screen_;
std::string FormScreenClickTest::why_;

// Buttons that are there only to take the focus, a few pixels under another button: no
// user clicks them.
bool FocusSink(const ui::Form& form, const ui::Control& c) { return form.Name() == "frmExp" && c.Name() == "buttonExitCheck"; }

// Nothing the window does runs: no handler but the buttons' own clicks, which are counted.
void SilenceHandlers(ui::Form& form) {
  form.onKeyDown = nullptr;
  form.onMouseDown = nullptr;
  Walk(form, [](ui::Control& c) {
    c.onClick = nullptr;
    c.onChange = nullptr;
    c.onGotFocus = nullptr;
    c.onLostFocus = nullptr;
    c.onKeyDown = nullptr;
    c.onMouseDown = nullptr;
    c.onMouseUp = nullptr;
  });
}

TEST_P(FormScreenClickTest, EveryButtonTakesAClickWhereItShows) {
  ASSERT_TRUE(screen_) << why_;
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, kScreenWidth, kScreenHeight));
  const std::unique_ptr<test::X11Desktop> desktop = test::X11Desktop::Open();
  ASSERT_TRUE(desktop) << "XTEST on the screen";
  Programs programs;
  std::unique_ptr<ui::Form> form = LoadDesign(programs, GetParam());
  ASSERT_TRUE(form->Loaded());
  SilenceHandlers(*form);
  // The buttons to click, each with its count of clicks: a single one, and the first and
  // last of a row.
  std::map<std::string, std::pair<int, int>> rows;  // name: lowest and highest index
  Walk(*form, [&](ui::Control& c) {
    if (!dynamic_cast<ui::CommandButton*>(&c) || c.Index() < 0) return;
    const auto it = rows.try_emplace(c.Name(), c.Index(), c.Index()).first;
    it->second = {std::min(it->second.first, c.Index()), std::max(it->second.second, c.Index())};
  });
  std::vector<std::pair<ui::Control*, int>> buttons;
  Walk(*form, [&](ui::Control& c) {
    if (!dynamic_cast<ui::CommandButton*>(&c) || !c.Visible() || !c.Enabled() || NeverShown(*form, c) ||
        FocusSink(*form, c))
      return;
    if (c.Index() >= 0 && c.Index() != rows[c.Name()].first && c.Index() != rows[c.Name()].second) return;
    buttons.emplace_back(&c, 0);
  });
  for (auto& [c, clicks] : buttons) c->onClick = [&clicks = clicks] { ++clicks; };

  form->Move(form->Left() + ui::PixelsToTwips(kFrameLeft), form->Top() + ui::PixelsToTwips(kFrameTop));
  form->Show();
  QWidget* window = form->Window();
  ASSERT_NE(window, nullptr);
  const auto id = static_cast<test::X11Desktop::WindowId>(window->winId());
  ASSERT_TRUE(test::PumpUntil([&] { return desktop->Shown(id) && window->isVisible(); }, 10s)) << form->Name();
  for (auto& [c, clicks] : buttons) {
    auto* button = qobject_cast<QAbstractButton*>(c->Widget());
    ASSERT_NE(button, nullptr) << Describe(*c);
    const QPoint centre = button->mapTo(window, button->rect().center());
    const QPoint onScreen = button->mapToGlobal(button->rect().center());
    const std::string where = form->Name() + "." + Describe(*c) + " \"" + button->text().toStdString() + "\" at " +
                              std::to_string(onScreen.x()) + "," + std::to_string(onScreen.y());
    EXPECT_TRUE(desktop->Click(id, centre.x(), centre.y())) << where << ": the point is not on the window";
    EXPECT_TRUE(test::PumpUntil([&clicks = clicks] { return clicks > 0; }, 5s)) << where << ": no click";
  }
  form->Unload();
}

INSTANTIATE_TEST_SUITE_P(AllForms, FormScreenClickTest, ::testing::ValuesIn(AllForms()), TestName);

}  // namespace
}  // namespace vx::form_text
