"""The catch game's pictures: the scrapyard park that surrounds the player (one panorama cut into the panels of a
cylinder), the chosen Gearling's arms that close on Zorbit, and the game's controls and signs.

  surround   catch_pano_00 ... catch_pano_15 (256x250 each: sixteen slices of one 4096x290 panorama whose ends join,
             its top 40 rows of plain sky cut off; the horizon is at row 120, the eye height of a panel 6.25 units
             tall that stands 3 units above it; the
             sky above is the camera's colour, the grass below a flat layer of catch_ground), catch_cloud (256x128)
  arms       catch_arm_<gearling>_left catch_arm_<gearling>_right (512x512, reaching up from the bottom corner)
             for vessik fizzwick dorrin tormund nimbrel
  controls   catch_turn_left catch_turn_right (192x192), catch_gyro_on catch_gyro_off (192x192: tilt steering
             offered, and offered off), catch_arrow_left catch_arrow_right (256x256: where Zorbit is),
             catch_reticle (384x384: the centre zone), catch_shake (256x256: the shake prompt)
  finish     catch_finish (1024x512: three stars over Zorbit caught in a net)
"""

import math
import random
from functools import lru_cache

from PIL import Image, ImageDraw

from make_art import (BLUE, GOLD, GREEN, INK, LIME, ORANGE, PINK, PURPLE, RED, STEEL, STEEL_DARK, WHITE, YELLOW,
                      Pic, bolt, draw_zorbit, gear, highlight, shade, star_points, with_alpha)

PANO_W, PANO_H, PANELS = 4096, 290, 16
HORIZON = 160
CROP = 40  # rows of plain sky above the tallest scenery, left to the camera's colour
# The sky's top colour is the catch camera's background: above the panels the view shows it.
SKY_TOP = (112, 170, 236, 255)
SKY = [(0.0, SKY_TOP), (0.7, (172, 216, 250, 255)), (1.0, (226, 242, 255, 255))]
GRASS = (110, 196, 100, 255)
PLAZA = (214, 198, 170, 255)
ARMS = {"vessik": RED, "fizzwick": YELLOW, "dorrin": BLUE, "tormund": GREEN, "nimbrel": PINK}


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] The surround
# ----------------------------------------------------------------------------------------------------------------


def wrapped(aX):
    """The x positions at which something drawn at aX must appear so that the panorama's ends join."""
    return (aX - PANO_W, aX, aX + PANO_W)


def wave(aX, aBase, aAmplitude, aWaves, aPhase=0.0):
    return aBase - aAmplitude * (0.5 + 0.5 * math.sin(2 * math.pi * aWaves * aX / PANO_W + aPhase))


def tree(p, aX, aGround, aSize, aColour):
    p.rect((aX - aSize * 0.08, aGround - aSize * 0.9, aX + aSize * 0.08, aGround), (150, 100, 64, 255), 6)
    p.circle(aX, aGround - aSize * 1.05, aSize * 0.42, aColour)
    highlight(p, (aX - aSize * 0.3, aGround - aSize * 1.35, aX, aGround - aSize * 1.15))


def junk_pile(p, aX, aGround, aSize, aRng):
    p.poly([(aX - aSize, aGround), (aX - aSize * 0.4, aGround - aSize * 0.7), (aX + aSize * 0.2, aGround - aSize * 0.9),
            (aX + aSize, aGround)], (150, 140, 160, 255), INK, 7)
    for _ in range(4):
        gx, gy = aX + aRng.uniform(-0.5, 0.5) * aSize, aGround - aRng.uniform(0.2, 0.6) * aSize
        gear(p, gx, gy, aSize * aRng.uniform(0.14, 0.22), aRng.choice([STEEL, GOLD, ORANGE]), STEEL_DARK, 6)
    p.rect((aX + aSize * 0.1, aGround - aSize * 0.45, aX + aSize * 0.6, aGround - aSize * 0.1), shade(BLUE, 0.8), 10,
           INK, 7)


def crate_stack(p, aX, aGround, aSize):
    for dx, dy in ((-0.55, 0), (0.55, 0), (0, -1)):
        x, y = aX + dx * aSize, aGround + dy * aSize
        p.rect((x - aSize * 0.5, y - aSize, x + aSize * 0.5, y), (214, 152, 88, 255), 6)
        p.line([(x - aSize * 0.5, y - aSize), (x + aSize * 0.5, y)], shade((214, 152, 88, 255), 0.7), 6)


