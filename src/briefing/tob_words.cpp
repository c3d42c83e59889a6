/*
 * Turns weather numbers from the simulator into the sheet's words. Precipitation and sky words are
 * looked up through datafiles, while the turbulence word and the wind's side and angle against the
 * runway are worked out here, comparing both directions as degrees from 0 to 360.
 */
#include "briefing/tob_words.h"


#include "datafiles/weather_words.h"
#include "runtime/numbers.h"

namespace vx::briefing {

std::string TurbulenceWord(int turbulence) {
  // Negative values also give "--", and everything above 224 falls to "最悪".
  if (turbulence <= 0) return "--";
  if (turbulence <= 64) return "時々";
  if (turbulence <= 128) return "弱";
  if (turbulence <= 192) return "中";
  if (turbulence <= 224) return "強";
  return "最悪";
}

std::string RainTypeWord(int precipitationType) { return datafiles::PrecipitationTypeWord(precipitationType); }

std::string RainRateWord(const std::string& rainTypeWord, int precipitationRate) {
  // The rate word hangs on the type word, so with no precipitation any rate gives "--".
  if (rainTypeWord == "--") return "--";
  return datafiles::PrecipitationRateWord(precipitationRate);
}

std::string WeatherSummaryWord(const std::string& rainTypeWord, std::int32_t lowCover, std::int32_t highCover) {
  // Rain or snow outranks the cloud cover.
  if (rainTypeWord == "雨" || rainTypeWord == "雪") return rainTypeWord;
  return datafiles::SkyWord(lowCover, highCover);
}

namespace {
RunwayWind Right(std::string word, int degrees) { return {std::move(word), "+" + runtime::IntText(degrees)}; }
RunwayWind Left(std::string word, int degrees) { return {std::move(word), "-" + runtime::IntText(degrees)}; }
}  // namespace

namespace {
// A direction as degrees 0 to 360: runways 37 to 39 are headings 010 to 030, and north
// keeps both its names (runway 00 is 0, runway 36 and a wind from the north are 360).
int Degrees(int direction) {
  // Values from 0 to 360 are kept unchanged, so 0 and 360 stay distinct; others fold into range:
  // 370 gives 10 and -10 gives 350.
  if (direction >= 0 && direction <= 360) return direction;
  const int d = direction % 360;
  return d < 0 ? d + 360 : d;
}
}  // namespace

RunwayWind WindToRunway(int runwayHeading, int windDirection) {
  const int r = Degrees(runwayHeading);
  const int w = Degrees(windDirection);
  // `a` is how far clockwise the wind lies from the runway: on runway 090 a wind from 130 gives
  // 40, "やや右よりの風" at "+40"; on 010 a wind from 300 gives 290, "レフトクロス" at "-70".
  if (w > r) {
    const int a = w - r;
    if (a < 45) return Right("やや右よりの風", a);
    if (a <= 90) return Right("ライトクロス", a);
    if (a <= 180) return Right("右後ろから", a);
    if (a < 270) return Left("左後ろから", 360 - a);
    if (a <= 315) return Left("レフトクロス", 360 - a);
    return Left("やや左よりの風", 360 - a);
  }
  if (r > w) {
    const int b = r - w;
    if (b < 45) return Left("やや左よりの風", b);
    if (b <= 90) return Left("レフトクロス", b);
    if (b <= 180) return Left("左後ろから", b);
    if (b < 270) return Right("右後ろから", 360 - b);
    if (b <= 315) return Right("ライトクロス", 360 - b);
    return Right("やや右よりの風", 360 - b);
  }
  return Right("やや右よりの風", 0);
}

}  // namespace vx::briefing
