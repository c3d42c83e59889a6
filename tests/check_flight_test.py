#!/usr/bin/env python3
"""The sample flight's landing signal (vexlorLND.cfg): scripts/watch-folder.sh records a file
that lives for a moment, and scripts/check-flight.py takes the signal from those file events,
in their order, and not from what the demo happened to see of the folder. And the flight
report agrees with the flight flown: the briefed runways, approach and cruise altitude, the
highest altitude, the simulator's date, the departure's wind and the arrival's temperature;
and so does what the captain says: the wind against the runway in his take-off briefing, the
cruise altitude and the arrival's weather and temperature in his greeting."""
import json
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parent.parent / "scripts"
SCRIPT = SCRIPTS / "check-flight.py"

WRITTEN = ("MOVED_TO", "vexlorLND.cfg")
WRITTEN_IN_PLACE = ("CLOSE_WRITE,CLOSE", "vexlorLND.cfg")
GONE = ("DELETE", "vexlorLND.cfg")
OTHER = ("MOVED_TO", "vexlorEXP.cfg")
NOT_WRITTEN = "vexlorLND.cfg was not seen written"
NOT_GONE = "vexlorLND.cfg was not seen gone after it was written"


def landing_lines(events):
    """The lines check-flight prints about the landing signal for a flight whose folder had
    `events` (None: no events file)."""
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder)
        # The demo's steps say G5 came with the landing signal, as on the busy machine where
        # the file came and went between two looks at the folder.
        (out / "steps.jsonl").write_text(json.dumps(
            {"clock": "11:20:00.000", "who": "demo", "kind": "step", "text": "G5 came with the landing signal"}) + "\n")
        if events is not None:
            (out / "folder-events.jsonl").write_text("".join(
                json.dumps({"clock": f"11:19:{k:02d}", "who": "folder", "kind": kind, "file": name}) + "\n"
                for k, (kind, name) in enumerate(events)))
        return landing_lines_of(out)


def missing_lines_of(out, *about):
    """check-flight's findings on a part of a flight's outputs: the lines naming any of `about`."""
    done = subprocess.run([sys.executable, str(SCRIPT), str(out)], capture_output=True, text=True)
    # The rest of a flight's outputs is missing: the run fails for them.
    assert done.returncode == 1, done.stdout
    return [line.removeprefix("missing: ") for line in done.stdout.splitlines()
            if any(word in line for word in about)]


def landing_lines_of(out):
    return missing_lines_of(out, "vexlorLND", "folder-events")


class LandingSignal(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("written and taken", [OTHER, WRITTEN, GONE], []),
            ("written in place and taken", [WRITTEN_IN_PLACE, GONE], []),
            ("written, never taken", [WRITTEN], [NOT_GONE]),
            ("deleted before it was written", [GONE, WRITTEN], [NOT_GONE]),
            ("never written", [OTHER, ("DELETE", "vexlorEXP.cfg")], [NOT_WRITTEN]),
            ("no events at all", [], [NOT_WRITTEN]),
            ("no events file", None, ["folder-events.jsonl (the installation folder's file events) is missing"]),
        ]
        for name, events, expected in cases:
            with self.subTest(name):
                self.assertEqual(landing_lines(events), expected)


# A flight report's lines that the briefings and the flight set, as the report lays them out,
# for the sample flight flown on 2026-12-12: runways 34R and 18R, the ILS, FL200; a wind of
# 350 at 7 kt at the departure, 2 degrees at the arrival.
REPORT = {
    "fs_date": "  フライトＦＳ日付           2026年 12月 12日　12：10",
    "cruise": "  巡航高度                 20,000 フィート",
    "takeoff": "          離陸滑走路       34R",
    "departure_weather": "              気温・風     18 ℃    350 / 7",
    "arrival_weather": "              気温・風     2 ℃    200 / 12",
    "approach": "          アプローチ方式   ILS ",
    "landing": "          着陸滑走路       18R",
    "highest": "          最高高度        20,000 フィート",
    "flight_time": "          飛行時間        01：08    00：02 早着",
}


