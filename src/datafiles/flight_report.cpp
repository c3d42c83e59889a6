/*
 * Turns the values of a finished flight into three records under "\FlightReport\": a laid-out text
 * report in a new file for each flight, a values file of ";" comment lines and "=" value lines
 * that is replaced each time, and one line appended to a CSV log. All three are built from the
 * same FlightReportInputs with shared helpers: clock texts, time differences, the planned and
 * actual durations from FlightDurationsOf, runway texts, and fuel triples for departure, arrival
 * and use. Departure weather comes from the briefing's texts, while arrival weather comes from the
 * live cloud, precipitation, temperature and wind numbers. Each writer catches exceptions from its
 * write and returns them in ReportWritten.
 */
#include "datafiles/flight_report.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "datafiles/weather_words.h"
#include "platform/clock.h"
#include "platform/file_errors.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "runtime/text_rules.h"

namespace vx::datafiles {
namespace {

using runtime::Format;
using runtime::GeneralNumber;
using runtime::IntText;

constexpr std::string_view kWideColon = "：";
constexpr std::string_view kColon = ":";
// Used to divide: 1852 km gives 1000 nautical miles.
constexpr double kKmPerNauticalMile = 1.852;

constexpr std::string_view kReportFolder = "\\FlightReport\\";
constexpr std::string_view kValuesFile = "\\FlightReport\\FlightReport.txt";
constexpr std::string_view kCsvFile = "\\FlightReport\\FlightReport.csv";

// Gives an empty text when `n` is 0 or less.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A label of the report: leading blanks, the text, trailing blanks (so that the value
// starts at the label's byte column).
std::string Label(int lead, std::string_view text, int trail) { return Spaces(lead) + std::string(text) + Spaces(trail); }

// The four rules of different depths all end at byte column 72: 72, 8 + 64, 12 + 60 and 20 + 52.
const std::string kR72 = Repeat("~", 72);
const std::string kR64 = Spaces(8) + Repeat("~", 64);
const std::string kR60 = Spaces(12) + Repeat("~", 60);
const std::string kR52 = Spaces(20) + Repeat("~", 52);

// "00" pads to two digits, so 9 and 5 give "09:05" with an ASCII colon. The text report passes the
// full-width colon; the CSV passes the ASCII one.
std::string ClockText(int hour, int minute, std::string_view colon) {
  return Format(hour, "00") + std::string(colon) + Format(minute, "00");
}
std::string LocalText(const state::BriefingEventTime& t, std::string_view colon) {
  return ClockText(t.localHour, t.localMinute, colon);
}
std::string GmtText(const state::BriefingEventTime& t, std::string_view colon) {
  return ClockText(t.gmtHour, t.gmtMinute, colon);
}

// "2024年 05月 01日"
std::string DateText(int year, int month, int day) {
  return Format(year, "0000") + "年 " + Format(month, "00") + "月 " + Format(day, "00") + "日";
}
// "2024/05/01"
std::string SlashDate(int year, int month, int day) {
  return Format(year, "0000") + "/" + Format(month, "00") + "/" + Format(day, "00");
}

// The briefing's weather word, with its rate word after `joint` for rain and snow.
std::string BriefingWeatherWord(const state::TobBriefingValues& w, std::string_view joint) {
  // Only the words for rain and snow get the rate. `joint` is " / " in the report and the CSV and
  // "/" in the values file.
  if (w.WeatherWordText == "雨" || w.WeatherWordText == "雪") return w.WeatherWordText + std::string(joint) + w.RainRateText;
  return w.WeatherWordText;
}

// Percent, pounds, gallons of one tank group.
struct FuelTriple {
  std::int32_t percent = 0, pounds = 0, gallons = 0;
};
// `departureFuel` holds 12 values, three per group (percent, pounds, gallons) for left, right,
// centre and total, the same order LiveTriples uses. For example, the centre group (g = 2) reads
// indices 6, 7 and 8.
std::array<FuelTriple, 4> DepartureTriples(const FlightReportInputs& in) {
  std::array<FuelTriple, 4> out;
  for (std::size_t g = 0; g < 4; ++g)
    out[g] = {in.departureFuel[g * 3], in.departureFuel[g * 3 + 1], in.departureFuel[g * 3 + 2]};
  return out;
}
std::array<FuelTriple, 4> LiveTriples(const FlightReportInputs& in) {
  const auto& f = in.fuel;
  return {{{f.leftPercent, f.leftLbs, f.leftGallons},
           {f.rightPercent, f.rightLbs, f.rightGallons},
           {f.centrePercent, f.centreLbs, f.centreGallons},
           {f.totalPercent, f.FuelTotalLbs, f.totalGallons}}};
}
// Used fuel is departure minus live for each value, so fuel taken on after departure makes it
// negative.
std::array<FuelTriple, 4> UsedTriples(const FlightReportInputs& in) {
  const auto dep = DepartureTriples(in);
  const auto live = LiveTriples(in);
  std::array<FuelTriple, 4> out;
  for (std::size_t g = 0; g < 4; ++g)
    out[g] = {dep[g].percent - live[g].percent, dep[g].pounds - live[g].pounds, dep[g].gallons - live[g].gallons};
  return out;
}

// Four fuel lines, each followed by its rule.
void AddFuelLines(std::vector<std::string>& lines, const std::array<FuelTriple, 4>& fuel) {
  // The trailing pads differ (3, 3, 5, 9) so that the values after labels of different width start
  // at one column.
  static constexpr std::array<std::pair<std::string_view, int>, 4> kLabels = {
      {{"左ウィング", 3}, {"右ウィング", 3}, {"センター", 5}, {"合計", 9}}};
  for (std::size_t g = 0; g < 4; ++g) {
    const FuelTriple& t = fuel[g];
    // Percent is written plain; pounds and gallons use "#,##0", so 12345 gives "12,345".
    lines.push_back(Label(14, kLabels[g].first, kLabels[g].second) + Format(t.percent, "0") + " ％   " +
                    Format(t.pounds, "#,##0") + " ポンド   " + Format(t.gallons, "#,##0") + " ガロン");
    lines.push_back(kR60);
  }
}

std::string ReportDateTime(int year, int month, int day, int hour, int minute) {
  return DateText(year, month, day) + "　" + ClockText(hour, minute, kWideColon);
}

// A text of the log: a comma would split its field.
std::string CsvText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ',')
      out += "，";
    else
      out += c;
  }
  return out;
}

