#pragma once
// The main program's airport and airline tables (空港db.csv, 会社db.csv) in `AirportTable`
// and `AirlineTable`.
#include <string>
#include <string_view>

namespace vx::state {
struct ProContext;
}

namespace vx::mainfiles {

// The main program's tables; each pumps the window events once when done (while the
// program's events run). Errors reach the caller.
void LoadAirportTable(state::ProContext& ctx);
void LoadAirlineTable(state::ProContext& ctx);
void SaveAirportTable(state::ProContext& ctx);
void SaveAirlineTable(state::ProContext& ctx);

enum class Table { Airports, Airlines };
// The table's file under BaseFolder ("\空港db.csv", "\会社db.csv").
std::string TableLiteral(Table table);
// Writes the table (SaveAirportTable, SaveAirlineTable) and takes away its mark of a change
// made in a picker that waits to be written (`Pickers.AirportTableChanged`,
// `AirlineTableChanged`). An error reaches the caller, the mark kept: the change waits on.
void SaveChangedTable(state::ProContext& ctx, Table table);
// What a change that waits means, told under the file that cannot be written and why.
inline constexpr std::string_view kTableChangeUnwritten =
    "変更は VexlorPro の中に残っていますが、ファイルにはまだ書き込まれていません。\n"
    "書き込めるようになれば、次の登録か削除、空港・航空会社の選択画面を閉じるとき、Start、VexlorPro の終了の"
    "いずれかのときに書き込みます。";
// The Start's load of both tables. A table whose change waits is written first, so that the
// load reads it back; one that still cannot be written (told under "Start") is not read
// over: the table in VexlorPro, with the change, stays.
void LoadTablesForStart(state::ProContext& ctx);
// The program's end, the last chance for a change that waits: each table marked changed is
// written; one that cannot be written is lost with the program, noted for the end to tell
// (NoteLostAtTheEnd).
void SaveChangedTablesAtTheEnd(state::ProContext& ctx);
// Shows that message (title "Start") and returns false when a table file is missing.
bool CheckTableFilesForStart(state::ProContext& ctx);

}  // namespace vx::mainfiles
