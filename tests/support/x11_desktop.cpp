/*
 * Drives an X display for window-level tests. It finds windows by title, size or type by walking
 * the window tree, waits for them by polling, and fakes pointer and key input through the XTEST
 * extension. Impl owns the Display connection and closes it when destroyed, and every public call
 * goes through it. Open returns null when no display opens or XTEST is missing, and it installs a
 * process-wide handler that ignores X errors. Most calls end with XSync so that requests reach the
 * server and later queries see the state they produced.
 */
#include "support/x11_desktop.h"

#include <cctype>
#include <functional>
#include <initializer_list>
#include <thread>
#include <vector>

#include "support/processes.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vx::test {
namespace {

// Windows come and go while they are searched: their errors are not the test's.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

struct X11Desktop::Impl {
  Display* display = nullptr;
  ~Impl() {
    if (display) XCloseDisplay(display);
  }

  std::string Title(Window w) const {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // Asks for up to 1024 32-bit units of the UTF-8 name and falls back to the older WM_NAME when
    // that is missing or empty.
    if (XGetWindowProperty(display, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
        Success) {
      if (data && type == utf8 && count > 0) title.assign(reinterpret_cast<char*>(data), count);
      if (data) XFree(data);
      if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(display, w, &name) && name) {
      title = name;
      XFree(name);
    }
    return title;
  }

  bool IsDialog(Window w) const { return HasType(w, {"_NET_WM_WINDOW_TYPE_DIALOG"}); }
  // A menu's list: a menu bar's, or one that pops up.
  bool IsMenu(Window w) const {
    return HasType(w, {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_POPUP_MENU"});
  }

  // Whether the window's types (as the window system is told) hold one of `kinds`.
  bool HasType(Window w, std::initializer_list<const char*> kinds) const {
    const Atom windowType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    std::vector<Atom> wanted;
    for (const char* kind : kinds) wanted.push_back(XInternAtom(display, kind, False));
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool is = false;
    // At most 16 atoms of the type list are read.
    if (XGetWindowProperty(display, w, windowType, 0, 16, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
      if (type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);  // 32-bit items come as longs
        for (unsigned long i = 0; i < count; ++i)
          for (const Atom kind : wanted) is = is || atoms[i] == kind;
      }
      XFree(data);
    }
    return is;
  }

  // The first viewable window below `parent`, depth first, that `match` takes.
  Window FindWhere(Window parent, const std::function<bool(Window, const XWindowAttributes&)>& match) const {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    // A failed query, for example on a window that just went away, counts as no match below it.
    if (!XQueryTree(display, parent, &root, &up, &children, &n)) return 0;
    std::vector<Window> list(children, children + n);
    if (children) XFree(children);
    for (Window w : list) {
      XWindowAttributes a;
      // A window counts only when viewable, that is, mapped along with all its ancestors, so
      // unmapped subtrees are skipped entirely.
      if (!XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable) continue;
      if (match(w, a)) return w;
      // A window's descendants are searched before its next sibling.
      if (Window inner = FindWhere(w, match)) return inner;
    }
    return 0;
  }

  Window Find(Window parent, const std::string& title, Window except, bool dialogOnly = false) const {
    return FindWhere(parent, [&](Window w, const XWindowAttributes&) {
      // No real window has id 0, so an except of 0 excludes nothing.
      return w != except && Title(w) == title && (!dialogOnly || IsDialog(w));
    });
  }

  // The root's child that holds the window (its frame under a window manager).
  Window TopLevel(Window w) const {
    const Window rootWindow = DefaultRootWindow(display);
    for (;;) {
      Window root = 0, up = 0;
      Window* children = nullptr;
      unsigned int n = 0;
      if (!XQueryTree(display, w, &root, &up, &children, &n)) return 0;
      if (children) XFree(children);
      // Stops at the window whose parent is the root, which is the frame under a window manager. A
      // parent of 0 means w is the root itself.
      if (up == rootWindow || up == 0) return w;
      w = up;
    }
  }

  void Key(unsigned long keysym, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down ? True : False, CurrentTime);
    // The sync makes sure the fake event reaches the server before the next key is sent.
    XSync(display, False);
  }
};

X11Desktop::X11Desktop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Desktop::~X11Desktop() = default;

std::unique_ptr<X11Desktop> X11Desktop::Open() {
  auto impl = std::make_unique<Impl>();
  // A null name opens the display named by the DISPLAY environment variable.
  impl->display = XOpenDisplay(nullptr);
  if (!impl->display) return nullptr;
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  // Returning here destroys impl, which closes the display again.
  if (!XTestQueryExtension(impl->display, &eventBase, &errorBase, &major, &minor)) return nullptr;
  XSetErrorHandler(IgnoreErrors);
  return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(impl)));
}

X11Desktop::WindowId X11Desktop::FindWindow(const std::string& title, WindowId except) {
  // The sync lets the tree reflect requests that were just sent, such as a map or unmap.
  XSync(impl_->display, False);
  return impl_->Find(DefaultRootWindow(impl_->display), title, except);
}

X11Desktop::WindowId X11Desktop::WaitForWindow(const std::string& title, std::chrono::milliseconds limit,
                                               WindowId except) {
  return WaitFor([&] { return FindWindow(title, except); }, limit);
}

X11Desktop::WindowId X11Desktop::FindWindowOfSize(int width, int height) {
  XSync(impl_->display, False);
  // The first viewable window at any depth with exactly this width and height wins.
  return impl_->FindWhere(DefaultRootWindow(impl_->display), [&](Window, const XWindowAttributes& a) {
    return a.width == width && a.height == height;
  });
}

X11Desktop::WindowId X11Desktop::FindBox(const std::string& title) {
  XSync(impl_->display, False);
  return impl_->Find(DefaultRootWindow(impl_->display), title, 0, true);
}

X11Desktop::WindowId X11Desktop::WaitForBox(const std::string& title, std::chrono::milliseconds limit) {
  return WaitFor([&] { return FindBox(title); }, limit);
}

X11Desktop::WindowId X11Desktop::WaitForMenu(std::chrono::milliseconds limit) {
  return WaitFor(
      [&] {
        XSync(impl_->display, False);
        return impl_->FindWhere(DefaultRootWindow(impl_->display),
                                [&](Window w, const XWindowAttributes& a) {
                                  // Qt's menus are popups the window manager does not frame;
                                  // not every one names its type.
                                  return impl_->IsMenu(w) || a.override_redirect;
                                });
      },
      limit);
}

X11Desktop::WindowId X11Desktop::WaitFor(const std::function<WindowId()>& find, std::chrono::milliseconds limit) {
  WindowId found = 0;
  // Each try stores its result, so the window from the successful try is returned, or 0 if the
  // last try found none.
  Await([&] { return (found = find()) != 0; }, limit, std::chrono::milliseconds(100));
  return found;
}

bool X11Desktop::Shown(WindowId window) {
  XSync(impl_->display, False);
  XWindowAttributes a;
  // A window that no longer exists fails the attribute query and counts as not shown.
  return XGetWindowAttributes(impl_->display, window, &a) && a.map_state == IsViewable;
}

bool X11Desktop::Answer(WindowId box, unsigned long keysym) {
  // Up to three rounds: a box already gone counts as answered, and each round focuses it, types
  // the key and waits up to five seconds for it to disappear.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!Shown(box)) return true;
    Focus(box);
    Type(keysym);
    Await([&] { return !Shown(box); }, std::chrono::seconds(5));
  }
  return !Shown(box);
}

