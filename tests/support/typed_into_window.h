#pragma once
// Input as the user gives it to a window of the program: a text typed into a text box or
// an editable combo box (over what it showed), an item picked from a combo box's list, and
// a button clicked.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

namespace vx::test {

inline void TypeInto(QWidget* box, const std::string& text) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(box);
  if (auto* combo = qobject_cast<QComboBox*>(box)) edit = combo->lineEdit();
  ASSERT_NE(edit, nullptr) << "a box that takes typing";
  edit->selectAll();
  const QString typed = QString::fromStdString(text);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
  QCoreApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
  QCoreApplication::sendEvent(edit, &release);
}

// As the list does when the user clicks one of its items: the item becomes the current one,
// and the box tells of the choice.
inline void PickItem(QWidget* box, const std::string& item) {
  auto* combo = qobject_cast<QComboBox*>(box);
  ASSERT_NE(combo, nullptr) << "a combo box";
  const int index = combo->findText(QString::fromStdString(item), Qt::MatchExactly);
  ASSERT_GE(index, 0) << "\"" << item << "\" in the list";
  combo->setCurrentIndex(index);
  Q_EMIT combo->activated(index);
}

inline void ClickButton(QWidget* button) {
  auto* push = qobject_cast<QPushButton*>(button);
  ASSERT_NE(push, nullptr) << "a button";
  push->click();
}

}  // namespace vx::test