def agreement_lines(report, sim_date="2026-12-12", earlier=None):
    """The lines check-flight prints about the report's agreement with the flight, for a
    flight whose report has `report` (and an earlier flight's report `earlier` beside it) and
    whose steps name the simulator's date `sim_date` (None: they do not)."""
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder)
        (out / "FlightReport").mkdir()
        for name, lines in (("Report_20261212_1215.txt", report), ("Report_20061212_0900.txt", earlier)):
            if lines is not None:
                (out / "FlightReport" / name).write_bytes("\r\n".join(lines.values()).encode("cp932") + b"\r\n")
        if sim_date:
            (out / "steps.jsonl").write_text(json.dumps(
                {"clock": "10:05:01.000", "who": "demo", "kind": "step", "text": f"simulator date {sim_date}"}) + "\n")
        return missing_lines_of(out, "flight report's", "simulator's date", "flight report has no")


class ReportAgreesWithTheFlight(unittest.TestCase):
    def test_cases(self):
        def but(**changes):
            return {**REPORT, **changes}
        cases = [
            ("as flown", REPORT, "2026-12-12", None, []),
            ("the landing runway the settings start with", but(landing="          着陸滑走路       16R"), "2026-12-12",
             None, ["the flight report's landing runway is 16R, the flight's 18R"]),
            ("a visual approach", but(approach="          アプローチ方式   ビジュアル・アプローチ A"), "2026-12-12", None,
             ["the flight report's approach is ビジュアル・アプローチ A, the flight's ILS"]),
            ("a cruise altitude not flown", but(cruise="  巡航高度                 28,000 フィート"), "2026-12-12", None,
             ["the flight report's cruise altitude is 28000, the flight's 20000"]),
            ("FL200 flown a foot short", but(highest="          最高高度        19,999 フィート"), "2026-12-12", None,
             ["the flight report's highest altitude is 19999, the flight's 20000"]),
            ("the settings' date, not the simulator's", REPORT, "2026-12-13", None,
             ["the flight report's FS date is 2026-12-12, the flight's 2026-12-13"]),
            ("no simulator date in the steps", REPORT, None, None, ["the steps do not name the simulator's date"]),
            ("no take-off runway", {k: v for k, v in REPORT.items() if k != "takeoff"}, "2026-12-12", None,
             ["the flight report has no take-off runway"]),
            ("an earlier flight's report beside this one's", REPORT, "2026-12-12", but(landing="   着陸滑走路   16R"), []),
            ("the wind straight along the runway", but(departure_weather="      気温・風     18 ℃    340 / 7"),
             "2026-12-12", None, ["the flight report's departure wind is 340/7, the flight's 350/7"]),
            ("the arrival as warm as the departure", but(arrival_weather="      気温・風     18 ℃    200 / 12"),
             "2026-12-12", None, ["the flight report's arrival temperature is 18, the flight's 2"]),
            ("a freezing arrival", but(arrival_weather="      気温・風     -3 ℃    200 / 12"),
             "2026-12-12", None, ["the flight report's arrival temperature is -3, the flight's 2"]),
        ]
        for name, report, sim_date, earlier, expected in cases:
            with self.subTest(name):
                self.assertEqual(agreement_lines(report, sim_date, earlier), expected)


# What VexlorPro plays of the take-off briefing (G1) and the captain's greeting (A2) in the
# sample flight, by caption and recording; each group ends by emptying its caption box.
BRIEFING_GROUP = ["Ｇ１：ＴＯＢ１１", "TOB/ca1g01.wav", "Ｇ１：ＴＯＢ１－０２", "CP/Etc/cp_rwr.wav", "CP/Etc/cp_wry.wav",
                  "TOB/ca1g03.wav", ""]
GREETING_GROUP = ["Ａ２：機長挨拶１", "CP/A2_noise.wav", "CP/A2_1.wav", "Ａ２：機長高度(ｍ)", "CP/Alt/6000mJ.wav",
                  "Ａ２：機長速度", "CP/Spd/800kmhJ.wav", "Ａ２：機長天候", "CP/Weather/cloudJ.wav", "Ａ２：機長気温",
                  "CP/Tmp/02doJ.wav", "Ａ２：機長挨拶７", "CP/A2_7.wav", ""]


def spoken_lines(groups):
    """The lines check-flight prints about what the captain says, for a flight whose VexlorPro
    played `groups` (captions, and recordings under Wav)."""
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder)
        events = []
        for k, item in enumerate(item for group in groups for item in group):
            clock = f"10:{10 + k // 60:02d}:{k % 60:02d}.000"
            if item.endswith(".wav"):
                events.append({"clock": clock, "kind": "play", "buffer": 9, "volume": 0, "pan": 0,
                               "file": "/base/sample\\Wav\\" + item.replace("/", "\\")})
            else:
                events.append({"clock": clock, "kind": "caption", "text": item})
        (out / "timeline.jsonl").write_text("".join(json.dumps(e, ensure_ascii=False) + "\n" for e in events))
        return missing_lines_of(out, " is said with ", " is not said")