// FlightCsvRecord pushes its 81 fields in exactly this order, one per title. Departure and arrival
// repeat several titles.
constexpr std::array<std::string_view, 81> kCsvHeader = {
    "フライト実日時", "フライトＦＳ日時", "機材", "航空会社", "便名", "巡航高度", "出発空港ICAO", "空港名",
    "出発定刻", "出発定刻GMT", "出発時差", "出発実時刻（プッシュバック開始時刻）", "出発実時刻GMT", "離陸滑走路",
    "天候", "雲量低", "雲量高", "気温", "風向", "風速",
    "燃料左翼％", "燃料左翼ポンド", "燃料左翼ガロン", "燃料右翼％", "燃料右翼ポンド", "燃料右翼ガロン",
    "燃料中央％", "燃料中央ポンド", "燃料中央ガロン", "燃料合計％", "燃料合計ポンド", "燃料合計ガロン",
    "到着空港ICAO", "空港名", "到着定刻", "到着定刻GMT", "到着時差", "到着実時刻（ゲート到着時刻）", "到着実時刻GMT",
    "アプローチ方式", "着陸滑走路", "天候", "雲量低", "雲量高", "気温", "風向", "風速",
    "燃料左翼％", "燃料左翼ポンド", "燃料左翼ガロン", "燃料右翼％", "燃料右翼ポンド", "燃料右翼ガロン",
    "燃料中央％", "燃料中央ポンド", "燃料中央ガロン", "燃料合計％", "燃料合計ポンド", "燃料合計ガロン",
    "飛行距離Km", "飛行距離マイル", "最高高度フィート", "最高速度IAS", "最高速度TAS", "最高速度MACH",
    "最高速度GS（対地速度 Km/h）", "予定時間", "飛行時間", "結果",
    "使用燃料左翼％", "使用燃料左翼ポンド", "使用燃料左翼ガロン", "使用燃料右翼％", "使用燃料右翼ポンド",
    "使用燃料右翼ガロン", "使用燃料中央％", "使用燃料中央ポンド", "使用燃料中央ガロン", "使用燃料合計％",
    "使用燃料合計ポンド", "使用燃料合計ガロン",
};

