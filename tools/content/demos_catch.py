#!/usr/bin/python3
"""Writes the catch game's scripted runs, content/Demo/CatchZorbit.input.json (touches: the turn buttons, a drag,
taps on Zorbit and device shakes; no gyroscope) and CatchZorbit.keys.input.json (keys only: a reported gyroscope
turned by the arrow keys, Return to grab, Q to shake). Each plays the intro, four grabs (three points and one
escape on the meter's time-out) and the finish, then waits for the next scene.

Zorbit's hops depend on every random draw and on what the view has seen, so the runs are planned by playing them:
the script runs build/bin/gearlings headless up to the frame it is deciding about, reads where Zorbit and the view
are from the --dump, and turns the view toward the place where Zorbit will stop next. Run it again after changing
the scene, the art's sizes or anything that draws random numbers.

Run: /usr/bin/python3 tools/content/demos_catch.py [touch|keys] (after scenes_catch.py, with a built player)
"""

import json
import math
import subprocess
import sys
import tempfile
from pathlib import Path

import scenes_catch
from storylines import CONTENT, ROOT

PLAYER = ROOT / "build" / "bin" / "gearlings"
FPS = 60
BUTTON_SPEED = 70.0  # degrees per second: the scene's turn buttons
KEY_SPEED = 57.3  # degrees per second: the gyroscope's gain at the desk's one radian per second
SIZE = (2048, 1536)  # the player's default screen, where the turn buttons are
LEFT_BUTTON, RIGHT_BUTTON = (180, 420), (1868, 420)


def angle(aDegrees):
    """Into (-180, 180]."""
    a = math.fmod(aDegrees, 360.0)
    return a - 360 if a > 180 else a + 360 if a <= -180 else a


class Run:
    """One scripted run being planned: its events so far, played up to a frame to read the state there."""

    def __init__(self, aName, aKeys):
        self.name, self.keys, self.events = aName, aKeys, []
        self.work = Path(tempfile.mkdtemp(prefix="catch_demo_"))

    def script(self):
        out = {"events": sorted(self.events, key=lambda e: e["frame"])}
        if self.keys:
            out = {"gyroAvailable": True, **out}
        return out

    def state(self, aFrame):
        """The scene after aFrame frames: Zorbit, the view's yaw, the game's flags."""
        (self.work / "in.json").write_text(json.dumps(self.script()))
        subprocess.run([str(PLAYER), "--headless", "--content", str(CONTENT), "--scene", scenes_catch.SCENE,
                        "--input", str(self.work / "in.json"), "--frames", str(aFrame), "--dump",
                        str(self.work / "dump.json"), "--prefs", str(self.work / "prefs.sqlite3"), "--language",
                        "English"], check=True, capture_output=True)
        objects = {o["path"]: o for o in json.loads((self.work / "dump.json").read_text())["objects"]}

        def component(aPath, aType):
            return next(c for c in objects[aPath]["components"] if c["type"] == aType)

        movement = component("Zorbit", "EnemyMovement")
        game = component("CatchGame", "CatchZorbitController")
        left = objects["Player/LeftPlayerNode"]["position"]
        ahead = None
        if movement["currentCurve"]:
            curve = component("Zorbit", "BezierCurve")
            ahead = objects[curve["allPoints"][-1]["ref"]]["position"]
        return {"zorbit": objects["Zorbit"]["position"], "jumping": movement["isJumping"],
                "point": movement["currentPoint"], "speed": movement["speed"] * game["difficultyModifier"],
                "ahead": ahead, "steering": game["introComplete"], "points": game["playerPoints"],
                "yaw": math.degrees(math.atan2(left[2], -left[0])),
                "state": component("Zorbit", "EnemyScript")["currentState"]}

    def turn(self, aFrom, aDegrees):
        """Turns the view by aDegrees (positive: to the right) from frame aFrom; returns the frame it ends."""
        speed = KEY_SPEED if self.keys else BUTTON_SPEED
        frames = round(abs(aDegrees) / speed * FPS)
        if frames == 0:
            return aFrom
        right = aDegrees > 0
        if self.keys:
            key = "RightArrow" if right else "LeftArrow"
            self.events += [{"frame": aFrom, "keyDown": key}, {"frame": aFrom + frames, "keyUp": key}]
        else:
            x, y = RIGHT_BUTTON if right else LEFT_BUTTON
            self.events += [{"frame": aFrom, "touchDown": {"id": 1, "x": x, "y": y}},
                            {"frame": aFrom + frames, "touchUp": {"id": 1}}]
        return aFrom + frames

    def drag(self, aFrom, aDegrees):
        """The touch run's first turn: a press in the sky (away from Zorbit, so it grabs nothing), dragged sideways
        and held."""
        offset = 300.0  # pixels; at 0.12 degrees per second per pixel the view turns 36 degrees a second
        frames = round(abs(aDegrees) / (offset * 0.12) * FPS)
        x = 1024 - offset if aDegrees > 0 else 1024 + offset  # dragging right turns the view left
        self.events += [{"frame": aFrom, "touchDown": {"id": 2, "x": 1024, "y": 1250}},
                        {"frame": aFrom + 1, "touchMove": {"id": 2, "x": x, "y": 1250}},
                        {"frame": aFrom + 1 + frames, "touchUp": {"id": 2}}]
        return aFrom + 2 + frames

    def grab(self, aFrame):
        if self.keys:
            self.events += [{"frame": aFrame, "keyDown": "Return"}, {"frame": aFrame + 2, "keyUp": "Return"}]
        else:
            self.events.append({"frame": aFrame, "tap": "Zorbit"})

    def shake(self, aFrom, aCount):
        """aCount shakes from frame aFrom: Q presses by keys, sideways jolts of the device by touch."""
        frame = aFrom
        for _ in range(aCount):
            if self.keys:
                self.events += [{"frame": frame, "keyDown": "Q"}, {"frame": frame + 3, "keyUp": "Q"}]
            else:
                self.events += [{"frame": frame, "acceleration": [2.2, 0, -1]},
                                {"frame": frame + 4, "acceleration": [0, 0, -1]}]
            frame += 16
        return frame

    def catch(self, aFrom, aFirstByDrag=False):
        """Waits from aFrom (a frame at which the view may be steered) until Zorbit is on his way, turns toward
        where he will stop and grabs him there; returns the frame of the grab."""
        frame = aFrom
        while True:
            s = self.state(frame)
            if s["steering"] and s["jumping"] and s["ahead"]:
                break
            frame += 45
        target = math.degrees(math.atan2(s["ahead"][0], s["ahead"][2]))
        turn = angle(target - s["yaw"])
        arrival = frame + math.ceil((1.0 - s["point"]) / s["speed"] * FPS)
        end = self.drag(frame + 1, turn) if aFirstByDrag else self.turn(frame + 1, turn)
        at = max(arrival, end) + 12
        if at > arrival + scenes_catch.STOP_SECONDS * FPS - 20:
            # Too far to turn before he leaves again: try from his next hop.
            self.events = [e for e in self.events if e["frame"] <= frame]
            return self.catch(arrival + 2, aFirstByDrag)
        self.grab(at)
        return at

    def write(self):
        (CONTENT / "Demo" / f"{self.name}.input.json").write_text(
            json.dumps(self.script(), indent=1) + "\n", encoding="utf-8")


