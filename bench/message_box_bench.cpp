// How long a message box takes with a text that no box could show as it is (the texts of
// the box test: a mebibyte's value without a space that looks like markup, carriage
// returns only, bytes that are no UTF-8, ten thousand short lines): the cut keeps each to
// what a box lays out at once. Each iteration shows the box on the offscreen window
// system and answers it as soon as it is up.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "ui/qt_message_boxes.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "message_box_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

struct Case {
  const char* name;
  std::string text;
};

Case TextOf(std::int64_t which) {
  switch (which) {
    case 0:
      return {"a huge value that looks like markup",
              "<b>設定ファイル</b>「 VexlorPro.cfg 」の設定値 60 を読み込めません。\n設定値：「" +
                  std::string(1u << 20, 'x') + "」"};
    case 1:
      return {"carriage returns only", std::string(1u << 16, '\r')};
    case 2:
      return {"bytes that are no UTF-8", std::string(1u << 20, '\x80')};
    case 3: {
      std::string text;
      for (int i = 0; i < (1 << 16); ++i) text += "値\xff\xfe";
      return {"bytes that are no UTF-8 among text", text};
    }
    default: {
      std::string text;
      for (int i = 0; i < 10000; ++i) text += "No " + std::to_string(i) + "\r\n";
      return {"ten thousand short lines", text};
    }
  }
}

void BM_BoxOfATextNoBoxCouldShow(benchmark::State& state) {
  App();
  const Case c = TextOf(state.range(0));
  vx::ui::QtMessageBoxes boxes("VexlorPro");
  QTimer user;  // answers the box as soon as it is up
  QObject::connect(&user, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->buttons().at(0)->click();
  });
  user.start(0);
  for (auto _ : state) {
    boxes.Show(c.text, vx::ui::Buttons::Ok, vx::ui::Icon::Exclamation, "CFG Read");
  }
  state.SetLabel(c.name);
}
BENCHMARK(BM_BoxOfATextNoBoxCouldShow)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
