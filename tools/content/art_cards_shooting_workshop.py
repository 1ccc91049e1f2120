"""Pictures of the memory cards, the shooting game and the robot workshop: the workbench and the shooting range,
card backs and fronts, smoke puffs, shot effects, the cut-in panel and the robot's parts. make_art.py adds them to
its list; they are drawn with its helpers, four times too large (the backgrounds twice) and scaled down."""

import math
import random

import make_art as art
from make_art import INK, WHITE, STEEL, STEEL_DARK, GLOW, Pic, shade, highlight, bolt, gear, gear_points, star_points

WOOD = (196, 128, 74, 255)
WOOD_DARK = (150, 92, 52, 255)
WALL = (94, 128, 168, 255)
CARD_W, CARD_H = 192, 240


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Backgrounds
# ----------------------------------------------------------------------------------------------------------------


def bg_workshop():
    """Harrow's workshop: a pegboard wall with tools and a long workbench across the bottom."""
    p = Pic(art.BG_W, art.BG_H, aSupersample=art.BG_SUPERSAMPLE)
    p.vgradient((0, 0, art.BG_W, 1100), [(0, shade(WALL, 0.8)), (1, WALL)])
    for y in range(60, 1040, 70):
        for x in range(50, art.BG_W, 70):
            p.circle(x, y, 6, shade(WALL, 0.7), None, 0)
    for x, y, r in ((240, 220, 90), (1820, 260, 70), (1660, 160, 44)):
        gear(p, x, y, r, STEEL, shade(WALL, 0.8), 7)
    p.tube([(420, 140), (520, 420)], 30, (236, 70, 62, 255))
    p.rect((500, 400, 560, 470), STEEL, 8)
    p.tube([(1380, 120), (1380, 380)], 22, STEEL)
    p.circle(1380, 400, 44, STEEL)
    p.circle(1380, 400, 18, shade(WALL, 0.8))
    p.rect((-10, 1040, art.BG_W + 10, 1110), WOOD_DARK, 0)
    p.rect((-10, 1100, art.BG_W + 10, art.BG_H + 10), WOOD, 0)
    rng = random.Random(18)
    for _ in range(26):
        y = rng.uniform(1140, 1500)
        x = rng.uniform(0, art.BG_W)
        p.line([(x, y), (x + rng.uniform(120, 320), y + rng.uniform(-6, 6))], shade(WOOD, 0.85), 5)
    return p


