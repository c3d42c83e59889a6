#pragma once
// The files a group hands to the call-out program under BaseFolder, and the polls of the
// group that waits for them: until the file exists (the other side may take a moment to
// see it written) or until it is gone (the other side deletes it when the work is done).
#include <string>
#include <string_view>

namespace vx::state {
struct ProContext;
}

namespace vx::announce {

// A file for the call-out program: its name, its writer, and what the flight window's
// caption says of it: while the group waits for the call-out program (`waiting`, followed
// by how to cancel the wait) and when there is no call-out program to take it (`without`,
// followed by why).
struct HandOverFile {
  std::string_view literal;
  bool (*write)(state::ProContext&);  // false: not written, and told
  std::string_view waiting;
  std::string_view without;
};

// How a hand-over went: the file written; not written (its writer told why); or not
// written because the call-out program is not there to take it (the caption says so).
enum class HandedOver { Written, NotWritten, NoCallOutProgram };

// The caption when the call-out program is not there to take the file.
std::string WithoutCallOutProgramCaption(const HandOverFile& file);
// The caption while the group waits for the call-out program.
std::string WaitingForCallOutProgramCaption(const HandOverFile& file);
// The caption while the group waits and the simulator is gone: the work cannot go on until
// it is back, or the cancel command ends the wait.
std::string WaitingWithoutSimulatorCaption(const HandOverFile& file);

// Whether a cut announcement ends the poll (true at once) or the poll goes on until the
// file changes; either way it sleeps between tests.
enum class PollCut { Ends, Ignored };

// How a poll ended: the file came or went; the announcement was cut; the call-out program
// is not there any more; the flight is over.
enum class PollEnd { Done, Cut, NoCallOutProgram, FlightOver };

// Each round: the flight's end and the cut tested, the call-out program asked whether it is
// still there (CallOutProgramThere), a pump, a wait of `everySeconds` (the main program's
// wait, running the progress tick), and the file tested again. From the first round that
// has to wait, the caption says what the group waits for and that the cancel command ends
// the wait, and in each round that finds the simulator gone (SimulatorGone) that it is; a
// wait that ends with the flight going on writes back the caption it found. A cut or
// a call-out program gone takes the file away (WithdrawHandOverFile), so that no file is
// left to a program that will not take it in its time; when the call-out program is gone
// (also when it took the file away as it ended, so that the work was not done) the caption
// says so and stays.
PollEnd PollUntilFileExists(state::ProContext& pro, const HandOverFile& file, float everySeconds, PollCut cut);
PollEnd PollUntilFileGone(state::ProContext& pro, const HandOverFile& file, float everySeconds, PollCut cut);

}  // namespace vx::announce
