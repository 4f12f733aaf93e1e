#!/usr/bin/env python3
"""report.py: turns the benchmark's JSON and the callgrind counts of the two builds (the
subdirectories bench, Release, and bench-hardened, the packaged build) into the results
section of the performance document and its chart. Usage: report.py RESULTS_DIR DOCUMENT
CHART."""
import csv
import json
import os
import random
import statistics
import subprocess
import sys

BEGIN = "<!-- results: written by scripts/bench.sh -->"
END = "<!-- end of results -->"
STAGES = ["clear_us", "draw_us", "present_us", "poll_us"]
# The frame from its stages against the best bare frame, and start-up and peak memory
# against the bare SDL program.
STAGE_TARGET = 1.03
STARTUP_TARGET = 1.05


def load(path):
    """Per benchmark, the real times (ns or ms as reported) and counters of every repetition."""
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        name = b["run_name"].split("/")[0]
        runs.setdefault(name, []).append(b)
    return data["context"], runs


def median(runs, name, key="real_time"):
    values = [r[key] for r in runs[name]]
    return statistics.median(values), len(values)


def seconds(run):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return run["real_time"] * scale


def median_seconds(runs, name):
    values = [seconds(r) for r in runs[name]]
    return statistics.median(values), len(values)


def loads(context):
    return ", ".join(f"{v:.2f}" for v in context.get("load_avg", []))


def bootstrap(estimate, *samples, rounds=2000):
    """A 95 % bootstrap interval of estimate(*samples): each round draws every sample anew,
    with replacement, in the order given (fixed seed: reproducible)."""
    rng = random.Random(1)
    values = sorted(estimate(*(rng.choices(sample, k=len(sample)) for sample in samples))
                    for _ in range(rounds))
    return values[int(0.025 * rounds)], values[int(0.975 * rounds) - 1]


def interval(a_values, b_values):
    """A 95 % bootstrap interval of the ratio of the two medians."""
    return bootstrap(lambda a, b: statistics.median(a) / statistics.median(b), a_values, b_values)


def difference_interval(a_values, b_values):
    """A 95 % bootstrap interval of the difference of the two medians."""
    return bootstrap(lambda a, b: statistics.median(a) - statistics.median(b), a_values, b_values)


def sdl_rows(directory):
    """The frames on sdl2-compat against classic SDL 2, from the alternating runs in
    directory, as (where, frame, classic, sdl2-compat, difference, interval, runs) rows, and
    the two libraries' versions."""
    rows, versions = [], {}
    for where in ("headless", "xvfb"):
        times = {}
        renderer = ""
        for library in ("compat", "classic"):
            paths = sorted(f for f in os.listdir(directory)
                           if f.startswith(f"{where}-{library}-") and f.endswith(".json"))
            for path in paths:
                context, runs = load(os.path.join(directory, path))
                versions[library] = context.get("sdl", "?")
                renderer = context.get("render_driver", "")
                for name, values in runs.items():
                    times.setdefault((name, library), []).extend(seconds(r) for r in values)
        label = "headless" if where == "headless" else f"Xvfb ({renderer})"
        for name, what in (("BM_Frame", "the program's frame"),
                           ("BM_BareFrame", "the best bare frame")):
            compat, classic = times[(name, "compat")], times[(name, "classic")]
            difference = statistics.median(compat) - statistics.median(classic)
            low, high = difference_interval(compat, classic)
            rows.append((label, what, fmt_time(statistics.median(classic)),
                         fmt_time(statistics.median(compat)),
                         f"{difference * 1e6:+.1f} µs",
                         f"{low * 1e6:+.1f} – {high * 1e6:+.1f} µs",
                         f"{len(classic)} + {len(compat)}"))
    return rows, versions


def verdict(ratio, low, high, target):
    text = "met" if ratio <= target else "**missed**"
    if low <= target <= high:
        text += " (within noise)"
    return text


def fmt_time(s):
    if s >= 1e-3:
        return f"{s * 1e3:.2f} ms"
    return f"{s * 1e6:.1f} µs"


def table(lines, header, rows):
    """Appends a Markdown table of rows under header, and a blank line."""
    lines.append("| " + " | ".join(header) + " |")
    lines.append("|" + "---|" * len(header))
    for row in rows:
        lines.append("| " + " | ".join(str(c) for c in row) + " |")
    lines.append("")


