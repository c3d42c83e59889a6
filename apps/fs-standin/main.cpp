// fs-standin: the simulator stand-in, or `fs-standin ctl ...` to talk to a running one.
#include <ctime>
#include <iostream>
#include <optional>

#include "ctl.h"
#include "flight_script.h"
#include "options.h"
#include "platform/file_write.h"
#include "platform/forwarded_keys.h"
#include "platform/standin_link.h"
#include "server.h"

namespace {

// Reads the wall clock in the local time zone as a CivilTime, with the year counted from zero and
// the month from 1, so ParseOptions gets the present local time.
vx::standin::CivilTime LocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vx::standin;
  Options options;
  std::string error;
  // Options come from the arguments after the program name; a failure prints the error and the
  // usage text and exits with 2.
  if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), LocalNow(), options, error)) {
    std::cerr << "fs-standin: " << error << "\n" << kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }
  // The path is worked out before the ctl branch, so a ctl command reaches the server started with
  // the same folder, prefix and window class.
  const auto socketPath = vx::platform::StandinSocketPath(options.folder, options.prefix, options.sim.windowClass);
  if (options.ctl) return RunCtl(socketPath, options.ctlArgs, std::cout, std::cerr);

  Simulator sim(options.sim);
  // The log is appended to as every file is: a line that cannot be written is taken back.
  std::optional<vx::platform::AppendingFile> logFile;
  // With "-" each log line goes to standard output, flushed by endl; with an empty path no sink is
  // set.
  if (options.logPath == "-") {
    sim.SetLogSink([](const std::string& line) { std::cout << line << std::endl; });
  } else if (!options.logPath.empty()) {
    // logFile lives in main's scope, which lasts until RunServer returns, so the reference the
    // sink lambda captures stays valid for every line logged.
    logFile.emplace(options.logPath);
    if (!logFile->IsOpen()) {
      std::cerr << "fs-standin: cannot write " << options.logPath << "\n";
      return 1;
    }
    sim.SetLogSink([&logFile](const std::string& line) { logFile->Append(line + "\n"); });
  }
  if (!options.scriptPath.empty()) {
    std::string text, message;
    // A read error and a parse error both land in message, and either one ends the program before
    // any socket is made.
    if (!ReadScriptFile(options.scriptPath, text, message) ||
        !sim.LoadScript(options.scriptPath.string(), text, message)) {
      std::cerr << "fs-standin: " << options.scriptPath.string() << ": " << message << "\n";
      return 1;
    }
  }
  ServerSettings server{socketPath, vx::platform::ForwardedKeysSocketPath(options.folder, options.prefix),
                        options.spinMicros};
  // The server's error text is printed only when it set one, and its return value becomes the exit
  // code.
  const int code = RunServer(sim, server, error);
  if (!error.empty()) std::cerr << "fs-standin: " << error << "\n";
  return code;
}
