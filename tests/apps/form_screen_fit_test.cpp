// Every window of the three programs fits a screen of 1024 x 768 pixels with the frame a
// window manager puts around it, and every button of it lies on that screen: each form is
// built from its design (without its load step) at the system's fonts, at the place its
// design gives it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <memory>
#include <sstream>
#include <string>

#include "form_text_fit_forms.h"
#include "ui/twips.h"

namespace vx::form_text {
namespace {

// The smallest screen the programs are made for.
constexpr QRect kScreen{0, 0, 1024, 768};
// What a window manager adds around a window: a title bar above, a border on each side.
constexpr QMargins kWindowFrame{4, 30, 4, 4};

std::string Text(const QRect& r) {
  std::ostringstream s;
  s << r.width() << "x" << r.height() << " px at " << r.x() << "," << r.y();
  return s.str();
}

class FormScreenFitTest : public ::testing::TestWithParam<FormEntry> {};

TEST_P(FormScreenFitTest, TheWindowAndEveryButtonLieOnTheSmallestScreen) {
  Programs programs;
  std::unique_ptr<ui::Form> form = LoadDesign(programs, GetParam());
  ASSERT_TRUE(form->Loaded());
  QWidget* window = form->Window();
  ASSERT_NE(window, nullptr);
  // The window where its design puts it, with the window manager's frame.
  const QRect client(ui::TwipsToPixels(form->Left()) + kWindowFrame.left(),
                     ui::TwipsToPixels(form->Top()) + kWindowFrame.top(), window->width(), window->height());
  const QRect outer = client.marginsAdded(kWindowFrame);
  EXPECT_LE(outer.width(), kScreen.width()) << form->Name() << " " << Text(outer);
  EXPECT_LE(outer.height(), kScreen.height()) << form->Name() << " " << Text(outer);
  Walk(*form, [&](ui::Control& c) {
    auto* button = qobject_cast<QAbstractButton*>(c.Widget());
    if (!button || !c.Visible() || NeverShown(*form, c)) return;
    const QRect onScreen(client.topLeft() + button->mapTo(window, QPoint(0, 0)), button->size());
    EXPECT_TRUE(kScreen.contains(onScreen)) << form->Name() << "." << Describe(c) << " \""
                                            << button->text().toStdString() << "\" " << Text(onScreen);
  });
  form->Unload();
}

INSTANTIATE_TEST_SUITE_P(AllForms, FormScreenFitTest, ::testing::ValuesIn(AllForms()), TestName);

}  // namespace
}  // namespace vx::form_text
