"""Writes the scripted runs of the mini-game scenes in content/Demo: CardMatching.input.json (taps, a peek by Q and
a shake), CardMatching.keys.input.json (the arrow keys and Return only), ShootZorbit.input.json and
BuildTheRobot.input.json. The deck is dealt at random from the run's seed at the first press, so the player is run
once to see the deal; the remote's moves are worked out with the navigation's own search rules. The shots and the
fingers are placed in pixels of the default headless screen (2048x1536, 100 pixels a world unit, the world's origin
in the middle). Needs build/bin/gearlings; run after scenes_minigames.py."""

import json
import math
import subprocess
import tempfile
from pathlib import Path

from storylines import CONTENT, ROOT

import scenes_minigames as scenes

DEMO = CONTENT / "Demo"
PLAYER = ROOT / "build" / "bin" / "gearlings"
FIRST_PRESS = 100   # after the 1.25 s in which presses count for nothing
TURN = 150          # frames from one turn's first card to the next turn's (the pair resolves 2 s after its second)
END_FRAMES = 900    # the win, its line and the scene that follows


def deal():
    """Card name -> value, as the default seed deals them at the first press."""
    with tempfile.TemporaryDirectory() as tmp:
        probe, dump = Path(tmp) / "probe.json", Path(tmp) / "dump.json"
        probe.write_text(json.dumps({"events": [{"frame": FIRST_PRESS, "tap": "Card98"}]}))
        subprocess.run([str(PLAYER), "--headless", "--scene", "CardMatching", "--frames", str(FIRST_PRESS + 2),
                        "--window", "512x384", "--input", str(probe), "--dump", str(dump)], check=True,
                       capture_output=True)
        objects = json.loads(dump.read_text())["objects"]
    dealt = {}
    for o in objects:
        if o["path"].startswith("cardholder/"):
            for c in o["components"]:
                if c["type"] == "CardScript":
                    dealt[o["name"]] = c["cardData"]["cardValue"]
    return dealt


def turns(aDealt):
    """The table's turns: one mismatch first, then every pair, then Zorbit's card."""
    by_value = {}
    for name in sorted(aDealt):
        by_value.setdefault(aDealt[name], []).append(name)
    pairs = [cards for value, cards in sorted(by_value.items()) if value != "zorbit"]
    out = [[pairs[0][0], pairs[1][0]]]
    out += pairs
    out.append(by_value["zorbit"])
    return out


def tutorial(aPress):
    """The practice pair, then Zorbit's tutorial card; the table is shown two seconds after that press."""
    return [aPress(FIRST_PRESS, "Card98"), aPress(FIRST_PRESS + 40, "Card99"), aPress(FIRST_PRESS + 320, "zorbit_tutorial")]


TABLE_START = FIRST_PRESS + 320 + 120 + 420  # the table's narration is over


def tap_demo(aDealt):
    events = [{"frame": frame, "tap": name} for frame, name in tutorial(lambda f, n: (f, n))]
    frame = TABLE_START
    for i, turn in enumerate(turns(aDealt)):
        # A peek by Q once the cards before have turned back, and later a shake of the device.
        if i == 1:
            events.append({"frame": frame + 60, "keyDown": "Q"})
            events.append({"frame": frame + 61, "keyUp": "Q"})
            frame += 60 + TURN
        if i == 3:
            events.append({"frame": frame + 60, "acceleration": [0, 1.4, -1]})
            events.append({"frame": frame + 66, "acceleration": [0, -0.6, -1]})
            events.append({"frame": frame + 72, "acceleration": [0, 0, -1]})
            frame += 60 + TURN
        for k, name in enumerate(turn):
            events.append({"frame": frame + 20 * k, "tap": name})
        frame += TURN
    events.append({"frame": frame + END_FRAMES, "quit": True})
    return {"events": sorted(events, key=lambda e: e["frame"])}


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] The remote: the navigation's node search, as the menus run it
# ----------------------------------------------------------------------------------------------------------------


