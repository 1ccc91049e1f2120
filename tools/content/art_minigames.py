"""The mini-games' art: the robot selection screen (each Gearling in a spotlight when chosen, the mystery place,
the locked Next button, the name plate, the fade), the gas canisters (canister, target ring, pipes, the clear
banner), and the transform puzzle (the Gearmobile picture in four pieces, the power gears, the gauge).

  selection  sel_<gearling>_on sel_mystery (512x512), ui_next_locked (192x192),
             ui_name_plate (800x160), fade_black (64x64)
  canisters  gas_canister (160x240), gas_target (220x220), gas_pipe gas_pipe_capped (240x200),
             gas_clear_banner (1000x300)
  puzzle     puzzle_tl puzzle_tr puzzle_bl puzzle_br (640x480, quarters of one 1280x960 picture),
             puzzle_gear (200x200), gauge_back gauge_fill (640x80)
"""

from functools import lru_cache

from PIL import Image

from make_art import (BLUE, CHARACTERS, GLOW, GOLD, INK, ORANGE, RED, SCREEN, STEEL, STEEL_DARK, WHITE, YELLOW,
                      Pic, gear, highlight, robot_face, shade, star_points)

GEARLINGS = ["vessik", "fizzwick", "dorrin", "tormund", "crankel", "nimbrel"]
HAZARD = (255, 214, 60, 255)


def spotlight(p):
    """A glowing disc behind a chosen Gearling, with a ring of little stars."""
    for r, a in ((250, 60), (220, 110), (190, 170)):
        p.circle(256, 270, r, (255, 236, 120, a), None, 0)
    for i in range(8):
        x = 256 + 228 * [1, 0.7, 0, -0.7, -1, -0.7, 0, 0.7][i]
        y = 270 + 228 * [0, 0.7, 1, 0.7, 0, -0.7, -1, -0.7][i]
        p.poly(star_points(x, y, 22, 10), GOLD, INK, 5)


def selected(aName):
    p = Pic(512, 512)
    spotlight(p)
    CHARACTERS[aName][0](p)
    return p


def mystery():
    """A dark silhouette with a question mark: a Gearling who joins the team later. It has no spotlight, since a
    place that cannot be taken is never shown as chosen."""
    p = Pic(512, 512)
    body = (92, 96, 128, 255)
    p.rect((156, 200, 356, 470), body, 40)
    p.circle(256, 150, 84, body)
    p.line([(256, 66), (256, 30)], INK, 10)
    p.circle(256, 26, 16, (200, 200, 220, 255))
    p.text(256, 300, "?", 200, (255, 240, 150, 255), 10, INK)
    return p


def next_locked():
    p = Pic(192, 192)
    p.circle(96, 104, 82, (44, 36, 66, 90), None, 0)
    p.circle(96, 92, 80, (150, 150, 168, 255))
    p.rect((62, 86, 130, 140), (226, 226, 236, 255), 10, INK, 7)
    p.arc((72, 46, 120, 110), 180, 360, INK, 10)
    p.circle(96, 110, 8, INK, None, 0)
    return p


def name_plate():
    p = Pic(800, 160)
    p.rect((10, 16, 790, 156), (44, 36, 66, 80), 50, None)
    p.rect((6, 6, 786, 146), (255, 250, 236, 230), 50, INK, 8)
    p.rect((22, 22, 770, 130), None, 38, (255, 196, 90, 220), 4)
    return p


def fade_black():
    return Pic(64, 64, (0, 0, 0, 255), 1)


def canister():
    """A round-shouldered gas canister with a hazard band, a valve on top and a worried face."""
    p = Pic(160, 240)
    p.rect((58, 8, 102, 44), STEEL_DARK, 8)
    p.rect((40, 34, 120, 58), STEEL, 10)
    p.rect((18, 50, 142, 232), (120, 214, 110, 255), 40)
    p.rect((18, 150, 142, 186), HAZARD, 0, INK, 6)
    for x in (30, 70, 110):
        p.poly([(x, 150), (x + 22, 150), (x + 8, 186), (x - 14, 186)], INK, None, 0)
    p.rect((18, 50, 142, 232), None, 40)
    highlight(p, (32, 62, 70, 120))
    robot_face(p, (42, 78, 118, 136), 16, "round", "open")
    return p


def target():
    p = Pic(220, 220)
    p.circle(110, 110, 96, None, (255, 60, 60, 255), 14)
    p.circle(110, 110, 60, None, WHITE, 8)
    for a, b in (((110, 4), (110, 50)), ((110, 170), (110, 216)), ((4, 110), (50, 110)), ((170, 110), (216, 110))):
        p.line([a, b], (255, 60, 60, 255), 12)
    p.circle(110, 110, 12, (255, 60, 60, 255), None, 0)
    return p


