#!/usr/bin/env python3
"""Plays the first chapter headless at 2048 x 1536 with the demo input (no screenshots) and prints the frame-time
percentiles from the player's --frame-times log.

usage: bench/chapter_frame_times.py [--player build/bin/gearlings] [--keep FILE] [-- extra player options]
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def percentile(sorted_values, fraction):
    """Nearest-rank percentile of an ascending list."""
    rank = max(1, int(-(-fraction * len(sorted_values) // 1)))
    return sorted_values[min(rank, len(sorted_values)) - 1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "bin", "gearlings"))
    parser.add_argument("--keep", help="also keep the per-frame times in this file")
    parser.add_argument("extra", nargs="*", help="more player options (after --)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="gearlings_frames_") as work:
        times_file = args.keep or os.path.join(work, "frames.tsv")
        command = [args.player, "--headless", "--content", os.path.join(ROOT, "content"),
                   "--input", os.path.join(ROOT, "content", "Demo", "demo.input.json"),
                   "--window", "2048x1536", "--language", "English",
                   "--prefs", os.path.join(work, "prefs.sqlite3"), "--frame-times", times_file] + args.extra
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        run = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr)
            sys.exit(f"the player stopped with status {run.returncode}")
        with open(times_file) as lines:
            times = sorted(float(line.split("\t")[1]) for line in lines if line.strip())
    if not times:
        sys.exit("the player logged no frames")
    over = sum(1 for t in times if t > 1000.0 / 60.0)
    print(f"frames {len(times)}  p50 {percentile(times, 0.50):.2f} ms  p90 {percentile(times, 0.90):.2f} ms  "
          f"p99 {percentile(times, 0.99):.2f} ms  max {times[-1]:.2f} ms  over 16.7 ms: {over}")


if __name__ == "__main__":
    main()