def windmill(p, aX, aGround, aHeight):
    p.poly([(aX - aHeight * 0.12, aGround), (aX - 6, aGround - aHeight), (aX + 6, aGround - aHeight),
            (aX + aHeight * 0.12, aGround)], STEEL, INK, 5)
    hub = (aX, aGround - aHeight)
    for a in range(0, 360, 90):
        r = math.radians(a + 20)
        tip = (hub[0] + aHeight * 0.45 * math.cos(r), hub[1] + aHeight * 0.45 * math.sin(r))
        side = (hub[0] + aHeight * 0.42 * math.cos(r + 0.25), hub[1] + aHeight * 0.42 * math.sin(r + 0.25))
        p.poly([hub, tip, side], WHITE, INK, 6)
    p.circle(hub[0], hub[1], 9, RED, INK, 4)


def tyres(p, aX, aGround, aSize):
    for i, y in enumerate((0, 0.45, 0.9)):
        cy = aGround - aSize * (0.22 + y)
        p.ellipse((aX - aSize * 0.6, cy - aSize * 0.22, aX + aSize * 0.6, cy + aSize * 0.22), (60, 60, 76, 255))
        p.ellipse((aX - aSize * 0.3, cy - aSize * 0.1, aX + aSize * 0.3, cy + aSize * 0.1), (30, 30, 40, 255), None, 0)


def firehouse_tower(p, aX, aGround):
    p.rect((aX - 36, aGround - 130, aX + 36, aGround), (236, 96, 80, 255), 4, INK, 5)
    p.rect((aX - 44, aGround - 146, aX + 44, aGround - 126), (190, 70, 60, 255), 4, INK, 5)
    for y in (aGround - 110, aGround - 75, aGround - 40):
        p.rect((aX - 20, y, aX + 20, y + 22), (255, 236, 150, 255), 3, INK, 3)
    p.poly(star_points(aX, aGround - 152, 14, 6), GOLD, INK, 3)


@lru_cache(maxsize=1)
def panorama():
    p = Pic(PANO_W, PANO_H, aSupersample=2)
    p.vgradient((0, CROP, PANO_W, HORIZON + 20), SKY)
    rng = random.Random(20)
    far = [(x, wave(x, HORIZON - 10, 55, 3)) for x in range(0, PANO_W + 1, 16)]
    p.poly(far + [(PANO_W, HORIZON + 20), (0, HORIZON + 20)], (150, 196, 170, 255), None, 0)
    # The town of the Firehouse on one side, far away.
    for i, x in enumerate(range(2500, 3300, 50)):
        h = 40 + (i * 53) % 60
        p.rect((x, HORIZON - h, x + 44, HORIZON + 6), (176, 170, 204, 255), 3, shade((176, 170, 204, 255), 0.7), 3)
    firehouse_tower(p, 2900, HORIZON + 6)
    near = [(x, wave(x, HORIZON + 6, 24, 5, 1.0)) for x in range(0, PANO_W + 1, 16)]
    p.poly(near + [(PANO_W, PANO_H), (0, PANO_H)], GRASS, None, 0)
    p.line(near, shade(GRASS, 0.7), 5)
    for _ in range(160):
        x, y = rng.uniform(0, PANO_W), rng.uniform(HORIZON + 40, PANO_H - 12)
        t = (y - HORIZON) / (PANO_H - HORIZON)
        s = 4 + 10 * t
        for wx in wrapped(x):
            p.line([(wx - s, y), (wx - s * 0.3, y - s * 1.2), (wx, y), (wx + s * 0.3, y - s * 1.3), (wx + s, y)],
                   shade(GRASS, 0.8), 2 + 2 * t)
    # The scrapyard park on the grass, one thing in every panel.
    for i in range(PANELS):
        x = (i + 0.5) * PANO_W / PANELS + rng.uniform(-50, 50)
        kind = ["tree", "junk", "crates", "tree", "tyres", "junk", "windmill", "tree"][i % 8]
        s = rng.uniform(0.85, 1.15)
        ground = HORIZON + 70 * s
        for wx in wrapped(x):
            if kind == "tree":
                tree(p, wx, ground, 100 * s, rng.choice([GREEN, LIME, shade(GREEN, 0.85)]))
            elif kind == "junk":
                junk_pile(p, wx, ground, 90 * s, random.Random(int(x)))
            elif kind == "crates":
                crate_stack(p, wx, ground, 44 * s)
            elif kind == "tyres":
                tyres(p, wx, ground, 64 * s)
            else:
                windmill(p, wx, ground, 120 * s)
    return p.image()


