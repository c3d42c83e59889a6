#pragma once
// The words the programs make of the simulator's weather, for the briefing sheet, the
// call-out program's window and the flight's records alike: what falls, how hard, and the
// sky by its cloud cover.
#include <string>

namespace vx::datafiles {

// 1 "雨", 2 "雪", else "--".
std::string PrecipitationTypeWord(int precipitationType);
// 1 "微", 2 "小", 3 "中", 4 "強", 5 "暴", else "--".
std::string PrecipitationRateWord(int precipitationRate);
// By the larger cover of the low and high layers (eighths): 0 or less "快晴", 1 or 2 "晴",
// 3 and more "曇り".
std::string SkyWord(int lowCover, int highCover);

}  // namespace vx::datafiles
