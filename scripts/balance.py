"""The balance tool: plays the built-in player headless from a new save for some game hours and
writes the pace it found: a milestone table (markdown) and a chart of cash and purchases over
game time (PNG). Run through scripts/balance, which builds the game first."""
import argparse
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction

# The names purchases are counted by in the report, in the order the table lists them.
PURCHASES = ["Train", "TrainIncome", "Track", "WeaponIncome", "WeaponBuildUp", "WeaponSpeed", "Fence"]
CAPPED = ["Train", "Track", "WeaponBuildUp", "WeaponSpeed", "Fence"]
CATEGORIES = {1: "Medium", 2: "Large", 3: "SuperLarge"}
OPENING = 15 * 60  # the opening minutes the table looks at closely
SETTLED = 10 * 60  # from when every open track is expected to carry a train
# Frames per launch: long enough that relaunches cost little, short enough to stop near the goal.
FRAMES_PER_LAUNCH = 400_000


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        prog="scripts/balance",
        description="Play the built-in player headless from a new save for HOURS game hours; "
        "write a milestone table (balance.md) and a chart of cash and purchases (pace.png).",
    )
    parser.add_argument("hours", type=float, help="game hours to play")
    parser.add_argument("--seed", type=int, default=1, help="the seed of one run (default 1)")
    parser.add_argument("--seeds", help="several seeds played side by side, e.g. 1,2,3, with their medians")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "out", "balance"),
                        help="where the table, chart and saves go (default out/balance in the checkout)")
    parser.add_argument("--dt", default="1/60", help="seconds per frame (default 1/60)")
    parser.add_argument("--assets", help="another copy of the designer data to play")
    parser.add_argument("--policy", default="cheapest", choices=["cheapest", "least-bought"],
                        help="how the built-in player chooses what to buy (default cheapest)")
    parser.add_argument("--game", default=os.path.join(root, "build", "app", "railhold"), help="the railhold binary")
    args = parser.parse_args(argv)
    if not args.hours > 0:
        parser.error("HOURS must be above 0")
    try:
        args.seeds = [int(s) for s in args.seeds.split(",")] if args.seeds else [args.seed]
    except ValueError:
        parser.error(f"--seeds takes whole numbers separated by commas, got {args.seeds!r}")
    try:
        args.dt = float(Fraction(args.dt))
    except (ValueError, ZeroDivisionError):
        parser.error(f"--dt takes a number or a fraction such as 1/60, got {args.dt!r}")
    return args


def play(seed, args):
    """Plays one seed to the goal on a fresh save; answers the last launch's report."""
    folder = os.path.join(args.out, f"seed-{seed}")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    save, report_path = os.path.join(folder, "save.db"), os.path.join(folder, "report.json")
    goal = args.hours * 3600
    clock, launches = 0.0, 0
    seconds_per_frame = args.dt  # the game runs at least at its normal speed
    while clock < goal:
        frames = min(FRAMES_PER_LAUNCH, math.ceil((goal - clock) / seconds_per_frame) + 60)
        command = [args.game, "--headless", "--autoplay", "--autoplay-policy", args.policy, "--seed", str(seed),
                   "--dt", repr(args.dt), "--frames", str(frames), "--save", save, "--report", report_path]
        if args.assets:
            command += ["--assets", args.assets]
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if result.returncode != 0:
            sys.exit(f"balance: seed {seed}: railhold exited {result.returncode}:\n{result.stderr}")
        with open(report_path) as file:
            report = json.load(file)
        launches += 1
        now = float(report["store"].get("GameSeconds", 0.0))
        if now <= clock:
            sys.exit(f"balance: seed {seed}: the game clock stands still at {now:.0f} s")
        seconds_per_frame = max(args.dt, (now - clock) / frames)
        clock = now
        print(f"seed {seed}: launch {launches}, {clock / 3600:.2f} of {args.hours:g} game hours", flush=True)
    report["history"] = [e for e in report["history"] if e["t"] <= goal]
    return report


def longest_gap(times, start, end):
    """The longest stretch in [start, end] without one of `times`, its edges counted."""
    points = [start] + [t for t in times if start <= t <= end] + [end]
    return max(b - a for a, b in zip(points, points[1:]))


def carried_share(history, start, end):
    """The share of [start, end] in which every open track carried a train."""
    if end <= start:
        return None
    bare, since, covered = 0, start, 0.0
    for entry in history:
        if entry["kind"] != "bare":
            continue
        t = min(max(entry["t"], start), end)
        if bare == 0:
            covered += t - since
        since, bare = t, entry["level"]
    if bare == 0:
        covered += end - since
    return covered / (end - start)