def hunt_begins(aRun):
    """The first frame of the hunt, from the log of a run through the intro."""
    log = aRun.work / "intro.tsv"
    subprocess.run([str(PLAYER), "--headless", "--content", str(CONTENT), "--scene", scenes_catch.SCENE, "--frames",
                    "1500", "--window", "320x240", "--log", str(log), "--prefs", str(aRun.work / "intro.sqlite3")],
                   check=True, capture_output=True)
    for line in log.read_text().splitlines():
        frame, _, message = line.split("\t", 2)
        if message == "CatchZorbit: the hunt begins":
            return int(frame) + 1
    raise SystemExit("the hunt never began")


def plan(aName, aKeys):
    run = Run(aName, aKeys)
    frame = hunt_begins(run)
    for n, shakes in enumerate((scenes_catch.MAX_SHAKES, 0, scenes_catch.MAX_SHAKES, scenes_catch.MAX_SHAKES)):
        grabbed = run.catch(frame, aFirstByDrag=not aKeys and n == 0)
        # He is let go when the meter is full or its time is out; three seconds later the view may turn again.
        if shakes:
            released = run.shake(grabbed + 30, shakes)
        else:
            released = grabbed + scenes_catch.SHAKE_SECONDS * FPS
        frame = released + 3 * FPS + 10
        print(f"{aName}: grab {n + 1} at frame {grabbed}")
    # The finish card, the last line and the next scene.
    s = run.state(frame + 30)
    if s["points"] != 3:
        raise SystemExit(f"{aName}: the plan scored {s['points']} points")
    run.events.append({"frame": frame + 900, "quit": True})
    run.write()


def main(aWhich):
    if aWhich in ("", "touch"):
        plan("CatchZorbit", False)
    if aWhich in ("", "keys"):
        plan("CatchZorbit.keys", True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "")
