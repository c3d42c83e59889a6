/*
 * Builds a push button from the stored caption and routes its clicks, whether from the user or
 * from code, to onClick, but only while the environment takes clicks.
 */
#include "ui/command_button.h"

#include <QPushButton>

#include "ui/ui_env.h"

namespace vx::ui {

void CommandButton::ResetProperties() {
  Control::ResetProperties();
  caption_.clear();
}

QWidget* CommandButton::CreateWidget(QWidget* parent) {
  auto* button = new QPushButton(QString::fromStdString(caption_), parent);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, Session(), [this, button] {
    // A queued click from a widget that has since been replaced or dematerialised is dropped,
    // because widget_ no longer matches the captured button.
    if (widget_ == button && Env().TakesClick()) RaiseFromUser(onClick);
  });
  return button;
}

void CommandButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (auto* button = qobject_cast<QPushButton*>(widget_)) button->setText(QString::fromStdString(caption_));
}

void CommandButton::PerformClick() {
  if (Env().TakesClick()) RaiseFromCode(onClick);
}

}  // namespace vx::ui
