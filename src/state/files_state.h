#pragma once
// Module-level state of the settings and data files (settings file name, tables, route).
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "state/flight_records.h"
#include "state/route_records.h"
#include "state/tables.h"
#include "state/view_settings.h"

namespace vx::state {

// A file of what the program kept to write later that its end could not write: lost with
// the program, told once the end's companion programs are over.
struct LostWrite {
  std::string heading;     // what was lost ("…は失われます。")
  std::string fileAndWhy;  // the file and why, a line each
};

struct FilesState {
  std::string SettingsFileName = "VexlorPro.cfg";
  // Settings files this run loaded, created from the defaults or saved at the user's word
  // (lower case): only these (or a name with nothing there) are written over, so a file
  // that failed to load, or was never loaded, keeps the user's values.
  std::set<std::string> SettingsFilesInHand;
  ViewTableArray ViewTable;
  RouteAirportsArray RouteAirports;
  double RouteDistance = 0.0;  // kilometres
  AirportTableArray AirportTable;
  AirlineTableArray AirlineTable;
  // The text of the RandomFlight.cfg this run took in at a Start, if any: only that file
  // is used up by the exit's save.
  std::optional<std::string> RandomFlightTaken;
  // The EyeRet.cfg whose values were taken back and are not yet written into a settings
  // file: its version (platform::FileVersion), so that the file stays until they are and is
  // not taken back twice, and the values, the user's latest views, which a load of older
  // settings (a resume's snapshot) does not replace.
  struct EyeRetTakenBack {
    std::string version;
    ViewTableArray views;
    ApuSoundValues apu;
  };
  std::optional<EyeRetTakenBack> EyeRetTaken;
  double MileageTotal = 0.0;  // nautical miles flown, kept only in "VexlorPro.cfg"
  // The last mileage milestone the total passed at a flight's end (0 none), for the
  // mileage window.
  std::int32_t MileageMilestone = 0;
  // The records of finished flights that wait to be written, oldest first: tried again at
  // the next flight's end, save, Start and at the program's end.
  std::vector<FinishedFlightRecords> UnwrittenFlightRecords;
  // The write of the records that wait (mainfiles::WriteWaitingFlightRecords), the one
  // place that knows whether it is under way: the turn of the call that holds it, and
  // the files it has written so far that the user was told wait. A call that comes in a
  // pump of the write (a close, a save) takes over what is left and the earlier call
  // stops where it is, so that no record is written twice.
  struct FlightRecordsWrite {
    std::uint32_t turn = 0;
    bool underWay = false;
    std::vector<std::string> writtenAsTold;
  };
  FlightRecordsWrite FlightRecordsWriting;
  // The version (platform::FileVersion) of a "FlightRestart.cfg" of a flight this run
  // recorded that could not be deleted: it is not offered for a resume.
  std::optional<std::string> FinishedFlightSnapshot;
  // What the program's end could not write of what it kept, not yet told.
  std::vector<LostWrite> LostAtTheEnd;
  // -1 early, 0 on time, 10 to 60 late by band (ClassifyArrivalDelay).
  std::int16_t ArrivalDelayClass = 0;
  // The split-flap board: the names the boarding and arrival groups set for it, and the
  // process id of the board program while it runs (0 none).
  std::string BoardDestinationName;
  std::string BoardOriginName;
  int BoardTaskId = 0;
};

}  // namespace vx::state
