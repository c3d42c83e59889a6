#pragma once
// The main program's writes of the files the flight hands to the other programs, of its
// resume point, of the departure board and of the airport and airline tables, told when
// they fail: one box that names the file and why, what it means for the flight and what
// lets the file be written (ui/write_failures.h); the program goes on without the file.
// What the program's end cannot write of what it kept is told as lost.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/runtime_error.h"

namespace vx::state {
struct ProContext;
}
namespace vx::ui {
enum class Icon;
}

namespace vx::mainfiles {

// How the failure of a write is told: the title of its box, and what it means for the
// flight (what does not happen, what goes on).
struct WriteMeaning {
  std::string_view title;
  std::string_view meaning;
};

// Whether a failure is told each time (a write the user or the flight asked for), or once
// until the file has been written (a write that comes again and again, as the flight
// window's place while it is moved).
enum class TellFailure { EachTime, Once };

// Runs `write`, the write of `literal` under BaseFolder; true when it went through, the
// window events then pumped once. A runtime error of the write is told as `what` says, and
// false given.
bool WriteOrTell(state::ProContext& ctx, std::string_view literal, const WriteMeaning& what,
                 const std::function<void()>& write, TellFailure tell = TellFailure::EachTime);

// A write of `file` that failed with `error`, told as `what` says.
void TellWriteFailure(state::ProContext& ctx, const std::filesystem::path& file, const WriteMeaning& what,
                      const runtime::RuntimeError& error, TellFailure tell = TellFailure::EachTime);

// Tells `text` in a box titled `title`, or on the standard error ("VexlorPro: " and the
// text) where no box can be shown any more (the program's events are over) or where one
// would hold the program's end (`box` false).
void Tell(state::ProContext& ctx, const std::string& text, ui::Icon icon, std::string_view title, bool box = true);

// What VexlorPro kept to write later (a flight's records, a table a picker changed) and
// could not write even at its end is lost with the program. The end's writes note each
// file under what it held (`heading`, "…は失われます。"), `fileAndWhy` naming the file and
// why; the end tells them all at once, after the companion programs have ended and a push
// has been stopped, so that its box holds neither: in one box titled "VexlorPro 終了", or on
// the standard error once the program's events are over.
void NoteLostAtTheEnd(state::ProContext& ctx, std::string_view heading, const std::string& fileAndWhy);
void TellLostAtTheEnd(state::ProContext& ctx);

}  // namespace vx::mainfiles
