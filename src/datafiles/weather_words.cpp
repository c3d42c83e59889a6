/*
 * Turns the simulator's numeric weather codes into the words the records and windows print, with
 * "--" for any code outside the known ones.
 */
#include "datafiles/weather_words.h"

#include <algorithm>

namespace vx::datafiles {

std::string PrecipitationTypeWord(int precipitationType) {
  switch (precipitationType) {
    case 1: return "雨";
    case 2: return "雪";
    default: return "--";
  }
}

std::string PrecipitationRateWord(int precipitationRate) {
  switch (precipitationRate) {
    case 1: return "微";
    case 2: return "小";
    case 3: return "中";
    case 4: return "強";
    case 5: return "暴";
    default: return "--";
  }
}

std::string SkyWord(int lowCover, int highCover) {
  // Low 0 and high 3 give 3, "曇り"; both 0 or negative give "快晴".
  const int cover = std::max(lowCover, highCover);
  if (cover <= 0) return "快晴";
  if (cover <= 2) return "晴";
  return "曇り";
}

}  // namespace vx::datafiles