def pipe(aCapped):
    p = Pic(240, 200)
    p.rect((50, 60, 190, 200), (88, 150, 96, 255), 0)
    p.rect((30, 30, 210, 76), (110, 178, 116, 255), 14)
    highlight(p, (60, 36, 120, 56))
    if aCapped:
        p.rect((40, 10, 200, 40), STEEL_DARK, 10)
        p.line([(70, 100), (170, 170)], (236, 70, 62, 255), 16)
        p.line([(170, 100), (70, 170)], (236, 70, 62, 255), 16)
    else:
        p.ellipse((46, 34, 194, 62), SCREEN, INK, 6)
    return p


def clear_banner():
    p = Pic(1000, 300)
    p.rect((20, 40, 980, 280), (44, 36, 66, 80), 60, None)
    p.rect((10, 20, 970, 260), (255, 142, 44, 255), 60)
    highlight(p, (40, 34, 940, 90))
    p.text(490, 142, "Road clear!", 120, (255, 246, 200, 255), 9, INK)
    for x in (80, 900):
        p.poly(star_points(x, 142, 54, 24), GOLD, INK, 6)
    return p


@lru_cache(maxsize=1)
def gearmobile():
    """The Gearmobile, the team's rocket car, on a sunny road: the picture the four puzzle pieces make."""
    p = Pic(1280, 960)
    p.vgradient((0, 0, 1280, 960), [(0, (140, 210, 255, 255)), (0.62, (220, 244, 255, 255)),
                                    (0.63, (120, 120, 140, 255)), (1, (90, 90, 110, 255))])
    p.circle(1110, 150, 90, (255, 226, 90, 255), None, 0)
    for x in range(40, 1280, 200):
        p.rect((x, 800, x + 120, 820), (255, 236, 140, 255), 4, None)
    body = RED
    p.poly([(170, 640), (250, 470), (560, 400), (880, 400), (1080, 480), (1140, 640)], body)
    p.rect((150, 560, 1160, 720), body, 50)
    p.poly([(400, 470), (480, 300), (800, 300), (900, 470)], (170, 226, 255, 255), INK, 9)
    p.line([(650, 300), (650, 470)], INK, 9)
    p.rect((170, 600, 1140, 630), YELLOW, 0, INK, 6)
    for x in (330, 980):
        p.circle(x, 730, 110, (60, 56, 80, 255))
        p.circle(x, 730, 54, STEEL)
        gear(p, x, 730, 40, GOLD, STEEL_DARK, 6)
    p.poly([(1140, 580), (1260, 540), (1260, 700), (1140, 660)], ORANGE)
    p.poly([(60, 600), (150, 570), (150, 690), (60, 670)], (255, 200, 60, 255))
    p.poly([(10, 610), (60, 600), (60, 670), (20, 660)], (255, 120, 40, 255), None, 0)
    robot_face(p, (960, 490, 1090, 570), 20, "round", "smile", GLOW)
    highlight(p, (260, 480, 700, 540))
    p.text(640, 200, "GEARMOBILE", 84, WHITE, 8, INK)
    return p.image()


class Piece:
    """One quarter of the Gearmobile picture, with a light frame so the seams show while it is apart."""

    def __init__(self, aColumn, aRow):
        self.column, self.row = aColumn, aRow

    def image(self):
        whole = gearmobile()
        box = (self.column * 640, self.row * 480, self.column * 640 + 640, self.row * 480 + 480)
        piece = whole.crop(box)
        frame = Pic(640, 480, (0, 0, 0, 0), 1)
        frame.rect((1, 1, 639, 479), None, 6, (255, 255, 255, 200), 4)
        piece.alpha_composite(frame.image())
        return piece


def power_gear():
    p = Pic(200, 200)
    for r, a in ((96, 70), (82, 120)):
        p.circle(100, 100, r, (120, 236, 255, a), None, 0)
    gear(p, 100, 100, 62, GOLD, SCREEN, 8)
    p.circle(100, 100, 18, GLOW, INK, 6)
    return p


def gauge(aFill):
    p = Pic(640, 80)
    if aFill:
        p.rect((8, 8, 632, 72), (120, 236, 255, 255), 30, None)
        highlight(p, (20, 14, 620, 34))
    else:
        p.rect((4, 4, 636, 76), (44, 46, 84, 230), 34, INK, 8)
    return p


def pictures():
    """Every mini-game picture by sprite name."""
    out = {f"sel_{name}_on": (lambda n=name: selected(n)) for name in GEARLINGS}
    out["sel_mystery"] = mystery
    out["ui_next_locked"] = next_locked
    out["ui_name_plate"] = name_plate
    out["fade_black"] = fade_black
    out["gas_canister"] = canister
    out["gas_target"] = target
    out["gas_pipe"] = lambda: pipe(False)
    out["gas_pipe_capped"] = lambda: pipe(True)
    out["gas_clear_banner"] = clear_banner
    for name, column, row in (("puzzle_tl", 0, 0), ("puzzle_tr", 1, 0), ("puzzle_bl", 0, 1), ("puzzle_br", 1, 1)):
        out[name] = lambda c=column, r=row: Piece(c, r)
    out["puzzle_gear"] = power_gear
    out["gauge_back"] = lambda: gauge(False)
    out["gauge_fill"] = lambda: gauge(True)
    return out
