/*
 * Opens each text file in its own read-only, unwrapped, fixed-width window and keeps guarded
 * pointers to those windows. Closing a window deletes it, which nulls its entry. Show prunes null
 * entries before adding a new one, OpenWindows returns the live ones, and the destructor deletes
 * whatever is still open.
 */
#include "ui/qt_text_viewer.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/text_file.h"

namespace vx::ui {

struct QtTextViewer::Windows {
  std::vector<QPointer<QWidget>> list;
};

QtTextViewer::QtTextViewer() : windows_(std::make_unique<Windows>()) {}

QtTextViewer::~QtTextViewer() {
  // A closed window's entry is null here, and deleting a null pointer does nothing.
  for (auto& w : windows_->list) delete w.data();
}

void QtTextViewer::Show(const std::filesystem::path& file, bool onTop) {
  QString text = QString::fromStdString(platform::ReadTextFile(file, platform::FileUse::Report));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto* view = new QPlainTextEdit();
  // Deleting the widget on close nulls its QPointer in the list, which is how closed windows are
  // told apart from open ones.
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setWindowFlags(Qt::Window | (onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
  view->setWindowTitle(QString::fromStdString(file.filename().string()));
  view->setReadOnly(true);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view->setPlainText(text);
  view->resize(800, 600);
  std::erase_if(windows_->list, [](const QPointer<QWidget>& w) { return w.isNull(); });
  windows_->list.emplace_back(view);
  view->show();
  view->raise();
  view->activateWindow();
}

std::vector<QWidget*> QtTextViewer::OpenWindows() const {
  std::vector<QWidget*> open;
  for (const auto& w : windows_->list) {
    if (w) open.push_back(w.data());
  }
  return open;
}

}  // namespace vx::ui