// Why a record was not written (for a name where no file stands, what stands there), and
// the runtime's error number (0 for an error that is not the runtime's).
void NoteFault(ReportWritten& out, const std::exception& error) {
  // Only a runtime::RuntimeError is turned into a reason through FileWriteErrorReason and has its
  // number kept. Any other exception gives its what() text and leaves `number` as initialised.
  if (const auto* e = dynamic_cast<const runtime::RuntimeError*>(&error)) {
    out.fault = platform::FileWriteErrorReason(*e);
    out.number = e->Number();
  } else {
    out.fault = error.what();
  }
}

}  // namespace

std::string WeatherSummaryText(std::uint8_t precipitationType, std::uint8_t precipitationRate,
                               const state::CloudLayerSet& clouds) {
  // Precipitation types 1 and 2 give "type / rate". Any other type describes the sky from the low
  // and high cloud cover instead.
  if (precipitationType == 1 || precipitationType == 2)
    return PrecipitationTypeWord(precipitationType) + " / " + PrecipitationRateWord(precipitationRate);
  return SkyWord(clouds.low.cover, clouds.high.cover);
}

std::string TimeDifferenceText(int minutes, std::string_view colon) {
  // Hours and minutes come from the absolute value and the sign is added once: −90 gives "-01:30",
  // and −30 gives "-00:30".
  const int hours = std::abs(minutes) / 60;
  const int rest = std::abs(minutes) - hours * 60;
  return (minutes < 0 ? "-" : "") + ClockText(hours, rest, colon);
}

FlightDurations FlightDurationsOf(const state::BriefingTimesValues& times, std::string_view timeDiffCorrection) {
  // "OFF" selects the local times; any other text uses GMT.
  const bool local = timeDiffCorrection == "OFF";
  auto at = [&](std::size_t event) {
    const auto& t = times.events[event];
    return local ? t.localHour * 60 + t.localMinute : t.gmtHour * 60 + t.gmtMinute;
  };
  // A negative span is taken to cross midnight: 23:30 (1410) to 01:10 (70) gives 70 − 1410 + 1440
  // = 100 minutes.
  auto span = [](int from, int to) { return to - from < 0 ? to - from + 1440 : to - from; };
  // Planned runs from event 0 to event 1 (scheduled departure to scheduled arrival); actual runs
  // from event 2 to event 3 (pushback to gate).
  return {span(at(0), at(1)), span(at(2), at(3))};
}

// Hours are not wrapped at 24: 125 gives "02:05", and 1500 gives "25:00".
std::string DurationText(int minutes, std::string_view colon) { return ClockText(minutes / 60, minutes % 60, colon); }

std::string DelayText(const FlightDurations& d, std::string_view colon) {
  // Arriving 10 minutes early (actual 100, planned 110) gives "00:10 早着"; exactly on time counts
  // as late and gives "00:00 遅れ".
  const int x = d.actual - d.planned;
  if (x < 0) return DurationText(-x, colon) + " 早着";
  return DurationText(x, colon) + " 遅れ";
}

std::string RunwayText(std::string_view runway) {
  std::string text = runtime::Trim(runway);
  // After runtime::Trim, at most one trailing 'N' is removed: " 34N " gives "34".
  if (!text.empty() && text.back() == 'N') text.pop_back();
  return text;
}