def ratio_rows(head, xvfb, x_ctx):
    """The ratios with targets, as (what, baseline, program, baseline time, ratio, interval,
    target, verdict, repetitions) rows."""
    rows = []

    def ratio_row(what, runs, name, base, target, where):
        a, n = median_seconds(runs, name)
        b, _ = median_seconds(runs, base)
        r = a / b
        low, high = interval([seconds(x) for x in runs[name]], [seconds(x) for x in runs[base]])
        rows.append((what, where, fmt_time(a), fmt_time(b), f"{r:.3f}",
                     f"{low:.3f} – {high:.3f}", f"≤ {target:.2f}",
                     verdict(r, low, high, target), n))

    ratio_row("`CScreen::Clear`, 721 × 720", head, "BM_Clear", "BM_ClearMemset", 1.10,
              "memset of the same bytes")
    ratio_row("`raster::DrawLine`, 256 lines of 351 pixels, 32 slopes in each octant", head,
              "BM_DrawLine", "BM_DrawLineStores", 1.5, "plain stores to precomputed addresses")
    plot, n = median_seconds(head, "BM_Plot")
    frame, _ = median_seconds(head, "BM_Frame")
    share = plot / frame
    low, high = interval([seconds(x) for x in head["BM_Plot"]],
                         [seconds(x) for x in head["BM_Frame"]])
    rows.append(("the 72-segment plot", "the whole frame, headless", fmt_time(plot),
                 fmt_time(frame), f"{share * 100:.2f} %",
                 f"{low * 100:.2f} – {high * 100:.2f} %", "≤ 2 %",
                 verdict(share, low, high, 0.02), n))
    ratio_row("whole frame, headless (dummy, software)", head, "BM_Frame", "BM_BareFrame",
              1.05, "best bare frame")
    ratio_row(f"whole frame, Xvfb ({x_ctx['render_driver']})", xvfb, "BM_Frame",
              "BM_BareFrame", 1.05, "best bare frame")
    return rows


def own_stage_rows(label, build, runs):
    """The whole frame's ratio with SDL's share set equal: the present and poll stages make
    the same calls on the same texture in both frames, and their noise on a busy machine
    hides a few per cent. What is left is the program's own clear and plot against the
    bare frame's fill: 1 + (clear + plot − fill) ÷ bare frame, with a bootstrap interval
    and the stage medians in microseconds."""
    own = [r["clear_us"] + r["draw_us"] for r in runs["BM_Frame"]]
    fill = [r["clear_us"] for r in runs["BM_BareFrame"]]
    bare = [sum(r[s] for s in STAGES) for r in runs["BM_BareFrame"]]

    def estimate(o, f, b):
        return 1 + (statistics.median(o) - statistics.median(f)) / statistics.median(b)

    low, high = bootstrap(estimate, own, fill, bare)
    r = estimate(own, fill, bare)
    return (label, build, f"{statistics.median(own):.1f} µs", f"{statistics.median(fill):.1f} µs",
            f"{statistics.median(bare):.1f} µs", f"{r:.3f}", f"{low:.3f} – {high:.3f}",
            verdict(r, low, high, STAGE_TARGET), len(own))


def startup_row(label, build, runs):
    """Start-up against the bare SDL program, each run a new process: the time to the first
    presented frame (the benchmark's time), to the end of the process (exit_ms), the
    processor time of the whole run (cpu_ms) and the peak resident set (peak_kib). Each as
    "program / bare", the ratio of the medians with its bootstrap interval, and the
    verdict."""
    program, bare = runs["BM_StartupProgram"], runs["BM_StartupBare"]
    cells = [label, build]
    for values, show in ((lambda rs: [seconds(r) for r in rs], fmt_time),
                         (lambda rs: [r["exit_ms"] * 1e-3 for r in rs], fmt_time),
                         (lambda rs: [r["cpu_ms"] * 1e-3 for r in rs], fmt_time),
                         (lambda rs: [r["peak_kib"] for r in rs],
                          lambda kib: f"{kib / 1024:.1f} MiB")):
        a, b = values(program), values(bare)
        r = statistics.median(a) / statistics.median(b)
        low, high = interval(a, b)
        cells += [f"{show(statistics.median(a))} / {show(statistics.median(b))}",
                  f"{r:.3f} ({low:.3f} – {high:.3f})", verdict(r, low, high, STARTUP_TARGET)]
    cells.append(len(program))
    return tuple(cells)


def read_counts(out):
    counts = {}
    with open(os.path.join(out, "instructions.csv")) as f:
        for row in csv.DictReader(f):
            counts.setdefault(row["operation"], set()).add(int(row["instructions"]))
    return counts


def speedup_rows(head, xvfb, x_ctx):
    """The program's frame against the naive frame, as (where, program, naive, speed-up,
    repetitions) rows."""
    rows = []
    for label, runs in (("headless", head), (f"Xvfb ({x_ctx['render_driver']})", xvfb)):
        naive, n = median_seconds(runs, "BM_NaiveFrame")
        program, _ = median_seconds(runs, "BM_Frame")
        rows.append((label, fmt_time(program), fmt_time(naive), f"{naive / program:.2f} ×", n))
    return rows


