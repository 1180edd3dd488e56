#!/usr/bin/env python3
"""Start-up of the real binary, the whole process from launch to exit: `--version` (the process's
own floor), a headless run of one frame, and a drawn run of one frame through SDL's offscreen
driver on a new save, with Mesa's shader cache warm and cold (a fresh, empty cache each run, as on
a player's first launch). Prints the median and the fastest of N runs of each, and the machine's
load average before and after. Usage: bench/startup.py [build/app/railhold] [N]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def timed(railhold, args, env, cold):
    env = dict(env)
    cache = tempfile.mkdtemp() if cold else None
    if cache:
        env["MESA_SHADER_CACHE_DIR"] = cache
    start = time.perf_counter()
    subprocess.run([railhold] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=True)
    elapsed = (time.perf_counter() - start) * 1000
    if cache:
        shutil.rmtree(cache)
    return elapsed


def main():
    railhold = sys.argv[1] if len(sys.argv) > 1 else "build/app/railhold"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    drawn = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    one_frame = ["--save", ":memory:", "--frames", "1"]
    cases = [("--version", ["--version"], os.environ, False),
             ("headless", ["--headless"] + one_frame, os.environ, False),
             ("drawn, warm cache", one_frame, drawn, False),
             ("drawn, cold cache", one_frame, drawn, True)]
    print(f"load average {load()}")
    # Warms the cache (and the files) for the warm runs.
    timed(railhold, one_frame, drawn, False)
    for name, args, env, cold in cases:
        times = [timed(railhold, args, env, cold) for _ in range(runs)]
        print(f"{name:18s} median {statistics.median(times):6.1f} ms, fastest {min(times):6.1f} ms")
    print(f"load average {load()}")


if __name__ == "__main__":
    main()
