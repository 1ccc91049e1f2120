#!/usr/bin/env python3
"""Lets the autopilot play the whole story headless N times in one process (default 3, at 2048 x 1536, no
screenshots) under /usr/bin/time -v, and prints the peak resident memory, the resident memory at each return to the
title menu (read half a second in, once the menu is drawn), and each playthrough's wall time against the story's
own length (its frames at the fixed 1/60 s).

usage: bench/autopilot_playthroughs.py [--player build/bin/gearlings] [--playthroughs N] [-- extra player options]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RETURN = re.compile(r"autopilot: back at the title menu after playthrough (\d+) of \d+; resident memory ([\d.]+) MB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "bin", "gearlings"))
    parser.add_argument("--playthroughs", type=int, default=3)
    parser.add_argument("extra", nargs="*", help="more player options (after --)")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="gearlings_playthroughs_") as work:
        log_file = os.path.join(work, "log.tsv")
        command = ["/usr/bin/time", "-v", args.player, "--headless", "--autopilot", "--playthroughs",
                   str(args.playthroughs), "--log", log_file, "--prefs", os.path.join(work, "prefs.sqlite3")]
        command += args.extra
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        started = time.monotonic()
        run = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        wall = time.monotonic() - started
        peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", run.stderr)
        returns = []  # (playthrough, frame, megabytes)
        with open(log_file, encoding="utf-8") as lines:
            for line in lines:
                frame, _, message = line.rstrip("\n").split("\t", 2)
                found = RETURN.search(message)
                if found:
                    returns.append((int(found.group(1)), int(frame), float(found.group(2))))
        complaints = sum(1 for line in open(log_file, encoding="utf-8") if "\twarning\t" in line or "\terror\t" in line)

    print(f"exit status {run.returncode}; {complaints} warning or error line(s); wall time {wall:.1f} s in all")
    if peak:
        print(f"peak resident memory (time -v): {int(peak.group(1)) / 1024:.1f} MB")
    previous = 0
    for playthrough, frame, megabytes in returns:
        story = (frame - previous) / 60.0
        print(f"playthrough {playthrough}: back at the title menu at frame {frame} ({story:.0f} s of story since the "
              f"last); resident memory {megabytes:.1f} MB")
        previous = frame
    if len(returns) >= 2:
        first, last = returns[0][2], returns[-1][2]
        print(f"last against first: {100.0 * (last - first) / first:+.1f} %")
    if returns:
        print(f"story played: {returns[-1][1] / 60.0:.0f} s in {wall:.1f} s of wall time "
              f"({returns[-1][1] / 60.0 / wall:.1f}x the story's own pace)")
    return 0 if run.returncode == 0 and complaints == 0 and len(returns) == args.playthroughs else 1


if __name__ == "__main__":
    sys.exit(main())