class Grid:
    def __init__(self, aNodes, aStart):
        self.nodes = dict(aNodes)  # name -> (row, column)
        self.start = aStart
        self.off = set()           # face up (inactive) or gone
        self.current = None

    def active(self, aName):
        return aName in self.nodes and aName not in self.off

    def alternate(self, aRow, aColumn, aDirection):
        live = [(n, rc) for n, rc in self.nodes.items() if self.active(n)]
        along = {"up": lambda r, c: c == aColumn and r > aRow, "down": lambda r, c: c == aColumn and r < aRow,
                 "left": lambda r, c: r == aRow and c < aColumn, "right": lambda r, c: r == aRow and c > aColumn}
        distance = {"up": lambda r, c: r, "down": lambda r, c: aRow - r, "left": lambda r, c: aColumn - c,
                    "right": lambda r, c: c}
        best = None
        for n, (r, c) in live:
            if along[aDirection](r, c) and (best is None or distance[aDirection](r, c) < best[1]):
                best = (n, distance[aDirection](r, c))
        if best:
            return best[0]
        vertical = aDirection in ("up", "down")
        best, best_along, best_across = None, float("inf"), float("inf")
        for n, (r, c) in live:
            if (vertical and c != aColumn) or (not vertical and r != aRow):
                a, x = (abs(aRow - r), abs(aColumn - c)) if vertical else (abs(aColumn - c), abs(aRow - r))
                if a <= best_along and x <= best_across:
                    best, best_along, best_across = n, a, x
        return best if best else self.current

    def get(self, aRow, aColumn, aDirection):
        for n, rc in self.nodes.items():
            if rc == (aRow, aColumn) and self.active(n):
                return n
        return self.alternate(aRow, aColumn, aDirection)

    def move(self, aDirection):
        if self.current is None or self.current not in self.nodes:
            self.current = self.get(*self.start, aDirection)
            return
        r, c = self.nodes[self.current]
        dr, dc = {"up": (1, 0), "down": (-1, 0), "left": (0, -1), "right": (0, 1)}[aDirection]
        self.current = self.get(r + dr, c + dc, aDirection)

    def path_to(self, aTarget):
        """The shortest list of moves that makes aTarget current."""
        from collections import deque
        seen, queue = {self.current}, deque([(self.current, [])])
        while queue:
            at, moves = queue.popleft()
            if at == aTarget:
                return moves
            for d in ("up", "down", "left", "right"):
                trial = Grid(self.nodes, self.start)
                trial.off, trial.current = set(self.off), at
                trial.move(d)
                if trial.current not in seen:
                    seen.add(trial.current)
                    queue.append((trial.current, moves + [d]))
        raise SystemExit(f"the remote cannot reach {aTarget}")


KEYS = {"up": "UpArrow", "down": "DownArrow", "left": "LeftArrow", "right": "RightArrow"}


def keys_demo(aDealt):
    events = []

    def press(aFrame, aKey):
        events.append({"frame": aFrame, "keyDown": aKey})
        events.append({"frame": aFrame + 1, "keyUp": aKey})

    # The practice menu starts on Card98's slot; Card99 is to its right; Zorbit's menu holds one card.
    press(FIRST_PRESS, "Return")
    press(FIRST_PRESS + 30, KEYS["right"])
    press(FIRST_PRESS + 40, "Return")
    press(FIRST_PRESS + 320, "Return")
    nodes = {}
    for i in range(len(scenes.PAIRS) * 2 + 1):
        row, column = divmod(i, scenes.COLUMNS)
        nodes[f"Card{i:02d}"] = (scenes.ROWS - 1 - row, column)
    grid = Grid(nodes, (scenes.ROWS - 1, 0))
    grid.current = grid.get(*grid.start, "none") if grid.active("Card00") else None
    frame = TABLE_START
    for turn in turns(aDealt):
        for k, name in enumerate(turn):
            for d in grid.path_to(name):
                press(frame, KEYS[d])
                grid.move(d)
                frame += 4
            press(frame, "Return")
            grid.off.add(name)
            frame += 20
        values = {aDealt[n] for n in turn}
        if len(turn) == 2 and len(values) == 1:
            for n in turn:
                del grid.nodes[n]
            if grid.current in turn:
                grid.current = None
        else:
            grid.off.difference_update(turn)
        frame += TURN
    events.append({"frame": frame + END_FRAMES, "quit": True})
    return {"events": sorted(events, key=lambda e: e["frame"])}


def write(aPath, aDemo):
    lines = ",\n".join("  " + json.dumps(e) for e in aDemo["events"])
    aPath.write_text('{"events": [\n' + lines + "\n]}\n", encoding="utf-8")


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] The shooting game and the workshop
# ----------------------------------------------------------------------------------------------------------------