def cloud():
    p = Pic(256, 128)
    for dx, dy, r in ((-62, 14, 40), (0, -10, 54), (64, 10, 42)):
        p.circle(128 + dx, 70 + dy, r, WHITE, None, 0)
    return p


def ground_layer():
    """The grass in front of the panels: one flat colour, the panorama's own."""
    return Pic(16, 16, GRASS, 1)


class Slice:
    """One panel of the panorama, for make_art's output loop."""

    def __init__(self, aIndex):
        self.index = aIndex

    def image(self):
        w = PANO_W // PANELS
        return panorama().crop((self.index * w, CROP, (self.index + 1) * w, PANO_H))


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Arms
# ----------------------------------------------------------------------------------------------------------------


class Mirrored:
    """A picture drawn facing one way, given out facing the other."""

    def __init__(self, aPic):
        self.pic = aPic

    def image(self):
        return self.pic.image().transpose(Image.FLIP_LEFT_RIGHT)


def arm(aName):
    """A left arm: from the bottom-left corner up toward the picture's middle, ending in the Gearling's own hand."""
    colour = ARMS[aName]
    p = Pic(512, 512)
    shoulder, elbow, wrist = (40, 540), (150, 360), (300, 250)
    p.tube([shoulder, elbow], 86, colour)
    p.circle(elbow[0], elbow[1], 50, shade(colour, 0.8))
    bolt(p, elbow[0], elbow[1], 12)
    if aName == "fizzwick":
        pts = []  # the forearm is a spring
        for i in range(25):
            t = i / 24
            x, y = elbow[0] + (wrist[0] - elbow[0]) * t, elbow[1] + (wrist[1] - elbow[1]) * t
            pts.append((x + 26 * math.sin(t * 8 * math.pi) * 0.7, y + 26 * math.cos(t * 8 * math.pi) * 0.7))
        p.line(pts, INK, 22)
        p.line(pts, STEEL, 12)
    else:
        p.tube([elbow, wrist], 64 if aName != "tormund" else 84, STEEL if aName != "dorrin" else colour)
    if aName == "vessik":
        p.tube([(98, 452), (128, 404)], 34, YELLOW, INK, 6)
    if aName == "dorrin":
        p.poly([(170, 330), (250, 230), (230, 330)], shade(BLUE, 1.2), INK, 6)
    # The hand: an open claw of three fingers, a big fist for Tormund.
    cx, cy = wrist[0] + 40, wrist[1] - 34
    if aName == "tormund":
        p.circle(cx, cy, 78, colour)
        for i in range(3):
            p.line([(cx + 10 + i * 26 - 40, cy - 60), (cx + 10 + i * 26 - 40, cy - 20)], shade(colour, 0.6), 8)
        highlight(p, (cx - 50, cy - 60, cx - 10, cy - 30))
    else:
        p.circle(cx, cy, 52, shade(colour, 0.85))
        for a in (-70, -20, 30):
            r = math.radians(a - 40)
            tip = (cx + 110 * math.cos(r), cy + 110 * math.sin(r))
            p.tube([(cx + 40 * math.cos(r), cy + 40 * math.sin(r)), tip], 26, STEEL)
            p.circle(tip[0], tip[1], 16, colour)
        if aName == "nimbrel":
            heart = [(cx, cy + 18), (cx - 24, cy - 4), (cx - 14, cy - 22), (cx, cy - 12), (cx + 14, cy - 22),
                     (cx + 24, cy - 4)]
            p.poly(heart, WHITE, INK, 4)
    highlight(p, (elbow[0] - 30, elbow[1] - 40, elbow[0] + 10, elbow[1] - 15))
    return p


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Controls and signs
# ----------------------------------------------------------------------------------------------------------------


def turn_button(aRight):
    p = Pic(192, 192)
    p.circle(96, 96, 84, (255, 255, 255, 220))
    d = 1 if aRight else -1
    p.poly([(96 + 46 * d, 96), (96 - 22 * d, 40), (96 - 22 * d, 152)], ORANGE, INK, 7)
    p.rect((96 - 50 * d, 80, 96 - 18 * d, 112), ORANGE, 4, INK, 6)
    return p


