/*
 * Menus join their form's list, or their parent's entries, when built and leave it when destroyed.
 * While the form is loaded, Form has each top-level menu materialised onto its bar, which recurses
 * through the entries and gives each one a QAction. Dematerialise clears those pointers again.
 * Each setter stores the value and then pushes it to the action through ApplyState, which does
 * nothing while no action exists. Reset puts back the design caption and the default flags, down
 * the whole tree.
 */
#include "ui/menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/event_boundary.h"
#include "ui/form.h"
#include "ui/ui_env.h"

namespace vx::ui {

Menu::Menu(Form& form, std::string name, std::string caption)
    : form_(form), name_(std::move(name)), designCaption_(std::move(caption)), caption_(designCaption_) {
  form_.menus_.push_back(this);
}

Menu::Menu(Menu& parent, std::string name, std::string caption)
    : form_(parent.form_),
      parent_(&parent),
      name_(std::move(name)),
      designCaption_(std::move(caption)),
      caption_(designCaption_) {
  parent.entries_.push_back(this);
}

// Leaves the same list the constructor joined: the parent's entries for an entry, the form's menus
// for a top-level menu.
Menu::~Menu() {
  if (parent_) {
    std::erase(parent_->entries_, this);
  } else {
    std::erase(form_.menus_, this);
  }
}

void Menu::Reset() {
  caption_ = designCaption_;
  enabled_ = true;
  visible_ = true;
  checked_ = false;
  for (Menu* e : entries_) e->Reset();
}

void Menu::Connect() {
  // The session object is the context: the connection ends with the load.
  QObject::connect(action_, &QAction::triggered, form_.SessionObject(), [this] {
    if (action_ && form_.Env().TakesClick()) DispatchEvent(form_.Env(), onClick);
  });
}

void Menu::MaterialiseOnBar(QMenuBar& bar) {
  // A bar menu without entries is a plain action on the bar; with entries it becomes a dropdown,
  // and its menuAction carries the state.
  if (entries_.empty()) {
    action_ = bar.addAction(QString::fromStdString(caption_));
    Connect();
  } else {
    QMenu* menu = bar.addMenu(QString::fromStdString(caption_));
    action_ = menu->menuAction();
    for (Menu* e : entries_) e->MaterialiseIn(*menu);
  }
  ApplyState();
}

void Menu::MaterialiseIn(QMenu& menu) {
  // The separator test comes first, so a "-" entry gets no text and no click connection.
  if (IsSeparator()) {
    action_ = menu.addSeparator();
  } else if (entries_.empty()) {
    action_ = menu.addAction(QString::fromStdString(caption_));
    Connect();
  } else {
    QMenu* sub = menu.addMenu(QString::fromStdString(caption_));
    action_ = sub->menuAction();
    for (Menu* e : entries_) e->MaterialiseIn(*sub);
  }
  ApplyState();
}

void Menu::Dematerialise() {
  action_ = nullptr;
  for (Menu* e : entries_) e->Dematerialise();
}

void Menu::ApplyState() {
  if (!action_) return;
  if (!IsSeparator()) action_->setText(QString::fromStdString(caption_));
  action_->setEnabled(enabled_);
  action_->setVisible(visible_);
  // Once checkable, an action stays checkable: unchecking clears the mark, not the check box.
  action_->setCheckable(checked_ || action_->isCheckable());
  action_->setChecked(checked_);
}

void Menu::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  ApplyState();
}

void Menu::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ApplyState();
}

void Menu::SetVisible(bool visible) {
  visible_ = visible;
  ApplyState();
  // Only a top-level menu sits on the bar, so only its visibility asks the form to lay out its
  // client area again.
  if (!parent_) form_.LayoutClient();
}

void Menu::SetChecked(bool checked) {
  checked_ = checked;
  ApplyState();
}

}  // namespace vx::ui
