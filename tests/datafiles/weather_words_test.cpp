// The weather words the briefing sheet, the call-out program's window and the flight's
// records share: every value at and beyond the ends of each rule.
#include "datafiles/weather_words.h"

#include <gtest/gtest.h>

namespace vx::datafiles {
namespace {

TEST(WeatherWords, PrecipitationTypeAndRate) {
  const char* const types[] = {"--", "雨", "雪", "--"};
  for (int type = 0; type < 4; ++type) EXPECT_EQ(PrecipitationTypeWord(type), types[type]) << type;
  EXPECT_EQ(PrecipitationTypeWord(-1), "--");
  const char* const rates[] = {"--", "微", "小", "中", "強", "暴", "--"};
  for (int rate = 0; rate < 7; ++rate) EXPECT_EQ(PrecipitationRateWord(rate), rates[rate]) << rate;
  EXPECT_EQ(PrecipitationRateWord(-1), "--");
  EXPECT_EQ(PrecipitationRateWord(255), "--");
}

TEST(WeatherWords, TheSkyByTheLargerCover) {
  struct Case {
    int low, high;
    const char* word;
  };
  const Case cases[] = {{0, 0, "快晴"}, {-1, 0, "快晴"}, {1, 0, "晴"}, {0, 2, "晴"},
                        {2, 1, "晴"},   {3, 0, "曇り"},  {0, 3, "曇り"}, {8, 8, "曇り"}};
  for (const Case& c : cases) EXPECT_EQ(SkyWord(c.low, c.high), c.word) << c.low << " " << c.high;
}

}  // namespace
}  // namespace vx::datafiles
