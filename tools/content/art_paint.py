"""The colouring book's art: six pages to colour (each a Gearling in a little scene), their details layers and
chooser thumbnails, the crayon, the crayon box, the screen's buttons, the saving and failure signs and the desk.

A page is two pictures drawn over each other. The outer one is what the fill colours: white areas closed by
opaque black outlines (pure (0, 0, 0, 255) pixels, thresholded, so that the fill stops exactly there), with a few
details in DETAILS grey that the fill crosses without painting them. The inner one lies on top and keeps the
Gearlings' glowing eyes and rosy cheeks whatever colour the child gives their faces. Pages have their pivot at
the bottom-left corner, as the colouring book's fill expects.
"""

import math
import random

from PIL import Image

import make_art
from make_art import GLOW, INK, Pic, character, shade, star_points

PAGE_W, PAGE_H = 1600, 1200
BLACK = (0, 0, 0, 255)
DETAILS = (102, 102, 102, 255)  # the scene's detailsColor [0.4, 0.4, 0.4, 1]
LINE = 12

# (page name, Gearling, what is drawn around it)
PAGES = [
    ("paint_page_0", "vessik", "firehouse"),
    ("paint_page_1", "fizzwick", "flowers"),
    ("paint_page_2", "dorrin", "sky"),
    ("paint_page_3", "tormund", "mountains"),
    ("paint_page_4", "crankel", "night"),
    ("paint_page_5", "nimbrel", "park"),
]

# The crayon box's twelve colours (also written into the scene by make_paint_scene.py).
CRAYONS = [
    (0.93, 0.20, 0.18), (1.00, 0.55, 0.10), (1.00, 0.85, 0.15), (0.55, 0.85, 0.20), (0.15, 0.65, 0.30),
    (0.25, 0.75, 0.95), (0.15, 0.35, 0.85), (0.55, 0.30, 0.85), (1.00, 0.45, 0.70), (0.55, 0.35, 0.20),
    (0.60, 0.60, 0.65), (0.10, 0.10, 0.12),
]


class Page:
    """A finished picture: image() gives it, pivot where the sprite's origin lies, readable whether the game
    paints its pixels (the pages the child colours in)."""

    def __init__(self, aImage, aPivot=(0.5, 0.5), aReadable=False):
        self.img, self.pivot, self.readable = aImage, list(aPivot), aReadable

    def image(self):
        return self.img


def ink_only(aImage, aThreshold=80):
    """Line art of a coloured picture: dark pixels become opaque black, other opaque pixels white, the rest
    transparent."""
    out = Image.new("RGBA", aImage.size, (0, 0, 0, 0))
    src, dst = aImage.load(), out.load()
    for y in range(aImage.height):
        for x in range(aImage.width):
            r, g, b, a = src[x, y]
            if a < 128:
                continue
            dark = 0.299 * r + 0.587 * g + 0.114 * b < aThreshold
            dst[x, y] = BLACK if dark else (255, 255, 255, 255)
    return out


def glow_only(aImage):
    """The Gearling's eyes and cheeks: light cyan and pink pixels kept, everything else transparent."""
    out = Image.new("RGBA", aImage.size, (0, 0, 0, 0))
    src, dst = aImage.load(), out.load()
    for y in range(aImage.height):
        for x in range(aImage.width):
            r, g, b, a = src[x, y]
            eye = a > 200 and b > 200 and g > 190 and r < 170
            cheek = a > 60 and r > 230 and 90 < g < 150 and 120 < b < 180
            if eye or cheek:
                dst[x, y] = (r, g, b, 255 if eye else 150)
    return out


def binarize(aPic):
    """The supersampled page brought down to size with every line pixel pure black and everything else white."""
    img = aPic.image()
    src = img.load()
    for y in range(img.height):
        for x in range(img.width):
            r, g, b, a = src[x, y]
            if (r, g, b) == DETAILS[:3]:
                continue
            lum = 0.299 * r + 0.587 * g + 0.114 * b
            if a < 128 or lum > 150:
                src[x, y] = (255, 255, 255, 255)
            elif abs(r - DETAILS[0]) < 24 and abs(g - DETAILS[1]) < 24 and abs(b - DETAILS[2]) < 24:
                src[x, y] = DETAILS
            else:
                src[x, y] = BLACK
    return img


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Scenery around the Gearlings (black outlines only; DETAILS dots and dashes)
# ----------------------------------------------------------------------------------------------------------------

GROUND = 980


def sun(p, aX, aY, aR):
    p.circle(aX, aY, aR, None, BLACK, LINE)
    for i in range(10):
        t = math.radians(i * 36)
        p.line([(aX + math.cos(t) * (aR + 22), aY + math.sin(t) * (aR + 22)),
                (aX + math.cos(t) * (aR + 60), aY + math.sin(t) * (aR + 60))], BLACK, LINE)