void X11Desktop::Focus(WindowId window) {
  XSetInputFocus(impl_->display, window, RevertToParent, CurrentTime);
  XSync(impl_->display, False);
}

bool X11Desktop::HasFocus(WindowId window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(impl_->display, &focus, &revert);
  // Top-level windows are compared, so focus on any window under the same frame counts. No focus
  // and PointerRoot never count.
  return focus != 0 && focus != PointerRoot && impl_->TopLevel(focus) == impl_->TopLevel(window);
}

void X11Desktop::Raise(WindowId window) {
  XRaiseWindow(impl_->display, window);
  XSync(impl_->display, False);
}

void X11Desktop::Move(WindowId window, int x, int y) {
  XMoveWindow(impl_->display, window, x, y);
  XSync(impl_->display, False);
}

bool X11Desktop::Click(WindowId window, int x, int y, unsigned button) {
  Display* d = impl_->display;
  int rootX = 0, rootY = 0;
  Window onTop = 0;  // the root's child that shows at the point
  // Converts the window-relative point to root coordinates. onTop receives the root's child that
  // contains the point.
  XTranslateCoordinates(d, window, DefaultRootWindow(d), x, y, &rootX, &rootY, &onTop);
  XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(d, button, True, CurrentTime);
  XTestFakeButtonEvent(d, button, False, CurrentTime);
  XSync(d, False);
  // True only when the top-level window at the point is the one holding window, meaning nothing
  // covered the click.
  return onTop != 0 && onTop == impl_->TopLevel(window);
}

