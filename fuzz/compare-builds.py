#!/usr/bin/env python3
"""Runs two tegrix programs on the same random traverses and compares every byte they write.

Each program is a command line: a path to the program, or an emulator and the path, as in
"qemu-aarch64 build/aarch64/tegrix". The traverses come from a seeded generator, so a seed and
a leg count name one exact input:

  compare-builds.py --seed 1 --legs 100000 build/test/tegrix build/soft/tegrix

The legs are typed as D lines into interactive runs, polygon after polygon, each polygon
starting either at the origin or at a V line with map-grid coordinates, so that every leg's
echo line and every area report is compared. Every polygon's legs are also run once more as a
.DA file, which reads the same numbers through the file reader and reports the area from the
origin. Azimuths run from -720 to 720 degrees with 0 to 3 decimals; distances spread evenly
over the orders of magnitude from a millimetre (0.001) to 10^7, with 0 to 3 decimals.

With --triangles every polygon is two legs from the origin, typed only: the shape where a
last-place difference in a sine or cosine most often reaches the printed bytes, since the first
leg's product is stored with nothing added to it and the area's digits run beyond the
precision of a double.

With --report-polygons N, N more polygons (coordinates typed as V lines, or legs typed as D
lines, 3 to 255 vertices) go through the surveyor's report: typed into interactive runs with
--report --adjust --unit m, so that the text report follows every area report, and one in
every ten also as a file of its own (.XY or .DA) read by --report --format json with a unit and
the adjustment, whose JSON holds every figure.

Both programs must end each run with status 0 and write one area report per polygon: two
programs that failed alike would otherwise compare equal. Every differing line is counted, and
the first few are printed with the lines of both programs and the leg or area report behind
them; the inputs of differing runs are kept in --keep DIR if given, and the exit status is 1.
"""

import argparse
import concurrent.futures
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile
import time

MAX_LEGS = 255  # accepted D lines per polygon; the dialogue closes by itself at this count
AREA_REPORT = b"Done. N: "


def decimal_text(units, decimals):
    """The number units / 10^decimals written with exactly that many decimals."""
    sign = "-" if units < 0 else ""
    digits = str(abs(units)).rjust(decimals + 1, "0")
    if decimals == 0:
        return sign + digits
    return sign + digits[:-decimals] + "." + digits[-decimals:]


def random_azimuth(rng):
    decimals = rng.randrange(4)
    scale = 10**decimals
    return decimal_text(rng.randint(-720 * scale, 720 * scale), decimals)


def random_distance(rng):
    decimals = rng.randrange(4)
    magnitude = 10 ** rng.uniform(-3, 7)
    units = max(1, round(magnitude * 10**decimals))
    return decimal_text(units, decimals)


def random_start(rng):
    """None for the origin, or map-grid coordinates for a leading V line."""
    if rng.randrange(2) == 0:
        return None
    return (decimal_text(rng.randint(0, 10**9), 3), decimal_text(rng.randint(0, 10**10), 3))


class Polygon:
    def __init__(self, number, start, legs):
        self.number = number  # counted from 1 over the whole comparison
        self.start = start  # None or (x, y) texts
        self.legs = legs  # [(distance, azimuth)] texts

    def dialogue(self):
        lines = []
        if self.start is not None:
            lines.append("V %s %s" % self.start)
        lines += ["D %s %s" % leg for leg in self.legs]
        if len(lines) < MAX_LEGS:
            lines.append("C")
        return lines

    def traverse_file(self):
        return "".join("%s %s\r\n" % leg for leg in self.legs).encode()


def random_polygons(seed, leg_count, triangles):
    rng = random.Random(seed)
    polygons = []
    left = leg_count
    while left > 0:
        start = None if triangles else random_start(rng)
        most = 2 if triangles else MAX_LEGS - (1 if start else 0)
        # At least two legs: with the origin, or the V line, that makes three vertices.
        count = max(2, min(left, rng.randint(2, most)))
        legs = [(random_distance(rng), random_azimuth(rng)) for _ in range(count)]
        polygons.append(Polygon(len(polygons) + 1, start, legs))
        left -= count
    return polygons


def session_input(polygons):
    lines = []
    for number, polygon in enumerate(polygons):
        lines += polygon.dialogue()
        lines.append("y" if number + 1 < len(polygons) else "n")
    lines.append("")  # the ENTER that ends the run
    return "".join(line + "\r\n" for line in lines).encode()