def cloud(p, aX, aY, aS):
    for dx, dy, r in ((-0.9, 0.1, 0.55), (0, -0.25, 0.75), (0.9, 0.1, 0.55)):
        p.circle(aX + dx * aS, aY + dy * aS, r * aS, None, BLACK, LINE)


def ground(p, aWave):
    pts = [(x, GROUND + aWave * math.sin(x / 160.0)) for x in range(20, PAGE_W - 19, 20)]
    p.line(pts, BLACK, LINE)


def pebbles(p, aRng, aCount):
    for _ in range(aCount):
        x, y = aRng.uniform(60, PAGE_W - 60), aRng.uniform(GROUND + 60, PAGE_H - 60)
        p.circle(x, y, aRng.uniform(5, 9), DETAILS, None, 0)


def flower(p, aX, aY, aR):
    p.line([(aX, aY + aR), (aX, GROUND + 40)], BLACK, LINE - 2)
    for i in range(6):
        t = math.radians(i * 60)
        p.circle(aX + math.cos(t) * aR, aY + math.sin(t) * aR, aR * 0.6, None, BLACK, LINE - 2)
    p.circle(aX, aY, aR * 0.55, None, BLACK, LINE - 2)


def house(p, aX, aW):
    p.rect((aX, GROUND - aW * 0.8, aX + aW, GROUND + 10), None, 0, BLACK, LINE)
    p.poly([(aX - 30, GROUND - aW * 0.8), (aX + aW / 2, GROUND - aW * 1.35), (aX + aW + 30, GROUND - aW * 0.8)],
           None, BLACK, LINE)
    p.rect((aX + aW * 0.3, GROUND - aW * 0.45, aX + aW * 0.7, GROUND + 10), None, 16, BLACK, LINE)
    for x in (aX + aW * 0.36, aX + aW * 0.5, aX + aW * 0.64):
        p.line([(x, GROUND - aW * 0.42), (x, GROUND)], DETAILS, 4)


def mountain(p, aX, aW, aH):
    p.poly([(aX, GROUND + 20), (aX + aW / 2, GROUND - aH), (aX + aW, GROUND + 20)], None, BLACK, LINE)
    p.line([(aX + aW * 0.36, GROUND - aH * 0.72), (aX + aW * 0.45, GROUND - aH * 0.62), (aX + aW / 2,
            GROUND - aH * 0.7), (aX + aW * 0.56, GROUND - aH * 0.6), (aX + aW * 0.64, GROUND - aH * 0.72)],
           BLACK, LINE - 2)


def tree(p, aX, aS):
    p.rect((aX - aS * 0.13, GROUND - aS * 1.2, aX + aS * 0.13, GROUND + 20), None, 8, BLACK, LINE)
    p.circle(aX, GROUND - aS * 1.5, aS * 0.7, None, BLACK, LINE)
    for dx, dy in ((-0.3, -1.6), (0.25, -1.75), (0.1, -1.3), (-0.15, -1.95)):
        p.circle(aX + dx * aS, GROUND + dy * aS, 8, DETAILS, None, 0)


def balloon(p, aX, aY, aR):
    p.ellipse((aX - aR, aY - aR * 1.2, aX + aR, aY + aR * 1.2), None, BLACK, LINE - 2)
    p.line([(aX, aY + aR * 1.2), (aX - 20, aY + aR * 2.2), (aX + 10, aY + aR * 3.2)], BLACK, 6)


def scenery(p, aKind, aRng):
    if aKind == "firehouse":
        sun(p, 1380, 200, 80)
        house(p, 1120, 380)
        cloud(p, 300, 200, 80)
        ground(p, 0)
        pebbles(p, aRng, 18)
    elif aKind == "flowers":
        sun(p, 220, 210, 90)
        for x, y, r in ((1180, 760, 46), (1350, 700, 56), (1500, 800, 40), (160, 780, 44), (330, 840, 36)):
            flower(p, x, y, r)
        ground(p, 18)
        pebbles(p, aRng, 12)
    elif aKind == "sky":
        for x, y, s in ((260, 260, 90), (1290, 180, 110), (1360, 640, 70), (240, 700, 80)):
            cloud(p, x, y, s)
        p.poly([(1180, 380), (1240, 300), (1300, 380), (1240, 460)], None, BLACK, LINE)
        p.line([(1240, 460), (1210, 560), (1260, 650), (1220, 760)], BLACK, 6)
        for x in range(320, 1300, 60):
            p.line([(x, 1080), (x + 24, 1080)], DETAILS, 5)
        ground(p, 10)
    elif aKind == "mountains":
        mountain(p, 40, 620, 620)
        mountain(p, 1000, 560, 520)
        sun(p, 780, 170, 70)
        for x, y in ((240, 1090), (1320, 1060), (900, 1120)):
            p.ellipse((x - 70, y - 40, x + 70, y + 40), None, BLACK, LINE - 2)
        ground(p, 8)
        pebbles(p, aRng, 20)
    elif aKind == "night":
        p.chord((1200, 90, 1420, 310), 60, 300, None, BLACK, LINE)
        for _ in range(9):
            x, y = aRng.uniform(120, 1500), aRng.uniform(80, 500)
            if 1150 < x < 1460 and y < 340:
                continue
            p.poly(star_points(x, y, 44, 18), None, BLACK, LINE - 2)
        for _ in range(24):
            p.circle(aRng.uniform(60, 1540), aRng.uniform(60, 620), 4, DETAILS, None, 0)
        ground(p, 14)
    else:  # park
        tree(p, 1320, 230)
        tree(p, 240, 180)
        for x, y in ((560, 220), (700, 160), (1030, 240)):
            balloon(p, x, y, 58)
        ground(p, 0)
        pebbles(p, aRng, 14)