void X11Desktop::PressCloseBox(WindowId window) {
  Display* d = impl_->display;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // Sends the WM_DELETE_WINDOW message a window manager sends when the close box is pressed. With
  // no event mask it goes to the window's own client.
  XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
}

void X11Desktop::Type(unsigned long keysym, unsigned long modifier) {
  // A modifier of 0 means none. Otherwise it is held down around the key's press and release.
  if (modifier) impl_->Key(modifier, true);
  impl_->Key(keysym, true);
  impl_->Key(keysym, false);
  if (modifier) impl_->Key(modifier, false);
}

void X11Desktop::Hold(unsigned long keysym) { impl_->Key(keysym, true); }

void X11Desktop::Release(unsigned long keysym) { impl_->Key(keysym, false); }

void X11Desktop::TypeText(const std::string& text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Upper case uses the lowercase keysym with Shift: 'C' gives XK_a + 2, which is XK_c, together
    // with Shift.
    if (std::isupper(u)) {
      Type(XK_a + static_cast<unsigned long>(u - 'A'), XK_Shift_L);
    } else if (std::islower(u)) {
      Type(XK_a + static_cast<unsigned long>(u - 'a'));
    } else if (std::isdigit(u)) {
      Type(XK_0 + static_cast<unsigned long>(u - '0'));
    } else if (c == ' ') {
      // Only letters, digits, space and period are typed, and every other character is skipped.
      Type(XK_space);
    } else if (c == '.') {
      Type(XK_period);
    }
  }
}

void X11Desktop::TypeSymbol(unsigned long keysym) {
  Display* d = impl_->display;
  unsigned code = XKeysymToKeycode(d, keysym);
  if (code == 0) {
    // The key an earlier call gave the symbol (this connection's own copy of the map does
    // not know it), else the highest key that gives no symbol, which gets it and keeps it:
    // a program takes up a new map by asking the display for the map it has by then.
    int low = 0, high = 0, perKey = 0;
    XDisplayKeycodes(d, &low, &high);
    // The map holds perKey symbols for each key from low to high, and key k's symbols start at
    // index (k - low) * perKey.
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &perKey);
    int spare = 0;
    // The scan runs from the highest key down, so spare ends up as the highest key with no
    // symbols, and it stops once the symbol is found.
    for (int key = high; key >= low && code == 0 && map; --key) {
      bool any = false;
      for (int i = 0; i < perKey; ++i) {
        const KeySym symbol = map[(key - low) * perKey + i];
        any = any || symbol != NoSymbol;
        if (symbol == keysym) code = static_cast<unsigned>(key);
      }
      if (!any && spare == 0) spare = key;
    }
    if (map) XFree(map);
    if (code == 0 && spare != 0) {
      KeySym symbols[2] = {keysym, keysym};
      // One key, spare, gets two symbol columns, both this keysym, so it gives the same symbol
      // with or without Shift.
      XChangeKeyboardMapping(d, spare, 2, symbols, 1);
      XSync(d, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      code = static_cast<unsigned>(spare);
    }
    // With neither a key nor a spare one, nothing is typed.
    if (code == 0) return;
  }
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XSync(d, False);
}

}  // namespace vx::test