class ReportPolygon(Polygon):
    """A polygon for the surveyor's report: typed coordinates, or legs from the origin."""

    def __init__(self, number, points, legs):
        Polygon.__init__(self, number, None, legs)
        self.points = points  # [(x, y)] texts, or None for legs

    def dialogue(self):
        if self.points is None:
            return Polygon.dialogue(self)
        lines = ["V %s %s" % point for point in self.points]
        return lines + (["C"] if len(lines) < MAX_LEGS else [])

    def report_file(self):
        if self.points is None:
            return "legs.da", self.traverse_file()
        return "plot.xy", "".join("%s %s\r\n" % point for point in self.points).encode()


def random_coordinate(rng):
    decimals = rng.randrange(4)
    return decimal_text(rng.randint(-10**(7 + decimals), 10**(7 + decimals)), decimals)


def random_report_polygons(seed, count):
    rng = random.Random(seed)
    polygons = []
    for number in range(1, count + 1):
        size = rng.choice([3, 4, 5, rng.randint(3, 30), rng.randint(3, MAX_LEGS)])
        if rng.randrange(2):
            points = [(random_coordinate(rng), random_coordinate(rng)) for _ in range(size)]
            polygons.append(ReportPolygon(number, points, []))
        else:
            legs = [(random_distance(rng), random_azimuth(rng)) for _ in range(size - 1)]
            polygons.append(ReportPolygon(number, None, legs))
    return polygons


REPORT_ARGUMENTS = ["--report", "--adjust", "--unit", "m"]
JSON_UNITS = ["m", "ft", "usft"]


def plan_report_runs(polygons, session_polygons=200):
    runs = []
    for start in range(0, len(polygons), session_polygons):
        group = polygons[start:start + session_polygons]
        runs.append(Run("reported dialogue of polygons %d-%d" % (start + 1, start + len(group)),
                        REPORT_ARGUMENTS, session_input(group), {}, group))
    for polygon in polygons[::10]:
        name, data = polygon.report_file()
        unit = JSON_UNITS[polygon.number % len(JSON_UNITS)]
        # Only a traverse can be adjusted; a coordinate file with --adjust is a usage error.
        adjust = ["--adjust"] if name.endswith(".da") else []
        runs.append(Run("JSON report of polygon %d" % polygon.number,
                        ["--report", "--format=json"] + adjust + ["--unit", unit, name], b"",
                        {name: data}, [polygon], marker=b'\r\n  "vertices": '))
    return runs


class Run:
    """One input for both programs: arguments, standard input, data files, and the polygons
    it holds."""

    def __init__(self, name, arguments, stdin, files, polygons, marker=AREA_REPORT):
        self.name = name
        self.arguments = arguments
        self.stdin = stdin
        self.files = files  # {name: bytes} written into the working directory
        self.polygons = polygons
        self.marker = marker  # the line each polygon's report holds once
        self.reports = len(polygons)  # reports each program must write

    def execute(self, command, timeout):
        with tempfile.TemporaryDirectory(prefix="tegrix-compare-") as directory:
            for name, data in self.files.items():
                with open(os.path.join(directory, name), "wb") as file:
                    file.write(data)
            finished = subprocess.run(command + self.arguments, input=self.stdin,
                                      capture_output=True, cwd=directory, timeout=timeout)
        return finished


def absolute_command(text):
    """Splits a command line and makes each word that names an existing file absolute, since
    the programs run in a scratch directory."""
    return [os.path.abspath(word) if os.sep in word and os.path.exists(word) else word
            for word in shlex.split(text)]


def plan_runs(polygons, session_legs, files):
    runs = []
    start = 0
    while start < len(polygons):
        # One interactive run for roughly session_legs legs, whole polygons only.
        end, legs = start, 0
        while end < len(polygons) and (legs < session_legs or end == start):
            legs += len(polygons[end].legs)
            end += 1
        group = polygons[start:end]
        runs.append(Run("dialogue of polygons %d-%d" % (start + 1, end), [],
                        session_input(group), {}, group))
        start = end
    for number, polygon in enumerate(polygons if files else [], 1):
        runs.append(Run("traverse file of polygon %d" % number, ["legs.da"], b"\r\n",
                        {"legs.da": polygon.traverse_file()}, [polygon]))
    return runs


def differing_lines(a, b):
    """Every line where the outputs differ: its number and that line of each (None past the
    end of an output)."""
    lines_a, lines_b = a.split(b"\r\n"), b.split(b"\r\n")
    found = []
    for index in range(max(len(lines_a), len(lines_b))):
        line_a = lines_a[index] if index < len(lines_a) else None
        line_b = lines_b[index] if index < len(lines_b) else None
        if line_a != line_b:
            found.append((index + 1, line_a, line_b))
    return found


