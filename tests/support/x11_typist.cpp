/*
 * Opens an X display, maps and raises a small window of its own, gives it the keyboard focus, and
 * fakes key presses and releases through XTEST so a test can read back what reached that window.
 * Impl owns the display and the window and records the key events. Each Press and Release syncs,
 * so the server has handled the fake event before the call returns, and ReceivedKeys drains the
 * event queue into the record first. Every method dereferences the display, so they are only
 * usable on an object Open returned.
 */
#include "support/x11_typist.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace vx::test {

struct X11Typist::Impl {
  Display* display = nullptr;
  Window window = 0;
  std::vector<int> received;

  ~Impl() {
    if (!display) return;
    if (window) XDestroyWindow(display, window);
    XCloseDisplay(display);
  }

  // Syncing first puts the events from requests already sent into the queue before it is emptied.
  // A press of keycode 38 is recorded as 38 and its release as -38; Expose and structure events
  // are read and dropped.
  void Drain() {
    XSync(display, False);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == KeyPress) received.push_back(static_cast<int>(event.xkey.keycode));
      if (event.type == KeyRelease) received.push_back(-static_cast<int>(event.xkey.keycode));
    }
  }
};

X11Typist::X11Typist(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Typist::~X11Typist() = default;

std::unique_ptr<X11Typist> X11Typist::Open() {
  auto impl = std::make_unique<Impl>();
  impl->display = XOpenDisplay(nullptr);
  if (!impl->display) return nullptr;
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  // Returning here still closes the display, because the Impl's destructor runs when `impl` goes
  // out of scope.
  if (!XTestQueryExtension(impl->display, &eventBase, &errorBase, &major, &minor)) return nullptr;
  Display* d = impl->display;
  impl->window = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, 0, 0);
  XSelectInput(d, impl->window, KeyPressMask | KeyReleaseMask | ExposureMask | StructureNotifyMask);
  XMapRaised(d, impl->window);
  // Wait until the window is mapped, then give it the focus.
  for (;;) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == MapNotify) break;
  }
  XSetInputFocus(d, impl->window, RevertToParent, CurrentTime);
  XSync(d, False);
  return std::unique_ptr<X11Typist>(new X11Typist(std::move(impl)));
}

// XKeysymToKeycode gives 0 for a symbol that no key of the current keyboard map carries.
unsigned X11Typist::KeycodeOf(unsigned long keysym) const { return XKeysymToKeycode(impl_->display, keysym); }

void X11Typist::Press(unsigned long keysym) {
  XTestFakeKeyEvent(impl_->display, KeycodeOf(keysym), True, CurrentTime);
  XSync(impl_->display, False);
}

void X11Typist::Release(unsigned long keysym) {
  XTestFakeKeyEvent(impl_->display, KeycodeOf(keysym), False, CurrentTime);
  XSync(impl_->display, False);
}

void X11Typist::Type(unsigned long keysym) {
  Press(keysym);
  Release(keysym);
}

std::vector<int> X11Typist::ReceivedKeys() {
  impl_->Drain();
  return impl_->received;
}

// The static is opened on the first call only, so later calls do nothing, and it is never closed.
void KeepDisplayOpen() {
  static Display* keeper = XOpenDisplay(nullptr);
  (void)keeper;
}

}  // namespace vx::test