std::vector<std::string> FlightReportLines(const FlightReportInputs& in, const platform::LocalDateTime& now) {
  const auto& tob = in.tob;
  const auto& ev = in.times.events;
  const auto& dep = in.route[0];
  const auto& arr = in.route[1];
  const auto& w = in.tob;
  const FlightDurations d = FlightDurationsOf(in.times, in.timeDiffCorrection);
  const std::string sky = Spaces(10) + "気象情報";
  const std::string skyRule = Spaces(8) + Repeat("~", 12);
  const std::string fuel = Spaces(10) + "燃料";
  const std::string fuelRule = Spaces(8) + Repeat("~", 8);

  std::vector<std::string> l;
  // 102 is only a capacity hint; the vector grows if more lines are pushed.
  l.reserve(102);
  l.push_back("");
  l.push_back(Spaces(18) + Repeat("*", 33));
  l.push_back(Spaces(21) + "VexlorPro フライト レポート" + Spaces(3));
  l.push_back(Spaces(18) + Repeat("*", 33));
  l.push_back("");
  l.push_back(Spaces(46) + "機長：　" + in.captainName);
  l.push_back(Spaces(44) + Repeat("~", 28));
  l.push_back("");
  l.push_back("");
  l.push_back(Label(2, "フライト実日付", 13) + ReportDateTime(now.year, now.month, now.day, now.hour, now.minute));
  l.push_back(kR72);
  // The FS date is paired with the local time of event 1, the scheduled arrival.
  l.push_back(Label(2, "フライトＦＳ日付", 11) +
              ReportDateTime(tob.FsYear, tob.FsMonth, tob.FsDay, ev[1].localHour, ev[1].localMinute));
  l.push_back(kR72);
  l.push_back(Label(2, "機材", 21) + tob.ShipName);
  l.push_back(kR72);
  l.push_back(Label(2, "航空会社", 17) + tob.AirlineName);
  l.push_back(kR72);
  l.push_back(Label(2, "便名", 21) + tob.FlightNumber);
  l.push_back(kR72);
  l.push_back(Label(2, "巡航高度", 17) + Format(tob.CruiseAltitude, "#,##0") + " フィート");
  l.push_back(kR72);
  l.push_back("");
  l.push_back("");
  // Departure.
  l.push_back(Label(2, "出発    空港", 13) + dep.icao + "  " + dep.name);
  l.push_back(kR72);
  l.push_back(Label(10, "離陸滑走路", 7) + RunwayText(tob.TakeoffRunway));
  l.push_back(kR72);
  l.push_back(Label(10, "定刻", 13) + LocalText(ev[0], kWideColon) + "   GMT " + GmtText(ev[0], kWideColon) +
              "   時差 " + TimeDifferenceText(in.times.departureTimeDifference, kWideColon));
  l.push_back(kR64);
  l.push_back(Label(10, "実時刻", 11) + LocalText(ev[2], kWideColon) + "   GMT " + GmtText(ev[2], kWideColon) +
              "（プッシュバック開始時刻）");
  l.push_back(kR64);
  l.push_back(sky);
  l.push_back(skyRule);
  // Departure weather uses the briefing's ready-made texts.
  l.push_back(Label(14, "天候・雲量", 3) + BriefingWeatherWord(w, " / ") + "    低 = " + w.LowCloudCoverText + "    高 = " +
              w.HighCloudCoverText);
  l.push_back(kR60);
  l.push_back(Label(14, "気温・風", 5) + w.TemperatureText + " ℃    " + w.WindDirectionText + " / " + w.WindSpeedText);
  l.push_back(kR60);
  l.push_back(fuel);
  l.push_back(fuelRule);
  AddFuelLines(l, DepartureTriples(in));
  l.push_back("");
  l.push_back("");
  // Arrival.
  l.push_back(Label(2, "到着    空港", 13) + arr.icao + "  " + arr.name);
  l.push_back(kR72);
  l.push_back(Label(10, "アプローチ方式", 3) + in.approachType + " " + in.approachVariant);
  l.push_back(kR72);
  l.push_back(Label(10, "着陸滑走路", 7) + RunwayText(in.landingRunway));
  l.push_back(kR72);
  l.push_back(Label(10, "定刻", 13) + LocalText(ev[1], kWideColon) + "   GMT " + GmtText(ev[1], kWideColon) +
              "   時差 " + TimeDifferenceText(in.times.arrivalTimeDifference, kWideColon));
  l.push_back(kR64);
  l.push_back(Label(10, "実時刻", 11) + LocalText(ev[3], kWideColon) + "   GMT " + GmtText(ev[3], kWideColon) +
              "（ゲート到着時刻）");
  l.push_back(kR64);
  l.push_back(sky);
  l.push_back(skyRule);
  // Arrival weather uses live numbers, with cloud cover shown in eighths.
  l.push_back(Label(14, "天候・雲量", 3) + WeatherSummaryText(in.precipitationType, in.precipitationRate, in.clouds) +
              "    低 = " + IntText(in.clouds.low.cover) + " / 8    高 = " + IntText(in.clouds.high.cover) + " / 8");
  l.push_back(kR60);
  l.push_back(Label(14, "気温・風", 5) + IntText(in.outsideTemperature) + " ℃    " + Format(in.wind.direction, "000") +
              " / " + Format(in.wind.speed, "00"));
  l.push_back(kR60);
  l.push_back(fuel);
  l.push_back(fuelRule);
  AddFuelLines(l, LiveTriples(in));
  l.push_back("");
  l.push_back("");
  // Result.
  l.push_back(Label(2, "結果    飛行距離", 9) + Format(in.routeDistanceKm, "#,##0") + " Km   （ " +
              Format(in.routeDistanceKm / kKmPerNauticalMile, "#,##0") + " マイル）");
  l.push_back(kR72);
  l.push_back(Label(10, "最高高度", 8) + Format(in.maxima.altitudeFt, "#,##0") + " フィート");
  l.push_back(kR64);
  l.push_back(Label(10, "最高速度", 8) + "IAS = " + Format(in.maxima.indicatedAirspeedKt, "#,##0") +
              "     TAS = " + Format(in.maxima.trueAirspeedKt, "#,##0"));
  l.push_back(kR64);
  // MACH is kept as an integer ×100, so 82 shows as "0.82".
  l.push_back(Spaces(25) + "MACH = " + Format(in.maxima.machTimes100 / 100.0, "#0.00") + "     GS = " +
              Format(in.maxima.groundSpeedKmh, "#,##0") + " km/h（対地速度）");
  l.push_back(kR52);
  l.push_back(Label(10, "予定時間", 8) + DurationText(d.planned, kWideColon));
  l.push_back(kR64);
  // The delay text compares the actual time with the planned time on the same line.
  l.push_back(Label(10, "飛行時間", 8) + DurationText(d.actual, kWideColon) + Spaces(4) + DelayText(d, kWideColon));
  l.push_back(kR64);
  l.push_back(Spaces(10) + "燃料使用量");
  l.push_back(Spaces(8) + Repeat("~", 13));
  // Used fuel is shown per group, as departure minus live.
  AddFuelLines(l, UsedTriples(in));
  l.push_back("");
  l.push_back(Spaces(52) + "お疲れさまでした♪");
  l.push_back("");
  return l;
}