class CaptainSaysTheFlight(unittest.TestCase):
    def test_cases(self):
        def but(group, old, new):
            return [new if item == old else item for item in group if new is not None or item != old]
        cases = [
            ("as flown", [BRIEFING_GROUP, GREETING_GROUP], []),
            # The sheet keeps the word that the runway it showed before gave, for a wind straight
            # along the runway.
            ("the word an earlier runway left", [but(BRIEFING_GROUP, "CP/Etc/cp_wry.wav", "CP/Etc/cp_wly.wav"),
                                                 GREETING_GROUP],
             ["the wind in the take-off briefing is said with CP/Etc/cp_wly.wav, the flight's is CP/Etc/cp_wry.wav"]),
            ("the greeting's prompt as it comes", [BRIEFING_GROUP, but(but(GREETING_GROUP, "CP/Weather/cloudJ.wav",
                                                                           "CP/Weather/fineJ.wav"),
                                                                       "CP/Tmp/02doJ.wav", "CP/Tmp/20doJ.wav")],
             ["the arrival's weather in the captain's greeting is said with CP/Weather/fineJ.wav, the flight's is "
              "CP/Weather/cloudJ.wav",
              "the arrival's temperature in the captain's greeting is said with CP/Tmp/20doJ.wav, the flight's is "
              "CP/Tmp/02doJ.wav"]),
            ("the greeting while the aircraft climbs", [BRIEFING_GROUP, but(GREETING_GROUP, "CP/Alt/6000mJ.wav",
                                                                            "CP/Alt/5000mJ.wav")],
             ["the altitude in the captain's greeting is said with CP/Alt/5000mJ.wav, the flight's is "
              "CP/Alt/6000mJ.wav"]),
            ("no weather in the greeting", [BRIEFING_GROUP, but(GREETING_GROUP, "CP/Weather/cloudJ.wav", None)],
             ["the arrival's weather in the captain's greeting is not said"]),
            # The greeting's recordings played again by a later group are that group's.
            ("a later group", [BRIEFING_GROUP, GREETING_GROUP, ["Ａ５：１時間前放送１", "CP/Tmp/20doJ.wav", ""]], []),
        ]
        for name, groups, expected in cases:
            with self.subTest(name):
                self.assertEqual(spoken_lines(groups), expected)


class FolderWatch(unittest.TestCase):
    def test_a_file_that_lives_for_a_moment_is_recorded_each_time(self):
        with tempfile.TemporaryDirectory() as folder:
            base, out = pathlib.Path(folder) / "base", pathlib.Path(folder) / "out"
            base.mkdir()
            out.mkdir()
            events = out / "folder-events.jsonl"
            pid = int(subprocess.run(["bash", str(SCRIPTS / "watch-folder.sh"), str(base), str(events)],
                                     check=True, stdout=subprocess.PIPE, text=True, timeout=120).stdout)
            try:
                # As the programs do it: written to a temporary name, renamed into place, then
                # taken and deleted at once; and a file that is not a hand-over file.
                for _ in range(20):
                    (base / ".vexlorLND.cfg.tmp-1").write_text(";\r\n")
                    os.rename(base / ".vexlorLND.cfg.tmp-1", base / "vexlorLND.cfg")
                    os.unlink(base / "vexlorLND.cfg")
                (base / "played.raw").write_text("x")
                # The recorder has written all twenty pairs (it is not asked how fast).
                lines = []
                for _ in range(600):
                    lines = [json.loads(raw) for raw in events.read_text().splitlines()]
                    if len(lines) >= 40:
                        break
                    subprocess.run(["sleep", "0.1"])
            finally:
                os.kill(pid, signal.SIGTERM)
            self.assertEqual([(e["kind"], e["file"]) for e in lines], [("MOVED_TO", "vexlorLND.cfg"),
                                                                       ("DELETE", "vexlorLND.cfg")] * 20)
            # The watch leaves nothing of its own beside the events.
            self.assertEqual(sorted(p.name for p in out.iterdir()), ["folder-events.jsonl"])
            self.assertEqual(landing_lines_of(out), [])


if __name__ == "__main__":
    if not shutil.which("inotifywait"):
        print("inotifywait is missing (scripts/setup.sh installs inotify-tools)")
        sys.exit(77)
    unittest.main()
