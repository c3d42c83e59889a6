/*
 * Reads and writes the airport and airline tables as comma-separated text, one row per slot. Each
 * table has a fixed array of columns; a column pairs a title with a function that stores a field
 * into a record and one that gives the field back as text. Loading reads a CP932 file under
 * `paths`, splits it into fields and fills a staged copy of the table row by row, slot number
 * first. Only when every row converts does the copy replace the caller's table. Saving builds a
 * header line plus one line per slot and hands them to WriteTextLinesAtomic in one call.
 */
#include "datafiles/airport_airline_tables.h"

#include "datafiles/positional_text.h"

#include <array>
#include <cstddef>
#include <functional>

#include "platform/event_pump.h"
#include "platform/file_errors.h"
#include "platform/file_read.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace vx::datafiles {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A text as a field that reads back as itself: line breaks would end the row and
// blanks around it would be dropped, "," would end it, and a leading double quote would
// start a quoted field.
std::string FieldText(std::string_view text) {
  std::string flat(text);
  for (char& c : flat) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  // `trimmed` is a view into `flat`, which outlives it. Newlines are turned into blanks before
  // trimming, so a trailing newline is trimmed away as well.
  const std::string_view trimmed = TrimBlanks(flat);
  std::string out;
  out.reserve(trimmed.size());
  // Example: "  a,b\n" becomes "  a,b " after the first loop, "a,b" after trimming, and "a，b"
  // here.
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    if (trimmed[i] == ',') {
      out += "，";
    } else if (trimmed[i] == '"' && i == 0) {
      out += "＂";
    } else {
      out += trimmed[i];
    }
  }
  return out;
}

// One column of a table file: its title and how its field goes into a record.
template <class Record>
struct Column {
  std::string_view title;
  // Converts the raw field text and assigns it to the record's member; it may throw
  // runtime::RuntimeError, which ParseTable reports.
  void (*store)(Record&, const std::string&);
  // Gives the member back as a field text for saving.
  std::string (*text)(const Record&);
};

// The title is the member name as spelled by the preprocessor (#name), so a column's title and the
// member it fills always match. Text columns are stored as given and written back through
// FieldText.
#define VX_TEXT_COLUMN(Record, name)                                                 \
  Column<Record> {                                                                   \
    #name, [](Record& r, const std::string& f) { r.name = f; },                      \
        [](const Record& r) { return FieldText(r.name); }                            \
  }
// Integer columns convert on load with the named runtime function (CInt or CLng) and are written
// back with IntText.
#define VX_INT_COLUMN(Record, name, convert)                                         \
  Column<Record> {                                                                   \
    #name, [](Record& r, const std::string& f) { r.name = runtime::convert(f); },    \
        [](const Record& r) { return runtime::IntText(r.name); }                     \
  }

// Array order is the field order of each row after the slot number, on load and save alike: 11
// columns, so 12 fields per row.
const std::array<Column<state::AirportRecord>, 11> kAirportColumns = {
    VX_INT_COLUMN(state::AirportRecord, 音声, CInt),      VX_TEXT_COLUMN(state::AirportRecord, チャイム),
    VX_TEXT_COLUMN(state::AirportRecord, ICAO),           VX_TEXT_COLUMN(state::AirportRecord, 選択ボタン),
    VX_TEXT_COLUMN(state::AirportRecord, 空港名パタパタ), VX_TEXT_COLUMN(state::AirportRecord, 空港名詳細),
    VX_INT_COLUMN(state::AirportRecord, 緯度, CLng),      VX_INT_COLUMN(state::AirportRecord, 経度, CLng),
    VX_INT_COLUMN(state::AirportRecord, 高度, CInt),      VX_INT_COLUMN(state::AirportRecord, DEF時差, CInt),
    VX_INT_COLUMN(state::AirportRecord, 修正時差, CInt),
};

// Four columns, so each airline row has 5 fields.
const std::array<Column<state::AirlineRecord>, 4> kAirlineColumns = {
    VX_INT_COLUMN(state::AirlineRecord, 音声, CInt),
    VX_TEXT_COLUMN(state::AirlineRecord, 選択ボタン),
    VX_TEXT_COLUMN(state::AirlineRecord, 会社名詳細),
    VX_TEXT_COLUMN(state::AirlineRecord, 安全放送),
};

#undef VX_TEXT_COLUMN
#undef VX_INT_COLUMN

// Keeps the error's number and appends a line naming the file, the slot text and the column, with
// the field in corner brackets, so the message points at the bad field.
[[noreturn]] void RaiseAt(const runtime::RuntimeError& e, std::string_view file, const std::string& slot,
                          std::string_view column, const std::string& field) {
  throw runtime::RuntimeError(e.Number(), e.Text() + "\n" + std::string(file) + "：No " + slot + " の " +
                                              std::string(column) + "「" + field + "」");
}