// The lines are in a fixed order: each value line, starting with "=", follows the ";" comment line
// that names it. In contrast with the text report, MACH is written raw (×100), distances go
// through GeneralNumber without rounding, and only the totals (group 3) are given for fuel.
std::vector<std::string> FlightReportValuesLines(const FlightReportInputs& in, const platform::LocalDateTime& now) {
  const auto& tob = in.tob;
  const auto& ev = in.times.events;
  const auto& w = in.tob;
  const FlightDurations d = FlightDurationsOf(in.times, in.timeDiffCorrection);
  const auto dep = DepartureTriples(in);
  const auto live = LiveTriples(in);
  const std::string stars = "; " + Repeat("*", 51);
  auto v = [](const std::string& value) { return "=" + value; };

  return {
      ";",
      stars,
      ";     フライト レポート   ",
      ";",
      ";    行の先頭に半角のセミコロン「；」がコメント行です",
      ";    行の先頭に半角の等号「=」が値です",
      stars,
      ";",
      ";使用機材",
      v(tob.ShipName),
      ";",
      ";巡航高度（最高高度）",
      v(IntText(in.maxima.altitudeFt)),
      ";",
      ";最高速度 IAS",
      v(IntText(in.maxima.indicatedAirspeedKt)),
      ";         TAS",
      v(IntText(in.maxima.trueAirspeedKt)),
      ";         MACH",
      v(IntText(in.maxima.machTimes100)),
      ";         GS",
      v(IntText(in.maxima.groundSpeedKmh)),
      ";",
      ";距離 マイル",
      v(GeneralNumber(in.routeDistanceKm / kKmPerNauticalMile)),
      ";距離 ｋｍ",
      v(GeneralNumber(in.routeDistanceKm)),
      ";",
      ";フライト実日付",
      v(DateText(now.year, now.month, now.day)),
      ";",
      ";フライトＦＳ日付",
      v(DateText(tob.FsYear, tob.FsMonth, tob.FsDay)),
      ";",
      ";定刻",
      ";　出発時刻",
      v(LocalText(ev[0], kWideColon)),
      ";　到着時刻",
      v(LocalText(ev[1], kWideColon)),
      ";　飛行時間",
      v(DurationText(d.planned, kWideColon)),
      ";",
      ";実際",
      ";　出発時刻（プッシュバック開始時刻）",
      v(LocalText(ev[2], kWideColon)),
      ";　到着時刻（ゲートに着いた時刻）",
      v(LocalText(ev[3], kWideColon)),
      ";　飛行時間",
      v(DurationText(d.actual, kWideColon)),
      ";　結果",
      v(DelayText(d, kWideColon)),
      ";",
      ";使用燃料 ポンド",
      v(IntText(dep[3].pounds - live[3].pounds)),
      ";使用燃料 ％",
      v(IntText(dep[3].percent - live[3].percent)),
      ";出発空港",
      v(in.route[0].icao),
      v(in.route[0].name),
      ";離陸滑走路",
      v(RunwayText(tob.TakeoffRunway)),
      ";天候",
      v(BriefingWeatherWord(w, "/")),
      ";風",
      v(w.WindDirectionText + "/" + w.WindSpeedText),
      ";雲量",
      v(w.LowCloudCoverText + " " + w.HighCloudCoverText),
      ";気温",
      v(w.TemperatureText),
      ";燃料 ポンド",
      v(IntText(dep[3].pounds)),
      ";燃料 ％",
      v(IntText(dep[3].percent)),
      ";到着空港",
      v(in.route[1].icao),
      v(in.route[1].name),
      ";アプローチ方式",
      v(in.approachType + " " + in.approachVariant),
      ";着陸滑走路",
      v(RunwayText(in.landingRunway)),
      ";天候",
      v(WeatherSummaryText(in.precipitationType, in.precipitationRate, in.clouds)),
      ";風",
      v(Format(in.wind.direction, "000") + "/" + IntText(in.wind.speed)),
      ";雲量",
      v(IntText(in.clouds.low.cover) + "/8 " + IntText(in.clouds.high.cover) + "/8"),
      ";気温",
      v(IntText(in.outsideTemperature)),
      ";燃料 ポンド",
      v(IntText(live[3].pounds)),
      ";燃料 ％",
      v(IntText(live[3].percent)),
  };
}