def page(aIndex):
    """The outer (colourable) and inner (details) pictures of one page."""
    name, robot, kind = PAGES[aIndex]
    rng = random.Random(100 + aIndex)
    p = Pic(PAGE_W, PAGE_H, (255, 255, 255, 255), aSupersample=2)
    scenery(p, kind, rng)
    p.rect((14, 14, PAGE_W - 14, PAGE_H - 14), None, 40, BLACK, 16)
    outer = binarize(p)
    body = character(robot).image().resize((860, 860), Image.LANCZOS)
    x, y = (PAGE_W - 860) // 2, GROUND + 100 - 860
    outer.alpha_composite(ink_only(body), (x, y))
    inner = Image.new("RGBA", (PAGE_W, PAGE_H), (0, 0, 0, 0))
    inner.alpha_composite(glow_only(body), (x, y))
    return outer, inner


_pages = {}


def cached_page(aIndex):
    if aIndex not in _pages:
        _pages[aIndex] = page(aIndex)
    return _pages[aIndex]


def thumbnail(aIndex):
    outer, inner = cached_page(aIndex)
    img = outer.copy()
    img.alpha_composite(inner)
    return Page(img.resize((400, 300), Image.LANCZOS))


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Crayons, box, buttons, signs, desk (drawn in the book's usual ink; tinted where the scene says so)
# ----------------------------------------------------------------------------------------------------------------


def crayon():
    """A white crayon the scene tints with each crayon's colour: body, darker wrapper band, pointed tip."""
    p = Pic(96, 260)
    p.poly([(22, 70), (48, 8), (74, 70)], (255, 255, 255, 255), INK, 6)
    p.rect((16, 66, 80, 256), (255, 255, 255, 255), 8, INK, 6)
    p.rect((16, 120, 80, 200), (190, 190, 190, 255), 0, INK, 5)
    p.line([(28, 140), (68, 140)], INK, 4)
    p.line([(28, 180), (68, 180)], INK, 4)
    return p


def crayon_box():
    p = Pic(1560, 150)
    p.rect((6, 6, 1554, 146), (232, 96, 60, 255), 26, INK, 8)
    p.rect((30, 26, 1530, 60), shade((232, 96, 60, 255), 1.35), 12, None)
    for x in range(120, 1500, 240):
        p.circle(x, 100, 16, (255, 210, 80, 255), INK, 5)
    return p


def round_button(aFace, aSymbol):
    p = Pic(160, 160)
    p.circle(80, 86, 70, (44, 36, 66, 80), None, 0)
    p.circle(80, 80, 70, aFace)
    make_art.highlight(p, (40, 30, 96, 62))
    aSymbol(p)
    return p


def symbol_back(p):
    p.poly([(40, 80), (84, 40), (84, 64), (122, 64), (122, 96), (84, 96), (84, 120)], (255, 255, 255, 255), INK, 7)


def symbol_home(p):
    p.poly([(36, 84), (80, 40), (124, 84), (110, 84), (110, 122), (50, 122), (50, 84)], (255, 255, 255, 255), INK, 7)
    p.rect((70, 96, 90, 122), (232, 96, 60, 255), 3, INK, 5)


def symbol_reset(p):
    p.arc((42, 42, 118, 118), 40, 320, INK, 20)
    p.arc((42, 42, 118, 118), 40, 320, (255, 255, 255, 255), 10)
    p.poly([(112, 30), (126, 74), (84, 66)], (255, 255, 255, 255), INK, 6)


def symbol_camera(p, aScale=1.0, aX=0, aY=0):
    s = aScale
    p.rect((aX + 34 * s, aY + 56 * s, aX + 126 * s, aY + 118 * s), (255, 255, 255, 255), 12 * s, INK, 7)
    p.rect((aX + 58 * s, aY + 42 * s, aX + 96 * s, aY + 58 * s), (255, 255, 255, 255), 4 * s, INK, 6)
    p.circle(aX + 80 * s, aY + 87 * s, 20 * s, (120, 200, 255, 255), INK, 6)


def saving_sign():
    p = Pic(360, 360)
    p.circle(180, 180, 170, (255, 250, 236, 235), INK, 8)
    for i in range(8):
        t = math.radians(i * 45)
        p.line([(180 + math.cos(t) * 120, 180 + math.sin(t) * 120), (180 + math.cos(t) * 150,
                180 + math.sin(t) * 150)], (255, 204, 46, 255), 12)
    symbol_camera(p, 1.6, 52, 40)
    return p


def save_failed_sign():
    p = Pic(900, 300)
    p.rect((8, 8, 892, 292), (255, 250, 236, 240), 40, INK, 8)
    p.rect((40, 60, 240, 240), (255, 255, 255, 255), 12, INK, 7)
    p.poly([(60, 220), (110, 150), (150, 200), (180, 170), (220, 220)], (120, 200, 120, 255), INK, 5)
    p.line([(60, 80), (220, 220)], (230, 50, 50, 255), 16)
    p.line([(220, 80), (60, 220)], (230, 50, 50, 255), 16)
    return p


def chooser_banner():
    """The chooser's heading without words: an open colouring book with crayons around it."""
    p = Pic(900, 220)
    p.poly([(250, 40), (450, 70), (650, 40), (650, 190), (450, 210), (250, 190)], (255, 255, 255, 255), INK, 8)
    p.line([(450, 70), (450, 210)], INK, 6)
    p.poly(star_points(350, 125, 44, 20), (255, 204, 46, 255), INK, 6)
    p.circle(550, 125, 40, (74, 170, 245, 255), INK, 6)
    for i, colour in enumerate(((236, 70, 62, 255), (84, 190, 92, 255), (150, 84, 222, 255))):
        x = 80 + i * 50
        p.poly([(x, 60), (x + 18, 20), (x + 36, 60)], colour, INK, 5)
        p.rect((x, 58, x + 36, 200), colour, 6, INK, 5)
        x = 720 + i * 50
        p.poly([(x, 60), (x + 18, 20), (x + 36, 60)], colour, INK, 5)
        p.rect((x, 58, x + 36, 200), colour, 6, INK, 5)
    return p


def picture_frame():
    """The chooser's card behind each thumbnail."""
    p = Pic(460, 360)
    p.rect((10, 16, 456, 356), (44, 36, 66, 70), 30, None)
    p.rect((4, 4, 450, 344), (255, 250, 236, 255), 30, INK, 8)
    return p


# The desk is drawn for a 16:9 screen; the scene's background fit narrows it on narrower screens.
DESK_W = 2731


def desk():
    p = Pic(DESK_W, 1536, (170, 214, 236, 255), aSupersample=1)
    rng = random.Random(21)
    for _ in range(70):
        x, y, r = rng.uniform(0, DESK_W), rng.uniform(0, 1536), rng.uniform(14, 40)
        p.circle(x, y, r, (190, 226, 244, 255), None, 0)
    p.rect((0, 1300, DESK_W, 1536), (206, 154, 104, 255), 0, None)
    p.line([(0, 1300), (DESK_W, 1300)], INK, 8)
    for x in range(60, DESK_W, 180):
        p.line([(x, 1340), (x + 90, 1340)], (180, 128, 84, 255), 6)
    return p


def pictures():
    """Every colouring-book picture by sprite name: a function giving a Pic or Page."""
    out = {}
    for i, (name, _, _) in enumerate(PAGES):
        out[name] = lambda i=i: Page(cached_page(i)[0], (0, 0), aReadable=True)
        out[name + "_details"] = lambda i=i: Page(cached_page(i)[1], (0, 0))
        out[f"paint_thumb_{i}"] = lambda i=i: thumbnail(i)
    out["paint_crayon"] = crayon
    out["paint_crayon_box"] = crayon_box
    out["ui_paint_back"] = lambda: round_button((120, 170, 255, 255), symbol_back)
    out["ui_paint_home"] = lambda: round_button((255, 166, 40, 255), symbol_home)
    out["ui_paint_reset"] = lambda: round_button((120, 210, 120, 255), symbol_reset)
    out["ui_paint_save"] = lambda: round_button((236, 90, 160, 255), symbol_camera)
    out["ui_paint_saving"] = saving_sign
    out["ui_paint_save_failed"] = save_failed_sign
    out["ui_paint_banner"] = chooser_banner
    out["ui_paint_frame"] = picture_frame
    out["bg_paint_desk"] = desk
    return out