def startup_rows(head, xvfb, h_head, h_xvfb, x_ctx):
    """Start-up against the bare SDL program, per build and display."""
    return [startup_row(label, build, runs)
            for build, builds in (("Release", (head, xvfb)), ("packaged build", (h_head, h_xvfb)))
            for label, runs in zip(("headless", f"Xvfb ({x_ctx['render_driver']})"), builds)]


def memory_rows(out, hardened, x_ctx):
    """The program's resident memory after 100 and 10,000 frames, and its peak, per build."""
    rows = []
    for label, name in (("headless", "memory-headless.json"),
                        (f"Xvfb ({x_ctx['render_driver']})", "memory-xvfb.json")):
        for build, directory in (("Release", out), ("packaged build", hardened)):
            _, runs = load(os.path.join(directory, name))
            early, n = median(runs, "BM_MemoryProgram", "rss_100_kib")
            late, _ = median(runs, "BM_MemoryProgram", "rss_10000_kib")
            peak, _ = median(runs, "BM_MemoryProgram", "peak_kib")
            rows.append((label, build, f"{early / 1024:.1f} MiB", f"{late / 1024:.1f} MiB",
                         f"{(late - early) / 1024:+.2f} MiB", f"{peak / 1024:.1f} MiB", n))
    return rows


def write_chart(out, chart, head, xvfb, x_ctx):
    """The stage chart: per frame kind, the median of each stage's per-frame average."""
    kinds = [("BM_Frame", "program"), ("BM_BareFrame", "best bare"), ("BM_NaiveFrame", "naive")]
    data_paths = []
    for label, runs in (("headless", head), ("xvfb", xvfb)):
        path = os.path.join(out, f"stages-{label}.dat")
        data_paths.append(path)
        with open(path, "w") as f:
            f.write("# frame " + " ".join(STAGES) + "\n")
            for name, kind in kinds:
                values = [statistics.median(r[s] for r in runs[name]) / 1000 for s in STAGES]
                f.write(f'"{kind}" ' + " ".join(f"{v:.4f}" for v in values) + "\n")
    subprocess.run(["gnuplot", "-e",
                    f"headless='{data_paths[0]}'; xvfb='{data_paths[1]}'; "
                    f"xvfbrenderer='{x_ctx['render_driver']}'; output='{chart}'",
                    os.path.join(os.path.dirname(os.path.abspath(__file__)), "chart.gp")],
                   check=True)


def machine_line(root, head_ctx, x_ctx):
    """The machine, the build and the load that the results were measured with."""
    with open(os.path.join(root, "lscpu.txt")) as f:
        cpu = {k.strip(): v.strip() for k, v in
               (line.split(":", 1) for line in f if ":" in line)}
    with open(os.path.join(root, "load.txt")) as f:
        load_line = f.read().strip()
    return (f"Machine: {cpu.get('Model name', '?')}, {cpu.get('CPU(s)', '?')} cores "
            f"({cpu.get('Hypervisor vendor', 'no')} hypervisor), "
            f"SDL {head_ctx.get('sdl', '')}".rstrip(", ") + ". "
            f"Build type {head_ctx['build_type']}, pixel buffer "
            f"{head_ctx['pixel_alignment']}-byte aligned (both checked by the benchmark). "
            f"Load after the run: `{load_line.split('load average:')[-1].strip()}`; "
            f"load average at the start of each benchmark run: headless "
            f"{loads(head_ctx)}, Xvfb {loads(x_ctx)}.")


def count_rows(out, hardened):
    """The instructions that callgrind counted for each operation, in each build."""
    counts = read_counts(out)
    h_counts = read_counts(hardened)
    names = {"clear": "one `CScreen::Clear` of 721 × 720",
             "memset": "one memset of the same 2,076,480 bytes",
             "plot": "one plot (`DrawTrajectory`, 72 segments)"}
    return [(names[op], ", ".join(f"{v:,}" for v in sorted(counts.get(op, []))),
             ", ".join(f"{v:,}" for v in sorted(h_counts.get(op, []))))
            for op in ("clear", "memset", "plot")]