// Each title is followed by a comma, so the header, like each record, ends with one.
std::string FlightCsvHeader() {
  std::string line;
  for (std::string_view name : kCsvHeader) line += std::string(name) + ",";
  return line;
}

std::string FlightCsvRecord(const FlightReportInputs& in, const platform::LocalDateTime& now) {
  const auto& tob = in.tob;
  const auto& ev = in.times.events;
  const auto& w = in.tob;
  const FlightDurations d = FlightDurationsOf(in.times, in.timeDiffCorrection);
  std::vector<std::string> f;
  f.reserve(kCsvHeader.size());
  // The first field is the real date and time from `now`, with an ASCII colon.
  f.push_back(SlashDate(now.year, now.month, now.day) + " " + ClockText(now.hour, now.minute, kColon));
  f.push_back(SlashDate(tob.FsYear, tob.FsMonth, tob.FsDay) + " " + LocalText(ev[1], kColon));
  f.push_back(tob.ShipName);
  f.push_back(tob.AirlineName);
  f.push_back(tob.FlightNumber);
  f.push_back(Format(tob.CruiseAltitude, "0"));
  f.push_back(in.route[0].icao);
  f.push_back(in.route[0].name);
  f.push_back(LocalText(ev[0], kColon));
  f.push_back(GmtText(ev[0], kColon));
  f.push_back(TimeDifferenceText(in.times.departureTimeDifference, kColon));
  f.push_back(LocalText(ev[2], kColon));
  f.push_back(GmtText(ev[2], kColon));
  f.push_back(RunwayText(tob.TakeoffRunway));
  f.push_back(BriefingWeatherWord(w, " / "));
  f.push_back("低 " + w.LowCloudCoverText);
  f.push_back("高 " + w.HighCloudCoverText);
  f.push_back(w.TemperatureText);
  f.push_back(w.WindDirectionText);
  f.push_back(w.WindSpeedText);
  // Each call adds 12 fields: percent, pounds and gallons for each of the four groups.
  auto addFuel = [&](const std::array<FuelTriple, 4>& fuel) {
    for (const FuelTriple& t : fuel) {
      f.push_back(Format(t.percent, "0"));
      f.push_back(Format(t.pounds, "0"));
      f.push_back(Format(t.gallons, "0"));
    }
  };
  addFuel(DepartureTriples(in));
  f.push_back(in.route[1].icao);
  f.push_back(in.route[1].name);
  f.push_back(LocalText(ev[1], kColon));
  f.push_back(GmtText(ev[1], kColon));
  f.push_back(TimeDifferenceText(in.times.arrivalTimeDifference, kColon));
  f.push_back(LocalText(ev[3], kColon));
  f.push_back(GmtText(ev[3], kColon));
  f.push_back(in.approachType + " " + in.approachVariant);
  f.push_back(RunwayText(in.landingRunway));
  f.push_back(WeatherSummaryText(in.precipitationType, in.precipitationRate, in.clouds));
  f.push_back("低 " + IntText(in.clouds.low.cover) + "/8");
  f.push_back("高 " + IntText(in.clouds.high.cover) + "/8");
  f.push_back(Format(in.outsideTemperature, "0"));
  f.push_back(Format(in.wind.direction, "0"));
  f.push_back(Format(in.wind.speed, "0"));
  addFuel(LiveTriples(in));
  f.push_back(Format(in.routeDistanceKm, "0"));
  f.push_back(Format(in.routeDistanceKm / kKmPerNauticalMile, "0"));
  f.push_back(Format(in.maxima.altitudeFt, "0"));
  f.push_back(Format(in.maxima.indicatedAirspeedKt, "0"));
  f.push_back(Format(in.maxima.trueAirspeedKt, "0"));
  f.push_back(Format(in.maxima.machTimes100 / 100.0, "0.00"));
  f.push_back(Format(in.maxima.groundSpeedKmh, "0"));
  f.push_back(DurationText(d.planned, kColon));
  f.push_back(DurationText(d.actual, kColon));
  f.push_back(DelayText(d, kColon));
  addFuel(UsedTriples(in));

  std::string line;
  // Each field goes through CsvText so that its commas cannot add columns.
  for (const std::string& field : f) line += CsvText(field) + ",";
  return line;
}