def gyro_face(aOn):
    """A phone tilted between two curved arrows: tilt steering. The 'off' face crosses it out."""
    p = Pic(192, 192)
    p.circle(96, 96, 86, (255, 255, 255, 230))
    p.rect((70, 46, 122, 146), (60, 70, 120, 255), 12)
    p.rect((78, 58, 114, 128), (150, 220, 255, 255), 4, None)
    p.arc((26, 30, 166, 170), 200, 250, ORANGE, 10)
    p.arc((26, 30, 166, 170), 290, 340, ORANGE, 10)
    if not aOn:
        p.line([(40, 152), (152, 40)], RED, 16)
    return p


def arrow(aRight):
    p = Pic(256, 256)
    d = 1 if aRight else -1
    pts = [(128 + 100 * d, 128), (128 + 10 * d, 40), (128 + 10 * d, 92), (128 - 96 * d, 92), (128 - 96 * d, 164),
           (128 + 10 * d, 164), (128 + 10 * d, 216)]
    p.poly(pts, YELLOW, INK, 9)
    highlight(p, (128 - 80 * d - 20, 100, 128 - 80 * d + 40, 118))
    return p


def reticle():
    p = Pic(384, 384)
    p.circle(192, 192, 170, None, (255, 255, 255, 200), 12)
    for a in range(0, 360, 90):
        r = math.radians(a)
        p.line([(192 + 150 * math.cos(r), 192 + 150 * math.sin(r)), (192 + 190 * math.cos(r), 192 + 190 * math.sin(r))],
               (255, 255, 255, 220), 12)
    p.circle(192, 192, 10, (255, 255, 255, 200), None, 0)
    return p


def shake_prompt():
    p = Pic(256, 256)
    p.circle(128, 128, 118, with_alpha(PURPLE, 200))
    p.rect((98, 64, 158, 192), (60, 70, 120, 255), 14)
    p.rect((106, 78, 150, 170), (150, 220, 255, 255), 4, None)
    for s in (-1, 1):
        for i in range(2):
            x = 128 + s * (56 + 18 * i)
            p.arc((x - 30, 98, x + 30, 158), 300 if s > 0 else 120, 60 if s > 0 else 240, WHITE, 8)
    return p


def finish():
    p = Pic(1024, 512, aSupersample=2)
    p.rect((40, 40, 984, 472), (255, 248, 226, 240), 60)
    for i, x in enumerate((300, 512, 724)):
        y = 130 if i == 1 else 160
        p.poly(star_points(x, y, 90, 40), GOLD, INK, 8)
        highlight(p, (x - 40, y - 50, x - 5, y - 25))
    zorbit = Pic(512, 512, aSupersample=2)
    draw_zorbit(zorbit)

    class Done:
        """The card with Zorbit on it, caught in a rope net."""

        def image(self):
            out = p.image()
            out.alpha_composite(zorbit.image().resize((300, 300), Image.LANCZOS), (362, 190))
            draw = ImageDraw.Draw(out)
            for i in range(-5, 6):
                x = 512 + i * 26
                draw.line([(x - 110, 250), (x + 110, 468)], fill=(120, 90, 60, 255), width=5)
                draw.line([(x + 110, 250), (x - 110, 468)], fill=(120, 90, 60, 255), width=5)
            return out

    return Done()


def pictures():
    """The catch game's pictures by sprite name, each as a function that draws it."""
    out = {f"catch_pano_{i:02d}": (lambda i=i: Slice(i)) for i in range(PANELS)}
    for name in ARMS:
        out[f"catch_arm_{name}_left"] = lambda n=name: arm(n)
        out[f"catch_arm_{name}_right"] = lambda n=name: Mirrored(arm(n))
    out["catch_turn_left"] = lambda: turn_button(False)
    out["catch_turn_right"] = lambda: turn_button(True)
    out["catch_gyro_on"] = lambda: gyro_face(True)
    out["catch_gyro_off"] = lambda: gyro_face(False)
    out["catch_arrow_left"] = lambda: arrow(False)
    out["catch_arrow_right"] = lambda: arrow(True)
    out["catch_cloud"] = cloud
    out["catch_ground"] = ground_layer
    out["catch_reticle"] = reticle
    out["catch_shake"] = shake_prompt
    out["catch_finish"] = finish
    return out