def main():
    root, document, chart = sys.argv[1:4]
    out = os.path.join(root, "bench")
    hardened = os.path.join(root, "bench-hardened")
    head_ctx, head = load(os.path.join(out, "headless.json"))
    x_ctx, xvfb = load(os.path.join(out, "xvfb.json"))
    rows = ratio_rows(head, xvfb, x_ctx)
    h_head_ctx, h_head = load(os.path.join(hardened, "headless.json"))
    h_x_ctx, h_xvfb = load(os.path.join(hardened, "xvfb.json"))
    h_rows = ratio_rows(h_head, h_xvfb, h_x_ctx)
    beside = [(r[0], r[1], r[6], f"{r[4]} ({r[5]})", r[7], f"{h[4]} ({h[5]})", h[7])
              for r, h in zip(rows, h_rows)]
    write_chart(out, chart, head, xvfb, x_ctx)

    lines = [BEGIN, ""]
    lines.append(machine_line(root, head_ctx, x_ctx))
    lines.append("")
    table(lines, ["what", "baseline", "program time", "baseline time", "ratio",
                  "95 % interval", "target", "verdict", "repetitions"], rows)
    lines.append(f"The packaged build beside Release: build type {h_head_ctx['build_type']} "
                 f"(`{h_head_ctx.get('build_flags', '')}`) with "
                 f"`{h_head_ctx.get('hardening_flags', '')}`, against Release "
                 f"(`{head_ctx.get('build_flags', '')}`), each ratio with its 95 % interval, "
                 f"both builds measured in the same way one after the other (load average at "
                 f"the start of the packaged build's runs: headless {loads(h_head_ctx)}, Xvfb "
                 f"{loads(h_x_ctx)}):")
    lines.append("")
    table(lines, ["what", "baseline", "target", "Release", "verdict", "packaged build",
                  "verdict"], beside)
    lines.append("The whole frame from its stages, SDL's share set equal (the present and "
                 "poll stages are the same calls on the same texture in both frames): the "
                 "program's clear and plot against the bare frame's fill, "
                 "1 + (clear + plot − fill) ÷ bare frame:")
    lines.append("")
    stage_rows = [own_stage_rows(where, build, runs)
                  for build, h, x in (("Release", head, xvfb), ("packaged build", h_head, h_xvfb))
                  for where, runs in (("headless", h), (f"Xvfb ({x_ctx['render_driver']})", x))]
    table(lines, ["where", "build", "clear + plot", "bare fill", "bare frame", "ratio",
                  "95 % interval", f"verdict (≤ {STAGE_TARGET:.2f})", "repetitions"], stage_rows)
    lines.append("Start-up against the bare SDL program, each run a new process: the time to the "
                 "first presented frame, the time to the end of the process (quit after the "
                 "fifth frame, as a closed window quits), the processor time of the whole run "
                 "(all threads, user and system) and the peak resident memory; each "
                 "veradune / bare SDL, and the ratio of medians with its 95 % interval:")
    lines.append("")
    target = f"≤ {STARTUP_TARGET:.2f}"
    table(lines, ["where", "build", "first frame", "ratio", target, "exit", "ratio", target,
                  "processor time", "ratio", target, "peak memory", "ratio", target, "runs"],
          startup_rows(head, xvfb, h_head, h_xvfb, x_ctx))
    lines.append("The program's resident memory (`VmRSS`) after its 100th and its 10,000th "
                 "frame, and its peak (`VmHWM`) up to then, each run a new process (medians):")
    lines.append("")
    table(lines, ["where", "build", "after 100 frames", "after 10,000 frames", "growth",
                  "peak", "runs"], memory_rows(out, hardened, x_ctx))
    lines.append("The program's frame against the naive frame (speed-up = naive ÷ program):")
    lines.append("")
    table(lines, ["where", "program", "naive", "speed-up", "repetitions"],
          speedup_rows(head, xvfb, x_ctx))
    sdl_dir = os.path.join(root, "sdl")
    if os.path.isdir(sdl_dir):
        rows, versions = sdl_rows(sdl_dir)
        lines.append(f"The frame on sdl2-compat {versions['compat']} over SDL3 against classic "
                     f"SDL {versions['classic']} (`libsdl2-classic`), Release build, in "
                     f"alternating runs of the same benchmark (medians of all repetitions; "
                     f"difference = sdl2-compat − classic, per frame):")
        lines.append("")
        table(lines, ["where", "frame", "classic SDL 2", "sdl2-compat", "difference",
                      "95 % interval", "repetitions"], rows)
    lines.append("Instructions counted by callgrind (the same in every run):")
    lines.append("")
    table(lines, ["operation", "Release", "packaged build"], count_rows(out, hardened))
    lines.append("![A frame's cost by stage](performance.png)")
    lines.append("")
    lines.append(END)

    with open(document) as f:
        text = f.read()
    start, end = text.index(BEGIN), text.index(END) + len(END)
    with open(document, "w") as f:
        f.write(text[:start] + "\n".join(lines) + text[end:])


if __name__ == "__main__":
    main()