def bg_shoot_range():
    """A park at night under a big moon, where Zorbit zips about between the trees."""
    p = Pic(art.BG_W, art.BG_H, aSupersample=art.BG_SUPERSAMPLE)
    p.vgradient((0, 0, art.BG_W, 1100), [(0, (30, 34, 90, 255)), (0.7, (70, 70, 150, 255)), (1, (120, 96, 160, 255))])
    rng = random.Random(31)
    for _ in range(60):
        p.circle(rng.uniform(0, art.BG_W), rng.uniform(0, 700), rng.choice((3, 4, 5)), (255, 250, 220, 220), None, 0)
    for r, alpha in ((170, 30), (130, 50)):
        p.circle(1620, 260, r, (255, 248, 220, alpha), None, 0)
    p.circle(1620, 260, 100, (255, 246, 214, 255), INK, 7)
    ground = (70, 130, 90, 255)
    for box in ((-400, 900, 1300, 1400), (900, 860, 2600, 1420)):
        p.chord(box, 180, 360, ground, None, 0)
        p.arc(box, 180, 360, INK, 9)
    p.rect((-10, 1140, art.BG_W + 10, art.BG_H + 10), ground, 0, None)
    for x, h in ((180, 420), (620, 360), (1240, 400), (1900, 380)):
        p.rect((x - 22, 1060 - h // 3, x + 22, 1120), (110, 70, 50, 255), 8)
        p.circle(x, 1060 - h // 2, h // 3, (46, 110, 80, 255))
        p.circle(x - h // 6, 1060 - h // 3, h // 4, (56, 124, 88, 255))
    return p


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Cards (192x240)
# ----------------------------------------------------------------------------------------------------------------


def card_frame(aFill, aBorder):
    p = Pic(CARD_W, CARD_H)
    p.rect((10, 14, CARD_W - 6, CARD_H - 4), (44, 36, 66, 80), 24, None)
    p.rect((6, 6, CARD_W - 10, CARD_H - 12), aFill, 24, INK, 8)
    p.rect((20, 20, CARD_W - 24, CARD_H - 26), None, 16, aBorder, 5)
    return p


def card_back():
    p = card_frame((74, 96, 190, 255), (255, 204, 46, 255))
    gear(p, CARD_W // 2 - 2, CARD_H // 2 - 4, 52, (255, 204, 46, 255), (74, 96, 190, 255), 7)
    for x, y in ((44, 46), (CARD_W - 48, 46), (44, CARD_H - 52), (CARD_W - 48, CARD_H - 52)):
        p.poly(star_points(x, y, 14, 6), WHITE, INK, 4)
    return p


def card_front(aDraw):
    p = card_frame((255, 250, 236, 255), (120, 200, 255, 255))
    aDraw(p, CARD_W // 2 - 2, CARD_H // 2 - 4)
    return p


def face_gear(p, x, y):
    gear(p, x, y, 58, (255, 142, 44, 255), (255, 250, 236, 255), 8)


def face_bolt(p, x, y):
    p.poly([(x + 10, y - 70), (x - 40, y + 6), (x - 4, y + 6), (x - 16, y + 70), (x + 40, y - 10), (x + 4, y - 10)],
           (255, 204, 46, 255), INK, 7)


def face_wrench(p, x, y):
    p.tube([(x - 44, y + 52), (x + 30, y - 30)], 26, STEEL)
    p.circle(x + 40, y - 42, 34, STEEL)
    p.rect((x + 34, y - 80, x + 62, y - 40), (255, 250, 236, 255), 4, None)


def face_battery(p, x, y):
    p.rect((x - 36, y - 60, x + 36, y + 64), (84, 190, 92, 255), 14)
    p.rect((x - 14, y - 76, x + 14, y - 60), STEEL, 4)
    p.line([(x - 16, y), (x + 16, y)], WHITE, 9)
    p.line([(x, y - 16), (x, y + 16)], WHITE, 9)


def face_star(p, x, y):
    p.poly(star_points(x, y, 66, 28), (255, 226, 80, 255), INK, 7)


def face_magnet(p, x, y):
    p.arc((x - 56, y - 50, x + 56, y + 62), 180, 360, (236, 70, 62, 255), 34)
    p.arc((x - 56, y - 50, x + 56, y + 62), 180, 360, INK, 5)
    for side in (-1, 1):
        p.rect((x + side * 56 - 17, y + 4, x + side * 56 + 17, y + 40), (236, 70, 62, 255), 2)
        p.rect((x + side * 56 - 17, y + 40, x + side * 56 + 17, y + 64), STEEL, 2)


def face_rocket(p, x, y):
    p.poly([(x, y - 76), (x + 30, y - 30), (x + 30, y + 40), (x - 30, y + 40), (x - 30, y - 30)],
           (150, 84, 222, 255), INK, 7)
    p.circle(x, y - 14, 14, GLOW, INK, 5)
    for side in (-1, 1):
        p.poly([(x + side * 30, y + 6), (x + side * 54, y + 52), (x + side * 30, y + 40)], (255, 118, 184, 255), INK, 5)
    p.poly([(x - 16, y + 42), (x, y + 76), (x + 16, y + 42)], (255, 150, 40, 255), INK, 5)


def face_spring(p, x, y):
    art.spring(p, x, y - 66, y + 66, 70, 5)


def face_zorbit(p, x, y):
    """Zorbit's card: the runaway himself on a golden glow."""
    for r, alpha in ((78, 70), (60, 120)):
        p.circle(x, y, r, (255, 226, 80, alpha), None, 0)
    p.circle(x, y + 6, 48, (150, 84, 222, 255))
    art.robot_face(p, (x - 34, y - 18, x + 34, y + 34), 16, "round", "open")
    p.tube([(x, y - 42), (x, y - 66)], 8, STEEL, INK, 4)
    p.circle(x, y - 72, 10, (172, 236, 64, 255), INK, 4)


CARD_FACES = {
    "card_gear": face_gear, "card_bolt": face_bolt, "card_wrench": face_wrench, "card_battery": face_battery,
    "card_star": face_star, "card_magnet": face_magnet, "card_rocket": face_rocket, "card_spring": face_spring,
    "card_zorbit": face_zorbit,
}


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Smoke, shots, the cut-in
# ----------------------------------------------------------------------------------------------------------------


def puff(aSize):
    p = Pic(aSize, aSize)
    rng = random.Random(aSize)
    c = aSize / 2
    for i in range(9):
        a = i / 9 * math.tau
        r = aSize * rng.uniform(0.16, 0.22)
        p.circle(c + math.cos(a) * aSize * 0.22, c + math.sin(a) * aSize * 0.22, r, (236, 236, 246, 235), INK, 6)
    p.circle(c, c, aSize * 0.26, (250, 250, 255, 245), None, 0)
    for i in range(5):
        a = i / 5 * math.tau + 0.4
        p.poly(star_points(c + math.cos(a) * aSize * 0.3, c + math.sin(a) * aSize * 0.3, aSize * 0.06, aSize * 0.025),
               (255, 226, 80, 255), INK, 4)
    return p


def fx_energy():
    p = Pic(256, 256)
    art.rays(p, 128, 128, 40, 118, range(0, 360, 30), (255, 226, 80, 255), 14)
    p.poly(star_points(128, 128, 70, 30, 8), (255, 246, 140, 255), INK, 7)
    return p


def fx_renergy():
    p = Pic(256, 256)
    for r, colour in ((110, (236, 70, 62, 255)), (78, (255, 142, 44, 255)), (46, (255, 226, 80, 255))):
        p.circle(128, 128, r, colour, INK, 7)
    return p


def fx_water():
    p = Pic(256, 256)
    rng = random.Random(7)
    for i in range(10):
        a = i / 10 * math.tau
        d = rng.uniform(60, 96)
        p.circle(128 + math.cos(a) * d, 128 + math.sin(a) * d, rng.uniform(12, 22), (120, 200, 255, 255), INK, 5)
    p.circle(128, 128, 58, (74, 170, 245, 255), INK, 7)
    highlight(p, (96, 92, 130, 118))
    return p


def cutin_panel():
    """Vessik's cut-in: a bright band with speed stripes across the screen."""
    p = Pic(2048, 560)
    p.poly([(0, 80), (2048, 0), (2048, 480), (0, 560)], (255, 204, 46, 255), INK, 12)
    for i in range(14):
        x = i * 160
        p.poly([(x, 120), (x + 90, 104), (x + 30, 470), (x - 60, 486)], (255, 226, 110, 255), None, 0)
    p.poly([(0, 80), (2048, 0), (2048, 480), (0, 560)], None, INK, 12)
    return p


def tap_target():
    """The last target: a glowing ring around Zorbit that asks for one more tap."""
    p = Pic(384, 384)
    for r, alpha in ((186, 60), (160, 110)):
        p.circle(192, 192, r, (255, 226, 80, alpha), None, 0)
    p.circle(192, 192, 140, None, INK, 10)
    p.circle(192, 192, 132, None, (255, 246, 140, 255), 10)
    return p


def win_burst():
    p = Pic(900, 900)
    art.rays(p, 450, 450, 200, 440, range(0, 360, 20), (255, 226, 80, 200), 30)
    p.poly(star_points(450, 450, 300, 150, 12), (255, 204, 46, 255), INK, 10)
    return p


def skip_button():
    p = Pic(192, 192)
    p.circle(96, 100, 80, shade((120, 200, 255, 255), 0.72))
    p.circle(96, 94, 80, (120, 200, 255, 255))
    for dx in (-28, 18):
        p.poly([(62 + dx, 58), (106 + dx, 94), (62 + dx, 130)], WHITE, INK, 7)
    return p


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] The robot to build (frame 512x512, parts 256x256)
# ----------------------------------------------------------------------------------------------------------------


def robot_frame():
    """The helper robot's empty body on its stand: sockets for a head, two wheels and a propeller."""
    p = Pic(512, 512)
    p.rect((170, 150, 342, 360), (255, 142, 44, 255), 40)
    highlight(p, (188, 162, 250, 200))
    p.rect((226, 110, 286, 150), STEEL_DARK, 8)
    for x in (196, 316):
        p.circle(x, 380, 26, STEEL_DARK)
        p.circle(x, 380, 10, INK, None, 0)
    bolt(p, 190, 176, 12)
    bolt(p, 322, 176, 12)
    p.rect((218, 230, 294, 300), (40, 46, 84, 255), 14)
    p.circle(256, 265, 20, GLOW, INK, 5)
    return p


def robot_wheel():
    p = Pic(256, 256)
    gear(p, 128, 128, 104, (64, 64, 84, 255), (64, 64, 84, 255), 8)
    p.circle(128, 128, 62, STEEL)
    p.circle(128, 128, 22, (255, 204, 46, 255))
    return p


def robot_head():
    p = Pic(256, 256)
    p.rect((40, 60, 216, 210), (84, 190, 92, 255), 40)
    highlight(p, (58, 72, 120, 104))
    art.robot_face(p, (62, 86, 194, 190), 30)
    p.tube([(128, 60), (128, 24)], 10, STEEL, INK, 5)
    p.circle(128, 20, 14, (236, 70, 62, 255), INK, 5)
    return p


def robot_propeller():
    p = Pic(256, 256)
    for a in (0, 180):
        rad = math.radians(a)
        tip = (128 + math.cos(rad) * 118, 128 + math.sin(rad) * 30)
        p.ellipse((min(128, tip[0]) - 4, 108, max(128, tip[0]) + 4, 148), (74, 170, 245, 255), INK, 7)
    p.circle(128, 128, 26, (255, 204, 46, 255))
    p.rect((118, 150, 138, 236), STEEL, 6)
    return p


def pictures():
    out = {"bg_workshop": bg_workshop, "bg_shoot_range": bg_shoot_range, "card_back": card_back}
    for name, draw in CARD_FACES.items():
        out[name] = lambda d=draw: card_front(d)
    out.update({
        "fx_poof": lambda: puff(256), "fx_poof_full": lambda: puff(768), "fx_energy": fx_energy,
        "fx_renergy": fx_renergy, "fx_water": fx_water, "ui_cutin_panel": cutin_panel, "ui_tap_target": tap_target,
        "ui_win_burst": win_burst, "ui_skip_button": skip_button, "robot_frame": robot_frame,
        "robot_wheel": robot_wheel, "robot_head": robot_head, "robot_propeller": robot_propeller,
    })
    return out
