"""The art of the splash screens, the title menu, the chapter overlay and the page arrows.

  splashes    splash_quorvane (the franchise owner's), splash_lumetto (the publisher's)          2048x1536
  buttons     ui_button_orange ui_button_blue (640x170), ui_gear_button (180x180),
              ui_pause_button (150x150), ui_close_button (130x130), ui_page_arrow_left/right (170x170)
  overlay     ui_panel (1500x1100), ui_chapter_row (1100x150), ui_chapter_marker (110x110)
  loading     ui_loading_gear (300x300)

Called from make_art.py; texts on buttons are not drawn here (the app writes them in the child's language).
"""

import math

from make_art import (BLUE, GOLD, INK, ORANGE, RED, SCREEN, WHITE, Pic, gear, gear_points, highlight, shade,
                      star_points)


def splash_quorvane():
    """The franchise owner's splash: a golden gear with a Q on a deep night blue, stars around it."""
    p = Pic(2048, 1536, aSupersample=2)
    p.vgradient((0, 0, 2048, 1536), [(0, (18, 24, 64, 255)), (1, (52, 36, 110, 255))])
    for i in range(40):
        x, y = (i * 397) % 2048, (i * 229) % 1536
        p.poly(star_points(x, y, 12 + i % 3 * 5, 5 + i % 3 * 2), (255, 236, 160, 200), None, 0)
    gear(p, 1024, 640, 300, GOLD, (52, 36, 110, 255), 14)
    p.text(1024, 640, "Q", 300, WHITE, 14, INK)
    p.text(1024, 1120, "QUORVANE", 170, (255, 226, 120, 255), 12, INK)
    return p


def splash_lumetto():
    """The publisher's splash: a smiling light bulb with rays on a warm sunrise."""
    p = Pic(2048, 1536, aSupersample=2)
    p.vgradient((0, 0, 2048, 1536), [(0, (255, 236, 190, 255)), (1, (255, 160, 90, 255))])
    for angle in range(0, 360, 30):
        r = math.radians(angle)
        p.line([(1024 + 330 * math.cos(r), 600 + 330 * math.sin(r)),
                (1024 + 430 * math.cos(r), 600 + 430 * math.sin(r))], (255, 200, 40, 255), 26)
    p.circle(1024, 560, 250, (255, 240, 110, 255), INK, 14)
    highlight(p, (860, 370, 1000, 470))
    p.rect((904, 790, 1144, 930), (168, 180, 204, 255), 30, INK, 14)
    for y in (830, 880):
        p.line([(914, y), (1134, y)], INK, 10)
    for x in (940, 1108):
        p.circle(x, 540, 32, INK, None, 0)
    p.arc((900, 520, 1148, 720), 20, 160, INK, 16)
    p.text(1024, 1180, "LUMETTO", 180, (200, 60, 40, 255), 12, WHITE)
    return p


def wide_button(aFace):
    p = Pic(640, 170)
    p.rect((14, 22, 630, 166), (44, 36, 66, 90), 60, None)
    p.rect((8, 14, 624, 156), shade(aFace, 0.7), 60)
    p.rect((8, 6, 624, 146), aFace, 60)
    highlight(p, (40, 18, 600, 60))
    return p


def round_button(aSize, aFace, aSymbol):
    p = Pic(aSize, aSize)
    c = aSize / 2
    p.circle(c, c + 6, c - 10, (44, 36, 66, 90), None, 0)
    p.circle(c, c, c - 10, aFace)
    highlight(p, (c * 0.45, c * 0.3, c * 1.1, c * 0.75))
    aSymbol(p, c)
    return p


def gear_symbol(p, c):
    p.poly(gear_points(c, c, c * 0.55, c * 0.42, 8), WHITE, INK, 6)
    p.circle(c, c, c * 0.18, shade(BLUE, 0.8), INK, 5)


def pause_symbol(p, c):
    for dx in (-0.22, 0.22):
        p.rect((c + dx * c - c * 0.1, c - c * 0.38, c + dx * c + c * 0.1, c + c * 0.38), WHITE, 6, INK, 5)


def close_symbol(p, c):
    d = c * 0.32
    for a, b in (((c - d, c - d), (c + d, c + d)), ((c - d, c + d), (c + d, c - d))):
        p.line([a, b], INK, 26)
        p.line([a, b], WHITE, 14)


def arrow(aLeft):
    def symbol(p, c):
        s = -1 if aLeft else 1
        pts = [(c - s * c * 0.4, c - c * 0.16), (c, c - c * 0.16), (c, c - c * 0.42), (c + s * c * 0.46, c),
               (c, c + c * 0.42), (c, c + c * 0.16), (c - s * c * 0.4, c + c * 0.16)]
        p.poly(pts, WHITE, INK, 7)
    return round_button(170, ORANGE, symbol)


def panel():
    p = Pic(1500, 1100)
    p.rect((16, 24, 1494, 1094), (44, 36, 66, 90), 70, None)
    p.rect((8, 8, 1486, 1080), (255, 248, 232, 245), 70, INK, 10)
    p.rect((34, 34, 1460, 1054), None, 54, (255, 196, 90, 220), 6)
    for x, y in ((90, 90), (1410, 90), (90, 1000), (1410, 1000)):
        gear(p, x, y, 30, GOLD, (255, 248, 232, 255), 5)
    return p


def chapter_row():
    p = Pic(1100, 150)
    p.rect((8, 8, 1092, 142), (120, 200, 255, 255), 40, INK, 8)
    highlight(p, (30, 16, 1070, 50))
    return p


def chapter_marker():
    p = Pic(110, 110)
    p.poly(star_points(55, 58, 48, 22), (255, 214, 60, 255), INK, 6)
    return p


def loading_gear():
    p = Pic(300, 300)
    gear(p, 150, 150, 130, GOLD, SCREEN, 10)
    for a in range(0, 360, 90):
        r = math.radians(a)
        p.circle(150 + 70 * math.cos(r), 150 + 70 * math.sin(r), 14, RED, INK, 5)
    return p


def pictures():
    return {
        "splash_quorvane": splash_quorvane,
        "splash_lumetto": splash_lumetto,
        "ui_button_orange": lambda: wide_button(ORANGE),
        "ui_button_blue": lambda: wide_button(BLUE),
        "ui_gear_button": lambda: round_button(180, BLUE, gear_symbol),
        "ui_pause_button": lambda: round_button(150, ORANGE, pause_symbol),
        "ui_close_button": lambda: round_button(130, RED, close_symbol),
        "ui_page_arrow_left": lambda: arrow(True),
        "ui_page_arrow_right": lambda: arrow(False),
        "ui_panel": panel,
        "ui_chapter_row": chapter_row,
        "ui_chapter_marker": chapter_marker,
        "ui_loading_gear": loading_gear,
    }
