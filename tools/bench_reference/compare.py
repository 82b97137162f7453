#!/usr/bin/env python3
"""The C++ benchmarks beside their NumPy references, in one run, as ratios of CPU time per call.

Runs the benchmark programs of one or more bench builds (several: one column each, say a build of
main beside a build of a branch), then the NumPy kernels of reference.py on the same inputs and on
the workspace file the open benchmark wrote, and prints the median CPU time of each and its ratio.

    cmake --preset bench && cmake --build --preset bench -j4 --target dravenor_benchmark \\
        varnock_benchmark document_3d_benchmark workspace_open_benchmark
    /usr/bin/python3 tools/bench_reference/compare.py build/bench [other/build ...]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import reference  # noqa: E402

# (label, program, benchmarks whose CPU times add up, NumPy row, target ratio or None)
ROWS = [
    ("open of the 200-scan workspace", "workspace_open_benchmark", ["OpenWorkspaceOf200Scans"],
     "open of the 200-scan workspace", 0.5),
    ("recomputation after a load, N = 200", "document_3d_benchmark", ["RecomputeAfterLoad"],
     "recomputation after a load, N = 200", 0.25),
    ("flip into the radial grid", "dravenor_benchmark", ["FlipData"],
     "flip of the N = 200 set into the radial grid", 0.25),
    ("  its floor: a copy of the same bytes", "dravenor_benchmark", ["CopyOfTheGrid"],
     "flip of the N = 200 set into the radial grid", None),
    ("cross section", "dravenor_benchmark", ["ComputeIntersectionData"],
     "cross section through the centroid", 0.25),
    ("  its floor: the libm coordinate changes", "dravenor_benchmark", ["CoordinateChangesOfASection"],
     "cross section through the centroid", None),
    ("near field + effective area", "varnock_benchmark", ["BM_NearFieldAndEffectiveArea"],
     "near field + effective area", 0.25),
    ("centroid + principal axes", "dravenor_benchmark", ["Centroid", "FindTwoAxis"],
     "centroid + principal axes", None),
    ("power in cones about the pole", "dravenor_benchmark", ["ComputePower/0"],
     "power in cones about the pole", None),
    ("power in cones about a tilted axis", "dravenor_benchmark", ["ComputePower/1"],
     "power in cones about a tilted axis (the centroid)", None),
]


def run_benchmarks(build, program, repetitions, environment):
    """Median CPU time in milliseconds of each benchmark of a program, by name."""
    output = subprocess.run(
        [os.path.join(build, "bin", program), "--benchmark_format=json",
         f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True,
        env=dict(environment, LD_LIBRARY_PATH=os.path.join(build, "lib"))).stdout
    medians = {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
            medians[entry["run_name"]] = entry["cpu_time"] * scale
    return medians


def numpy_medians(workspace):
    rows = reference.timed_rows(reference.Inputs(), workspace)
    return {name: statistics.median(reference.cpu_ms(kernel) for _ in range(repeat)) for name, kernel, repeat in rows}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("builds", nargs="+", help="bench build folders (with bin/)")
    parser.add_argument("--repetitions", type=int, default=9)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        workspace = os.path.join(folder, "scans-200.kvd")
        environment = dict(os.environ, TAV_BENCH_WORKSPACE=workspace)
        programs = sorted({program for _, program, _, _, _ in ROWS})
        cpp = [{program: run_benchmarks(build, program, args.repetitions, environment) for program in programs}
               for build in args.builds]
        numpy = numpy_medians(workspace)

    header = f"{'CPU per call, median (ms)':40s}" + "".join(f"{os.path.basename(b.rstrip('/')):>22s}" for b in args.builds)
    print(header + f"{'NumPy':>10s}{'target':>8s}")
    for label, program, names, numpy_row, target in ROWS:
        cells = ""
        for times in cpp:
            if not all(name in times[program] for name in names):
                cells += "-".rjust(22)  # a build without that benchmark
                continue
            ms = sum(times[program][name] for name in names)
            cells += f"{ms:9.3f} ({ms / numpy[numpy_row]:5.2f}x)".rjust(22)
        goal = f"{target:.2f}x" if target else ""
        print(f"{label:40s}{cells}{numpy[numpy_row]:10.3f}{goal:>8s}")


if __name__ == "__main__":
    main()