// A row is N+1 consecutive fields: the slot number, then one field per column in column order. The
// first N+1 fields are the header and are skipped. Example for airlines (N = 4): the stride is 5,
// the first row's slot is fields[5] and its columns are fields[6] to fields[9].
template <class Record, std::size_t N>
void ParseTable(std::string_view text, std::array<Record, state::kTableSlots>& table, const std::array<Column<Record>, N>& columns,
                std::string_view file) {
  const auto fields = SplitTableFields(text);
  constexpr std::size_t kRowFields = N + 1;
  // Because the work is done on a copy, any error leaves `table` as it was. Slots that no row
  // names keep their current records, and a slot given twice ends with the later row's values.
  auto staged = table;
  for (std::size_t at = kRowFields; at < fields.size(); at += kRowFields) {
    const std::string& slotText = fields[at];
    int slot = 0;
    try {
      slot = runtime::CInt(slotText);
      // A slot must lie in 0 to kTableSlots − 1 before it indexes `staged`.
      if (slot < 0 || slot >= state::kTableSlots) throw runtime::RuntimeError(runtime::kSubscriptOutOfRange);
      // A last row with fewer than N+1 fields raises an error instead of reading past the end of
      // `fields`.
      if (at + kRowFields > fields.size()) throw runtime::RuntimeError(runtime::kInputPastEndOfFile);
    } catch (const runtime::RuntimeError& e) {
      // Slot errors are reported under the column title "No", with the slot text as the field.
      RaiseAt(e, file, slotText, "No", slotText);
    }
    Record& record = staged[static_cast<std::size_t>(slot)];
    for (std::size_t c = 0; c < N; ++c) {
      const std::string& field = fields[at + 1 + c];
      try {
        columns[c].store(record, field);
      } catch (const runtime::RuntimeError& e) {
        // A store that throws (the integer columns do so through CInt or CLng on text that is not
        // a number) is reported with its column title and raw text.
        RaiseAt(e, file, slotText, columns[c].title, field);
      }
    }
  }
  table = std::move(staged);
}

template <class Record, std::size_t N>
void AppendRow(std::vector<std::string>& lines, int slot, const Record& record, const std::array<Column<Record>, N>& columns) {
  std::string line = runtime::IntText(slot);
  // The line is the slot, then ",field" for each column, with no trailing comma.
  for (const auto& column : columns) line += "," + column.text(record);
  lines.push_back(std::move(line));
}

// Prefixes a backslash, the leading-separator form these files pass to Paths::Under.
std::string Literal(std::string_view file) { return "\\" + std::string(file); }

}  // namespace

std::vector<std::string> SplitTableFields(std::string_view text) {
  return SplitItems(text, {.trimUnquotedEnd = true, .skipBlankLines = true});
}

void ParseAirportTable(std::string_view text, state::AirportTableArray& table) {
  ParseTable(text, table, kAirportColumns, kAirportTableFile);
}

void ParseAirlineTable(std::string_view text, state::AirlineTableArray& table) {
  ParseTable(text, table, kAirlineColumns, kAirlineTableFile);
}

std::vector<std::string> AirportTableLines(const state::AirportTableArray& table) {
  std::vector<std::string> lines{std::string(kAirportTableHeader)};
  // Writes all slots 0 to 199 in order, filled or not.
  for (int slot = 0; slot < 200; ++slot) AppendRow(lines, slot, table[static_cast<std::size_t>(slot)], kAirportColumns);
  return lines;
}

std::vector<std::string> AirlineTableLines(const state::AirlineTableArray& table) {
  std::vector<std::string> lines{std::string(kAirlineTableHeader)};
  // Only slots 0–49 and 100–149 are written, in that order, giving 100 rows after the header.
  for (int first : {0, 100}) {
    for (int slot = first; slot < first + 50; ++slot) {
      AppendRow(lines, slot, table[static_cast<std::size_t>(slot)], kAirlineColumns);
    }
  }
  return lines;
}

// Goes through ParseAirportTable, so a file that fails to convert leaves `table` unchanged. Errors
// from ReadCp932TextFile are not caught here.
void LoadAirportTable(const platform::Paths& paths, state::AirportTableArray& table) {
  ParseAirportTable(platform::ReadCp932TextFile(paths.Under(Literal(kAirportTableFile))), table);
}

void LoadAirlineTable(const platform::Paths& paths, state::AirlineTableArray& table) {
  ParseAirlineTable(platform::ReadCp932TextFile(paths.Under(Literal(kAirlineTableFile))), table);
}

void SaveAirportTable(const platform::Paths& paths, const state::AirportTableArray& table) {
  platform::WriteTextLinesAtomic(paths.Under(Literal(kAirportTableFile)), AirportTableLines(table));
}

void SaveAirlineTable(const platform::Paths& paths, const state::AirlineTableArray& table) {
  platform::WriteTextLinesAtomic(paths.Under(Literal(kAirlineTableFile)), AirlineTableLines(table));
}

// Checks the airport file first and returns the message for the first file that has a problem;
// returns std::nullopt when both pass.
std::optional<std::string> MissingTableFileMessage(const platform::Paths& paths) {
  for (const auto file : {kAirportTableFile, kAirlineTableFile}) {
    const auto path = paths.Under(Literal(file));
    const platform::FileRead found = platform::LookAtFile(path);
    // Something that stands at the path but is not a file is reported, together with what it is,
    // before the missing-file case is checked.
    if (found.NotAFile()) {
      return std::string(file) + " を読み込めません。\n" + path.string() + "\n" + platform::WhatStandsThere(found) +
             "\n\nフライトを開始できません。";
    }
    if (platform::NothingThere(path)) {
      return std::string(file) + " が見つかりません。\n" + path.string() + "\n\nフライトを開始できません。";
    }
  }
  return std::nullopt;
}

}  // namespace vx::datafiles
