#!/usr/bin/env python3
"""Instructions of one frame while the game waits at its start panel, time standing still, on a
new save and on a late save (every track open, four full trains, the last tower model).

Counts with callgrind: a headless run of N frames and one of 2N, and the difference over N, so
start-up and the scene loads drop out. Usage: bench/frozen_frame.py [build/app/railhold] [N]
"""
import os
import sqlite3
import subprocess
import sys
import tempfile

LATE_SAVE = {
    "TutorialStatus": 1, "FirstTimePlaying": 1, "WeaponBuildMaxedOut": 1, "WeaponIndex": 5,
    "WeaponBuildUpLevel": 6, "TrackAmount": 3, "Small": 10, "Medium": 10, "Large": 10,
    "SuperLarge": 6, "FenceIndex": 3, "CameraZoomIndex": 3,
}


def write_late_save(path):
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                   "CHECK (type IN ('int','float')), value NUMERIC NOT NULL)")
        db.executemany("INSERT INTO store VALUES (?, 'int', ?)", LATE_SAVE.items())


def instructions(railhold, save, frames, folder):
    out = os.path.join(folder, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", railhold, "--headless",
                    "--save", save, "--frames", str(frames)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        return next(int(line.split()[1]) for line in f if line.startswith("totals:"))


def main():
    railhold = sys.argv[1] if len(sys.argv) > 1 else "build/app/railhold"
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    with tempfile.TemporaryDirectory() as folder:
        for name, late in (("new save", False), ("late save", True)):
            counts = []
            for run in (frames, 2 * frames):
                save = os.path.join(folder, f"save{run}.db")
                if late:
                    write_late_save(save)
                counts.append(instructions(railhold, save if late else ":memory:", run, folder))
            print(f"frozen frame, {name}: {(counts[1] - counts[0]) // frames} instructions")


if __name__ == "__main__":
    main()