def pixels(aX, aY):
    return round(1024 + 100 * aX, 1), round(768 + 100 * aY, 1)


def shoot_demo():
    """Four shots after the first line, one refused by the rate limit, four more (one by the select press) after
    the second line, then the last tap on the dizzy Zorbit once Jorvel has asked for it."""
    events = []

    def shot(aFrame, aX, aY):
        x, y = pixels(aX, aY)
        events.append({"frame": aFrame, "mouseMove": {"x": x, "y": y}})
        events.append({"frame": aFrame, "mouseDown": {"button": 0, "x": x, "y": y}})
        events.append({"frame": aFrame + 1, "mouseUp": {"button": 0, "x": x, "y": y}})

    for frame, x, y in ((430, -7.2, -0.7), (470, -4.0, -2.1), (510, -1.2, -0.5), (560, -5.7, -1.7),
                        (575, -3.2, -1.6), (820, -2.4, -1.2), (860, -7.7, -2.3), (950, -4.6, -0.7)):
        shot(frame, x, y)
    x, y = pixels(2.2, 2.8)
    events.append({"frame": 900, "mouseMove": {"x": x, "y": y}})
    events.append({"frame": 901, "keyDown": "Return"})
    events.append({"frame": 902, "keyUp": "Return"})
    events.append({"frame": 1320, "tap": "LastTarget"})
    events.append({"frame": 2400, "quit": True})
    return {"events": sorted(events, key=lambda e: e["frame"])}


def build_demo():
    """Both wheels (the second first dropped off the robot, so that it snaps back), the head, then the propeller:
    two fingers on it turn it 50 degrees clockwise and spread to 2.4 times their distance about the middle of the
    screen, as the desk's mirrored Ctrl finger does; the second finger lets go and the first carries it up."""
    events = []

    def drag(aFrame, aId, aFrom, aTo, aSteps=20, aDown=True):
        if aDown:
            x, y = pixels(*aFrom)
            events.append({"frame": aFrame, "touchDown": {"id": aId, "x": x, "y": y}})
        for i in range(1, aSteps + 1):
            t = i / aSteps
            x, y = pixels(aFrom[0] + (aTo[0] - aFrom[0]) * t, aFrom[1] + (aTo[1] - aFrom[1]) * t)
            events.append({"frame": aFrame + 2 * i, "touchMove": {"id": aId, "x": x, "y": y}})
        events.append({"frame": aFrame + 2 * aSteps + 4, "touchUp": {"id": aId}})

    drag(380, 1, (-7.4, -3.6), (-1.0, -2.4))
    drag(440, 1, (-4.6, -3.6), (-3.5, 3.0))
    drag(500, 1, (-4.6, -3.6), (1.1, -2.4))
    drag(760, 1, (6.0, -3.4), (0.0, 1.6))

    def pair(aT):
        angle = math.radians(180 - 50 * aT)
        length = 0.3 + (0.72 - 0.3) * aT
        half = (math.cos(angle) * length / 2, math.sin(angle) * length / 2)
        return half, (-half[0], -half[1])

    first, second = pair(0)
    for finger, at, frame in ((1, first, 1370), (2, second, 1375)):
        x, y = pixels(*at)
        events.append({"frame": frame, "touchDown": {"id": finger, "x": x, "y": y}})
    steps = 30
    for i in range(1, steps + 1):
        for finger, at in zip((1, 2), pair(i / steps)):
            x, y = pixels(*at)
            events.append({"frame": 1378 + 2 * i, "touchMove": {"id": finger, "x": x, "y": y}})
    events.append({"frame": 1446, "touchUp": {"id": 2}})
    first, _ = pair(1)
    drag(1450, 1, first, (first[0] + 0.3, first[1] + 3.4), aDown=False)
    events.append({"frame": 2100, "quit": True})
    return {"events": sorted(events, key=lambda e: e["frame"])}


def main():
    dealt = deal()
    write(DEMO / "CardMatching.input.json", tap_demo(dealt))
    write(DEMO / "CardMatching.keys.input.json", keys_demo(dealt))
    write(DEMO / "ShootZorbit.input.json", shoot_demo())
    write(DEMO / "BuildTheRobot.input.json", build_demo())


if __name__ == "__main__":
    main()
