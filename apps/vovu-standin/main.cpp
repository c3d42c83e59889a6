// A stand-in for the split-flap board program. Started as
//   vovu-standin <timetable>
// it appends to its log how it was started and what it finds of the board's three files
// in the timetable's folder (Vovu.ini, the plan and the timetable named after the board
// kind), then waits until it is asked to end (SIGTERM, SIGINT or SIGHUP) and logs that.
// The log is VOVU_STANDIN_LOG when set, else "vovu-standin.log" beside the timetable;
// it is UTF-8 (the files' CP932 text converted).
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "runtime/cp932.h"

namespace {

namespace fs = std::filesystem;

// The largest board file it reads.
constexpr std::uint64_t kMaxBoardFileBytes = 1 << 20;

// "file <name> bytes=<n> lines=<n>", "file <name> missing", or what stands there instead
// of a file ("file <name> not read: a named pipe"); with `rows`, every line of the file
// after it as "  | <line>".
void LogFile(std::ostream& log, const fs::path& folder, const std::string& name, bool rows) {
  const vx::platform::FileRead file = vx::platform::ReadRegularFile(folder / name, kMaxBoardFileBytes);
  if (!file.Read()) {
    log << "file " << name << " "
        << (file.kind == vx::platform::FileKind::Missing ? "missing"
            : file.tooLarge ? "not read: larger than " + std::to_string(kMaxBoardFileBytes) + " bytes"
                            : std::string("not read: ") + vx::platform::FileKindInEnglish(file.kind))
        << "\n";
    return;
  }
  const std::string text = vx::runtime::Cp932ToUtf8(file.bytes);
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') ++lines;
  log << "file " << name << " bytes=" << file.size << " lines=" << lines << "\n";
  if (!rows) return;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    log << "  | " << line << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  sigset_t ending;
  sigemptyset(&ending);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, sig);
  sigprocmask(SIG_BLOCK, &ending, nullptr);

  const fs::path timetable = argc > 1 ? fs::path(argv[1]) : fs::path();
  const fs::path folder = timetable.has_parent_path() ? timetable.parent_path() : fs::current_path();
  const char* logVariable = std::getenv("VOVU_STANDIN_LOG");
  const fs::path logPath = logVariable && *logVariable ? fs::path(logVariable) : folder / "vovu-standin.log";
  // Appended to as every file is: what cannot be written is taken back.
  vx::platform::AppendingFile log(logPath);
  if (!log.IsOpen()) {
    std::cerr << "vovu-standin: cannot write " << logPath << "\n";
    return 1;
  }

  std::ostringstream started;
  started << "started pid=" << ::getpid() << " args=" << (argc - 1) << "\n";
  for (int i = 1; i < argc; ++i) started << "arg " << i << " " << argv[i] << "\n";
  const std::string kind = timetable.stem().string();
  LogFile(started, folder, "Vovu.ini", false);
  LogFile(started, folder, kind + ".ppl", false);
  LogFile(started, folder, kind + ".pdt", true);
  started << "showing\n";
  log.Append(started.str());

  int sig = 0;
  sigwait(&ending, &sig);
  log.Append("closed signal=" + std::to_string(sig) + "\n");
  return 0;
}
