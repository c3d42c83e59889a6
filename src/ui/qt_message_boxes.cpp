#include "ui/qt_message_boxes.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "ui/keys_typed_at_box.h"
#include "ui/scope_guard.h"

namespace vx::ui {
namespace {

QMessageBox::Icon ToQt(Icon icon) {
  switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The widest line of `text` in the box's font, in pixels.
int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// The fitted text, cut shorter where its lines of wide characters would make the box wider
// than the screen (the box's icon, margins and frame take the rest).
QString FitToScreen(const QWidget& box, const std::string& text) {
  QString fitted = FromUtf8(text);
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  if (!screen) return fitted;
  const int room = screen->availableGeometry().width() * 3 / 4;
  const QFontMetrics metrics(box.font());
  for (std::size_t chars = kBoxLineChars; chars > 8 && WidestLine(metrics, fitted) > room;) {
    chars = chars * 3 / 4;
    fitted = FromUtf8(FitBoxText(text, chars));
  }
  return fitted;
}

// The box in the face, title and words of every box: `text` fitted to the screen.
void Dress(QMessageBox& box, const std::string& text, Icon icon, const std::string& title) {
  box.setWindowTitle(FromUtf8(title));
  // Quoted values are shown as they are, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(FitToScreen(box, text));
  box.setIcon(ToQt(icon));
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

}  // namespace

struct QtMessageBoxes::Told {
  std::string text, title;  // as told
  std::unique_ptr<QMessageBox> box;
  std::unique_ptr<KeysTypedAtBox> keys;  // goes before its box
};

QtMessageBoxes::QtMessageBoxes(std::string programName) : programName_(std::move(programName)) {}

QtMessageBoxes::~QtMessageBoxes() = default;

void QtMessageBoxes::TellFitted(const std::string& text, Icon icon, const std::string& title) {
  const std::string& shownTitle = title.empty() ? programName_ : title;
  std::fprintf(stderr, "%s: 「%s」 %s\n", programName_.c_str(), shownTitle.c_str(), text.c_str());
  auto told = std::make_unique<Told>();
  told->text = text;
  told->title = title;
  told->box = std::make_unique<QMessageBox>();
  QMessageBox& box = *told->box;
  Dress(box, text, icon, shownTitle);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setEscapeButton(ok);
  box.setDefaultButton(ok);
  box.setModal(false);
  told->keys = std::make_unique<KeysTypedAtBox>(box);
  Told* const key = told.get();
  QObject::connect(&box, &QDialog::finished, &box, [this, key] {
    const auto it = std::find_if(told_.begin(), told_.end(), [key](const auto& t) { return t.get() == key; });
    if (it == told_.end()) return;
    std::unique_ptr<Told> gone = std::move(*it);
    told_.erase(it);
    ToldClosed(gone->text, gone->title);
    // This runs inside the box's own key (the watcher replays the press that answers it):
    // the watcher and the box go once that key is over, the watcher first.
    gone->keys.release()->deleteLater();
    gone->box.release()->deleteLater();
  });
  told_.push_back(std::move(told));
  box.show();
}

Answer QtMessageBoxes::ShowFitted(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  const std::string& shownTitle = title.empty() ? programName_ : title;
  // Every box is also written to the standard error, for a program started from a
  // terminal: what it said stays there after the box has gone.
  std::fprintf(stderr, "%s: 「%s」 %s\n", programName_.c_str(), shownTitle.c_str(), text.c_str());
  QMessageBox box;
  Dress(box, text, icon, shownTitle);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (buttons) {
    case Buttons::Ok:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      box.setEscapeButton(ok);
      break;
    case Buttons::OkCancel:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
      box.setEscapeButton(cancel);
      break;
    case Buttons::YesNo:
      yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
      break;
  }
  box.setDefaultButton(ok ? ok : yes);
  open_.push_back(&box);
  {
    ScopeGuard closed([this] { open_.pop_back(); });
    const KeysTypedAtBox keys(box);
    box.exec();
  }
  const auto* clicked = box.clickedButton();
  if (clicked && clicked == yes) return Answer::Yes;
  if (clicked && clicked == no) return Answer::No;
  if (clicked && clicked == ok) return Answer::Ok;
  // Closed some other way (the program ending): the safe answer.
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
  }
  return Answer::Ok;
}

void QtMessageBoxes::CloseShown() {
  // Closed as no button closes it, the topmost first: each box's loop ends once the code
  // that shows a box over it has returned.
  for (auto box = open_.rbegin(); box != open_.rend(); ++box) (*box)->done(QDialog::Rejected);
  std::vector<QMessageBox*> told;
  for (const auto& t : told_) told.push_back(t->box.get());
  for (QMessageBox* box : told) box->done(QDialog::Rejected);
}

}  // namespace vx::ui