def input_behind(run, output, line_number):
    """What in the input made the given output line: a leg's D line, or a polygon's report."""
    lines = output.split(b"\r\n")[:line_number]
    number = sum(AREA_REPORT in line for line in lines[:-1])
    if number >= len(run.polygons):
        return "after the last polygon"
    polygon = run.polygons[number]
    where = "polygon %d" % polygon.number
    echo = re.search(rb" *(\d+) X,Y: ", lines[-1])
    if echo and 2 <= int(echo.group(1)) <= len(polygon.legs) + 1:
        return "%s, the leg D %s %s" % ((where,) + polygon.legs[int(echo.group(1)) - 2])
    if AREA_REPORT in lines[-1]:
        return "%s, its area report" % where
    return where


def problems_of(run, results):
    """What is wrong with the way either program ended, and the lines where they differ."""
    found = []
    for label, result in zip("AB", results):
        if result.returncode != 0:
            found.append("program %s ended with status %d" % (label, result.returncode))
        if result.stderr:
            found.append("program %s wrote to standard error: %r" % (label, result.stderr[:200]))
        reports = result.stdout.count(run.marker)
        if reports != run.reports:
            found.append("program %s wrote %d area reports, %d expected"
                         % (label, reports, run.reports))
    a, b = results[0].stdout, results[1].stdout
    return found, differing_lines(a, b) if a != b else []


def keep_inputs(directory, run, index):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "run-%d.input" % index), "wb") as file:
        file.write(run.stdin)
    for name, data in run.files.items():
        with open(os.path.join(directory, "run-%d.%s" % (index, name)), "wb") as file:
            file.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program_a", help="command line of the first program")
    parser.add_argument("program_b", help="command line of the second program")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--legs", type=int, default=100000, help="traverse legs in all")
    parser.add_argument("--session-legs", type=int, default=5000,
                        help="legs typed into one interactive run")
    parser.add_argument("--triangles", action="store_true",
                        help="two legs from the origin in every polygon, no file runs")
    parser.add_argument("--report-polygons", type=int, default=0,
                        help="polygons through the surveyor's report besides the legs")
    parser.add_argument("--jobs", type=int, default=2, help="runs side by side")
    parser.add_argument("--timeout", type=int, default=600, help="seconds for one run")
    parser.add_argument("--keep", help="directory for the inputs of differing runs")
    options = parser.parse_args()

    commands = [absolute_command(options.program_a), absolute_command(options.program_b)]
    polygons = random_polygons(options.seed, options.legs, options.triangles)
    runs = plan_runs(polygons, options.session_legs, not options.triangles)
    report_polygons = random_report_polygons(options.seed, options.report_polygons)
    runs += plan_report_runs(report_polygons)
    started = time.monotonic()

    def compare(run):
        results = [run.execute(command, options.timeout) for command in commands]
        return results[0].stdout, problems_of(run, results)

    differing_runs = 0
    differing = 0  # lines
    compared_bytes = 0
    shown = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for index, (run, (output, (problems, lines))) in enumerate(
                zip(runs, pool.map(compare, runs))):
            compared_bytes += len(output)
            if not problems and not lines:
                continue
            differing_runs += 1
            differing += len(lines)
            if shown < 10:
                print("%s (run %d):" % (run.name, index))
                for problem in problems:
                    print("  " + problem)
                for line, line_a, line_b in lines[:10 - shown]:
                    print("  line %d differs (%s):\n    A: %r\n    B: %r"
                          % (line, input_behind(run, output, line), line_a, line_b))
                shown += max(1, len(lines))
            if options.keep:
                keep_inputs(options.keep, run, index)

    legs = sum(len(polygon.legs) for polygon in polygons)
    files = sum(1 for run in runs if run.files)
    print("seed %d: %d legs in %d polygons%s, %d reported polygons, %d runs of each program "
          "(%d interactive, %d files), %d bytes of output compared; %d runs differ, in %d lines; "
          "%.1f s"
          % (options.seed, legs, len(polygons), " (triangles)" if options.triangles else "",
             len(report_polygons),
             len(runs), len(runs) - files, files, compared_bytes, differing_runs, differing,
             time.monotonic() - started))
    return 1 if differing_runs else 0


if __name__ == "__main__":
    sys.exit(main())
