/*
 * Counts the dialogs that are up around every show, answers test dialogs from a queued script, and
 * turns the bar-joined filter form into the Qt filter string.
 */
#include "ui/file_dialog.h"

#include "ui/scope_guard.h"

namespace vx::ui {

std::optional<std::string> FileDialogs::Show(FileDialogKind kind, const FileDialogRequest& request) {
  ++open_;
  // The guard decrements even when ShowDialog throws, so OpenDialogs stays exact.
  ScopeGuard closed([this] { --open_; });
  return ShowDialog(kind, request);
}

std::optional<std::string> ScriptedFileDialogs::ShowDialog(FileDialogKind kind, const FileDialogRequest& request) {
  shown.push_back({kind, request});
  if (whileOpen) whileOpen(shown.back());
  // An empty script, or a step of another kind or title, cancels the dialog and leaves the script
  // untouched.
  if (script_.empty() || script_.front().kind != kind || script_.front().title != request.title) {
    if (onUnexpected) {
      onUnexpected(std::string("unexpected ") + (kind == FileDialogKind::Open ? "open" : "save") + " dialog [" +
                   request.title + "]");
    }
    return std::nullopt;
  }
  auto answer = std::move(script_.front().answer);
  script_.pop_front();
  return answer;
}

namespace {

std::vector<std::string> SplitBar(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = s.find('|', start);
    // "a|b|" splits into "a", "b" and a trailing empty part; a string with no bar comes back
    // whole.
    parts.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return parts;
    start = bar + 1;
  }
}

}  // namespace

std::string ToQtFileFilter(const std::string& filter) {
  if (filter.empty()) return {};
  const auto parts = SplitBar(filter);
  std::string out;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string& description = parts[i];
    // A last description with no pattern after it gets "*".
    std::string patterns = i + 1 < parts.size() ? parts[i + 1] : std::string("*");
    for (char& c : patterns) {
      if (c == ';') c = ' ';
    }
    std::string entry = description;
    const std::string tail = "(" + patterns + ")";
    // "Cfg (*.cfg)|*.cfg" already ends with the tail "(*.cfg)", so it is kept as is; "Cfg|*.a;*.b"
    // becomes "Cfg (*.a *.b)".
    if (entry.size() < tail.size() || entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0) {
      if (!entry.empty()) entry += ' ';
      entry += tail;
    }
    if (!out.empty()) out += ";;";
    out += entry;
  }
  return out;
}

}  // namespace vx::ui