def milestones(history, goal):
    """The milestone rows of one run: (name, value), times in seconds, None when not reached."""
    def first(kind, level=None, upgrade=None):
        for e in history:
            if e["kind"] == kind and (level is None or e["level"] == level) and (upgrade is None or e.get("upgrade") == upgrade):
                return e["t"]
        return None

    bought = [e["t"] for e in history if e["kind"] in PURCHASES]
    maxed = [first("maxed", upgrade=u) for u in CAPPED]
    everything = max(maxed) if all(t is not None for t in maxed) else goal
    rows = [("first purchase", bought[0] if bought else None),
            ("purchases in the first 15 min", sum(t <= OPENING for t in bought)),
            ("longest gap in the first 15 min", longest_gap(bought, 0.0, min(OPENING, goal))),
            ("longest gap until all is bought", longest_gap(bought, 0.0, everything)),
            ("purchases in all", len(bought))]
    rows += [(f"first {name}", first("merge", level)) for level, name in CATEGORIES.items()]
    levels = lambda kind: sorted({e["level"] for e in history if e["kind"] == kind})
    rows += [(f"track {n}", first("track", n)) for n in levels("track")]
    rows += [(f"tower model {n}", first("tower", n)) for n in levels("tower")]
    rows += [(f"fence {n}", first("fence", n)) for n in levels("fence")]
    rows += [(f"{u} maxed", t) for u, t in zip(CAPPED, maxed)]
    rows.append(("every open track carries a train, after 10 min", carried_share(history, SETTLED, goal)))
    return rows


def shown(name, value):
    if value is None:
        return "—"
    if name.startswith("every open track"):
        return f"{value:.0%}"
    if name.startswith("purchases"):
        return f"{value:g}"
    seconds = round(value)
    return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def table(runs, seeds, goal):
    """Markdown rows by milestone, columns by seed, then the median of the seeds."""
    names = []
    for rows in runs:
        names += [n for n, _ in rows if n not in names]
    with_median = len(runs) > 1
    header = "| milestone | " + " | ".join(f"seed {s}" for s in seeds) + (" | median |" if with_median else " |")
    lines = [header, "|---" * (len(seeds) + 1 + with_median) + "|"]
    for name in names:
        values = [dict(rows).get(name) for rows in runs]
        cells = [shown(name, v) for v in values]
        if with_median:
            # A milestone not reached counts as later than any reached.
            ordered = [math.inf if v is None else v for v in values]
            median = statistics.median_low(ordered)
            cells.append(shown(name, None if median == math.inf else median))
        lines.append(f"| {name} | " + " | ".join(cells) + " |")
    return "\n".join(lines) + "\n"


def chart(reports, seeds, path, goal):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plot

    figure, (cash, purchases) = plot.subplots(2, 1, sharex=True, figsize=(9, 6), constrained_layout=True)
    for index, (seed, report) in enumerate(zip(seeds, reports)):
        colour = f"C{index}"
        # Cash climbs between purchases and drops by the price at each: the history holds the cash
        # after each moment, and for a purchase the price, so the cash before it too.
        hours, held, spent, total = [0.0], [0.0], [], 0.0
        for e in report["history"]:
            if e["price"] is not None:
                hours.append(e["t"] / 3600)
                held.append(e["cash"] + e["price"])
                total += e["price"]
                spent.append((e["t"] / 3600, total))
            hours.append(e["t"] / 3600)
            held.append(e["cash"])
        floor = 0.01  # a log scale shows no zero
        cash.plot(hours, [max(c, floor) for c in held], color=colour, linewidth=0.8, label=f"seed {seed}: held")
        if spent:
            cash.plot(*zip(*spent), color=colour, linestyle="--", label=f"seed {seed}: spent in all")
        bought = [e["t"] / 3600 for e in report["history"] if e["kind"] in PURCHASES]
        purchases.step([0.0] + bought + [goal / 3600], list(range(len(bought) + 1)) + [len(bought)], where="post",
                       color=colour, label=f"seed {seed}")
    cash.set_yscale("log")
    cash.set_ylabel("cash")
    purchases.set_ylabel("purchases")
    purchases.set_xlabel("game hours since the first start tap")
    for axes in (cash, purchases):
        axes.grid(True, alpha=0.3)
        axes.legend(loc="upper left")
    figure.savefig(path, dpi=100)


def main(argv):
    args = parse_arguments(argv)
    if not os.access(args.game, os.X_OK):
        sys.exit(f"balance: no game at {args.game}")
    os.makedirs(args.out, exist_ok=True)
    goal = args.hours * 3600
    with ThreadPoolExecutor(max_workers=len(args.seeds)) as pool:
        reports = list(pool.map(lambda seed: play(seed, args), args.seeds))
    markdown = table([milestones(r["history"], goal) for r in reports], args.seeds, goal)
    with open(os.path.join(args.out, "balance.md"), "w") as file:
        file.write(f"{args.hours:g} game hours from a new save, --dt {args.dt:.6g}, policy {args.policy}; "
                   "times are h:mm:ss of game time since the first start tap.\n\n" + markdown)
    chart(reports, args.seeds, os.path.join(args.out, "pace.png"), goal)
    print(markdown, end="")
    print(f"Table: {os.path.join(args.out, 'balance.md')}\nChart: {os.path.join(args.out, 'pace.png')}")


if __name__ == "__main__":
    main(sys.argv[1:])
