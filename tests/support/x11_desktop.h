#pragma once
// Another program's windows on the X display, driven as a person would: found by their
// title, focused, raised, moved, clicked and typed into through XTEST. Needs $DISPLAY.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vx::test {

class X11Desktop {
 public:
  using WindowId = unsigned long;

  // Null when no display can be opened or it lacks XTEST.
  static std::unique_ptr<X11Desktop> Open();
  ~X11Desktop();
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  // A viewable window with exactly this title (UTF-8) other than `except`, or 0.
  WindowId FindWindow(const std::string& title, WindowId except = 0);
  // Waits for one; 0 when none came within the limit (test::Limit of it in this build).
  WindowId WaitForWindow(const std::string& title, std::chrono::milliseconds limit, WindowId except = 0);
  // A viewable window of exactly this size in pixels (for a window without a title), or 0.
  WindowId FindWindowOfSize(int width, int height);
  // The same for a message box: a dialog window (as the window system is told), not a
  // program's own window of the same title.
  WindowId FindBox(const std::string& title);
  WindowId WaitForBox(const std::string& title, std::chrono::milliseconds limit);
  // Waits for a menu's list to show (a menu bar's or a popup menu's), which takes the keys
  // and clicks for its entries from then on; 0 when none came within the limit.
  WindowId WaitForMenu(std::chrono::milliseconds limit);
  // Whether the window is still on the screen (viewable).
  bool Shown(WindowId window);
  // Answers a box with a key: focuses it and presses the key until the box has gone, three
  // times at most (a key that comes before the box takes input is lost); whether it went.
  bool Answer(WindowId box, unsigned long keysym);

  void Focus(WindowId window);
  // Whether the keyboard's focus is in the window (it or a window inside it).
  bool HasFocus(WindowId window);
  void Raise(WindowId window);
  void Move(WindowId window, int x, int y);
  // A left click at a point of the window (pixels from its top left). The click goes to
  // whatever window shows at that point of the screen: false when another program window
  // covers it there (without a window manager a minimised window stays on the screen,
  // under the windows opened after it), so the click reached some other window. `button`
  // 3 is the right button.
  bool Click(WindowId window, int x, int y, unsigned button = 1);
  // The window's close box, as a window manager hands a click on it to the program (the
  // WM_DELETE_WINDOW message): the program decides whether the window goes.
  void PressCloseBox(WindowId window);
  // Presses and releases the key of an X key symbol, with a modifier key (XK_Shift_L,
  // XK_Control_L) held when one is given.
  void Type(unsigned long keysym, unsigned long modifier = 0);
  // Presses the key and leaves it down (the keyboard repeats it) until Release: a key held
  // while windows come and go.
  void Hold(unsigned long keysym);
  void Release(unsigned long keysym);
  // Letters, digits, blanks and full stops (a file's name), typed key by key.
  void TypeText(const std::string& text);
  // A character that no key of the keyboard gives (XK_EuroSign, say), typed as a keyboard
  // would that had a key for it: a spare key gets its symbol, for good, and is pressed. The
  // keyboard's map changes, so the tests that type so hold the keyboard alone.
  void TypeSymbol(unsigned long keysym);

 private:
  // Looks for a window until `find` gives one or the limit (test::Limit of it) has passed.
  WindowId WaitFor(const std::function<WindowId()>& find, std::chrono::milliseconds limit);

  struct Impl;
  explicit X11Desktop(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace vx::test