// The name is built from `at` as "Report_" followed by the year, month and day, "_", then the hour
// and minute. When that name exists, "_2", "_3" and so on are tried until one is free, so two
// reports in the same minute do not overwrite each other.
ReportWritten WriteFlightReport(const platform::Paths& paths, const platform::LocalDateTime& at,
                                const FlightReportInputs& in) {
  const platform::LocalDateTime& named = at;
  const std::string stem = std::string(kReportFolder) + "Report_" + Format(named.year, "0000") +
                           Format(named.month, "00") + Format(named.day, "00") + "_" + Format(named.hour, "00") +
                           Format(named.minute, "00");
  std::string literal = stem + ".txt";
  for (int n = 2; paths.Exists(literal); ++n) literal = stem + "_" + IntText(n) + ".txt";
  // The path is set before writing, so the caller has it even when the write fails.
  ReportWritten out{paths.Under(literal), {}};
  try {
    platform::WriteReportLinesAtomic(out.path, FlightReportLines(in, at));
  } catch (const std::exception& error) {
    NoteFault(out, error);
  }
  return out;
}

ReportWritten WriteFlightReportValues(const platform::Paths& paths, const platform::LocalDateTime& at,
                                      const FlightReportInputs& in) {
  // The values file has a fixed name, so each report replaces the previous one.
  ReportWritten out{paths.Under(kValuesFile), {}};
  try {
    platform::WriteReportLinesAtomic(out.path, FlightReportValuesLines(in, at));
  } catch (const std::exception& error) {
    NoteFault(out, error);
  }
  return out;
}

ReportWritten AppendFlightCsv(const platform::Paths& paths, const platform::LocalDateTime& at,
                              const FlightReportInputs& in) {
  // The record is built before the try, so errors while building it are not caught here. It ends
  // with CRLF.
  const std::string record = FlightCsvRecord(in, at) + "\r\n";
  ReportWritten out{paths.Under(kCsvFile), {}};
  // The header line is added only when the log did not exist before this call, so it starts a new
  // log.
  const bool exists = platform::FileExists(out.path);
  // An append that fails takes back what it wrote (a part-written line, a file it created).
  try {
    platform::AppendTextFile(out.path, exists ? record : FlightCsvHeader() + "\r\n" + record);
  } catch (const std::exception& error) {
    NoteFault(out, error);
  }
  return out;
}

}  // namespace vx::datafiles
