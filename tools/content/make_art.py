#!/usr/bin/python3
"""Draws the placeholder art of the first chapter into content/Sprites/ with Pillow.

Everything is built from flat shapes with bold dark outlines, drawn four times too large (the backgrounds twice)
and scaled down so the edges come out smooth. Each picture gets a NAME.png.json beside it (100 pixels per unit,
pivot in the middle).

  characters  vessik fizzwick dorrin tormund crankel nimbrel zorbit jorvel harrow     512x512
  portraits   portrait_0_jorvel ... portrait_7_harrow, portrait_8_narrator              256x256
  backgrounds bg_city_dusk bg_firehouse_alarm bg_road_out                               2048x1536
  interface   ui_next_button ui_next_button_pressed (192x192), ui_caption_box (1600x240),
              ui_title_banner (1400x420)

Run: tools/setup --content && /usr/bin/python3 tools/content/make_art.py [NAME ...]
"""

import json
import math
import random
import sys

from PIL import Image, ImageDraw, ImageFont

from storylines import SPRITES

# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Drawing surface
# ----------------------------------------------------------------------------------------------------------------

SUPERSAMPLE = 4
INK = (44, 36, 66, 255)
OUTLINE = 9
WHITE = (255, 255, 255, 255)
STEEL = (168, 180, 204, 255)
STEEL_DARK = (112, 124, 152, 255)
SCREEN = (40, 46, 84, 255)
GLOW = (120, 236, 255, 255)
CHEEK = (255, 120, 150, 150)
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def shade(aColour, aFactor):
    """The colour darkened (factor < 1) or lightened towards white (factor > 1), alpha kept."""
    r, g, b = aColour[:3]
    alpha = aColour[3] if len(aColour) > 3 else 255
    if aFactor <= 1:
        return (int(r * aFactor), int(g * aFactor), int(b * aFactor), alpha)
    t = min(aFactor - 1, 1)
    return (int(r + (255 - r) * t), int(g + (255 - g) * t), int(b + (255 - b) * t), alpha)


def with_alpha(aColour, aAlpha):
    return (*aColour[:3], aAlpha)


class Pic:
    """A picture drawn in logical pixels on a supersampled RGBA canvas.

    Pillow replaces the pixels under a translucent fill on an RGBA image instead of blending, so every shape
    with a translucent colour is drawn on a scratch layer the size of its bounds and composited over the canvas.
    """

    def __init__(self, aWidth, aHeight, aFill=(0, 0, 0, 0), aSupersample=SUPERSAMPLE):
        self.width, self.height, self.k = aWidth, aHeight, aSupersample
        self.img = Image.new("RGBA", (aWidth * aSupersample, aHeight * aSupersample), aFill)
        self.draw = ImageDraw.Draw(self.img)

    def _pts(self, aPoints):
        return [(x * self.k, y * self.k) for x, y in aPoints]

    def _box(self, aBox):
        x0, y0, x1, y1 = aBox
        return [min(x0, x1) * self.k, min(y0, y1) * self.k, max(x0, x1) * self.k, max(y0, y1) * self.k]

    def _pen(self, aOutline, aWidth):
        return (aOutline, max(1, round(aWidth * self.k))) if aOutline and aWidth else (None, 0)

    def _paint(self, aBounds, aColours, aPaint):
        """Runs aPaint(draw, offsetX, offsetY) straight on the canvas, or on a blended layer if a colour is
        translucent. aBounds (canvas pixels) must hold everything aPaint draws."""
        if all(c is None or c[3] == 255 for c in aColours):
            aPaint(self.draw, 0, 0)
            return
        w, h = self.img.size
        x0, y0 = max(0, math.floor(aBounds[0]) - 2), max(0, math.floor(aBounds[1]) - 2)
        x1, y1 = min(w, math.ceil(aBounds[2]) + 2), min(h, math.ceil(aBounds[3]) + 2)
        if x1 <= x0 or y1 <= y0:
            return
        layer = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        aPaint(ImageDraw.Draw(layer), x0, y0)
        self.img.alpha_composite(layer, (x0, y0))

    @staticmethod
    def _bounds(aPoints, aPad):
        xs, ys = [x for x, _ in aPoints], [y for _, y in aPoints]
        return [min(xs) - aPad, min(ys) - aPad, max(xs) + aPad, max(ys) + aPad]

    @staticmethod
    def _shifted_box(aBox, aX, aY):
        return [aBox[0] - aX, aBox[1] - aY, aBox[2] - aX, aBox[3] - aY]

    def ellipse(self, aBox, aFill, aOutline=INK, aWidth=OUTLINE):
        outline, width = self._pen(aOutline, aWidth)
        box = self._box(aBox)
        self._paint(box, (aFill, outline), lambda d, x, y: d.ellipse(self._shifted_box(box, x, y), fill=aFill,
                                                                      outline=outline, width=width))

    def circle(self, aX, aY, aRadius, aFill, aOutline=INK, aWidth=OUTLINE):
        self.ellipse((aX - aRadius, aY - aRadius, aX + aRadius, aY + aRadius), aFill, aOutline, aWidth)

    def rect(self, aBox, aFill, aRadius=0, aOutline=INK, aWidth=OUTLINE):
        outline, width = self._pen(aOutline, aWidth)
        box = self._box(aBox)
        self._paint(box, (aFill, outline),
                    lambda d, x, y: d.rounded_rectangle(self._shifted_box(box, x, y), radius=aRadius * self.k,
                                                        fill=aFill, outline=outline, width=width))

    def poly(self, aPoints, aFill, aOutline=INK, aWidth=OUTLINE):
        pts = self._pts(aPoints)
        if aFill:
            self._paint(self._bounds(pts, 0), (aFill,),
                        lambda d, x, y: d.polygon([(px - x, py - y) for px, py in pts], fill=aFill))
        if aOutline and aWidth:
            # A closed round-jointed line gives an even outline; polygon outlines thin out at sharp corners.
            self.line(aPoints + [aPoints[0]], aOutline, aWidth)

    def line(self, aPoints, aColour=INK, aWidth=OUTLINE):
        """A polyline with round joints and round caps."""
        pts = self._pts(aPoints)
        width = max(1, round(aWidth * self.k))
        r = width / 2

        def paint(d, x, y):
            shifted = [(px - x, py - y) for px, py in pts]
            d.line(shifted, fill=aColour, width=width, joint="curve")
            for px, py in (shifted[0], shifted[-1]):
                d.ellipse([px - r, py - r, px + r, py + r], fill=aColour)

        self._paint(self._bounds(pts, r + 1), (aColour,), paint)

    def tube(self, aPoints, aWidth, aFill, aOutline=INK, aBorder=OUTLINE * 0.75):
        """A limb or pipe: a thick line in the fill colour inside a thicker one in the outline colour."""
        self.line(aPoints, aOutline, aWidth + 2 * aBorder)
        self.line(aPoints, aFill, aWidth)

    def arc(self, aBox, aStart, aEnd, aColour=INK, aWidth=OUTLINE):
        box = self._box(aBox)
        self._paint(box, (aColour,), lambda d, x, y: d.arc(self._shifted_box(box, x, y), aStart, aEnd, fill=aColour,
                                                           width=max(1, round(aWidth * self.k))))

    def chord(self, aBox, aStart, aEnd, aFill, aOutline=INK, aWidth=OUTLINE):
        outline, width = self._pen(aOutline, aWidth)
        box = self._box(aBox)
        self._paint(box, (aFill, outline), lambda d, x, y: d.chord(self._shifted_box(box, x, y), aStart, aEnd,
                                                                    fill=aFill, outline=outline, width=width))

    def text(self, aX, aY, aText, aSize, aFill, aStroke=0, aStrokeFill=INK):
        font = ImageFont.truetype(FONT_BOLD, round(aSize * self.k))
        self.draw.text((aX * self.k, aY * self.k), aText, font=font, fill=aFill, anchor="mm",
                       stroke_width=round(aStroke * self.k), stroke_fill=aStrokeFill)

    def vgradient(self, aBox, aStops):
        """Fills aBox with an opaque top-to-bottom gradient through aStops: [(0..1, colour), ...]."""
        x0, y0, x1, y1 = self._box(aBox)
        for y in range(int(y0), int(y1)):
            t = (y - y0) / max(1, y1 - y0)
            for (t0, c0), (t1, c1) in zip(aStops, aStops[1:]):
                if t0 <= t <= t1:
                    u = (t - t0) / max(1e-6, t1 - t0)
                    colour = tuple(int(a + (b - a) * u) for a, b in zip(c0, c1))
                    self.draw.line([(x0, y), (x1, y)], fill=colour)
                    break

    def image(self):
        return self.img.resize((self.width, self.height), Image.LANCZOS)


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Shared parts: faces, bolts, springs, stars, gears
# ----------------------------------------------------------------------------------------------------------------


def robot_face(aPic, aBox, aRadius, aEyes="round", aMouth="smile", aGlow=GLOW):
    """A dark face screen with glowing eyes, a mouth and rosy cheeks."""
    x0, y0, x1, y1 = aBox
    aPic.rect(aBox, SCREEN, aRadius)
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, y0 + h * 0.42
    dx, er = w * 0.22, min(w, h) * 0.15
    for side, ex in ((-1, cx - dx), (1, cx + dx)):
        if aEyes == "happy":
            aPic.arc((ex - er, cy - er * 0.6, ex + er, cy + er * 1.2), 200, 340, aGlow, er * 0.55)
        elif aEyes == "wink" and side < 0:
            aPic.arc((ex - er, cy - er * 0.9, ex + er, cy + er * 0.5), 20, 160, aGlow, er * 0.5)
        elif aEyes == "determined":
            aPic.chord((ex - er, cy - er * 1.1, ex + er, cy + er * 1.1), 0 if side < 0 else -20,
                       200 if side < 0 else 180, aGlow, None, 0)
            aPic.ellipse((ex - er * 0.35, cy + er * 0.1, ex + er * 0.15, cy + er * 0.6), WHITE, None, 0)
        else:
            aPic.ellipse((ex - er * 0.8, cy - er * 1.15, ex + er * 0.8, cy + er * 1.15), aGlow, None, 0)
            aPic.ellipse((ex - er * 0.45, cy - er * 0.8, ex + er * 0.05, cy - er * 0.2), WHITE, None, 0)
    my = y0 + h * 0.74
    mw = w * (0.38 if aMouth == "grin" else 0.26)
    if aMouth == "grin":
        aPic.chord((cx - mw / 2, my - h * 0.2, cx + mw / 2, my + h * 0.12), 0, 180, aGlow, None, 0)
        aPic.line([(cx - mw * 0.35, my - h * 0.04), (cx + mw * 0.35, my - h * 0.04)], SCREEN, h * 0.035)
    elif aMouth == "open":
        aPic.chord((cx - mw / 2, my - h * 0.12, cx + mw / 2, my + h * 0.14), 0, 180, aGlow, None, 0)
    else:
        aPic.arc((cx - mw / 2, my - h * 0.18, cx + mw / 2, my + h * 0.08), 20, 160, aGlow, h * 0.06)
    for ex in (cx - w * 0.36, cx + w * 0.36):
        aPic.ellipse((ex - w * 0.07, my - h * 0.1, ex + w * 0.07, my), CHEEK, None, 0)


def bolt(aPic, aX, aY, aRadius=9):
    aPic.circle(aX, aY, aRadius, STEEL, INK, OUTLINE * 0.6)


def star_points(aX, aY, aOuter, aInner, aPoints=5, aTurn=-90):
    pts = []
    for i in range(aPoints * 2):
        r = aOuter if i % 2 == 0 else aInner
        a = math.radians(aTurn + i * 180 / aPoints)
        pts.append((aX + r * math.cos(a), aY + r * math.sin(a)))
    return pts


def gear_points(aX, aY, aOuter, aInner, aTeeth=8):
    pts = []
    for i in range(aTeeth * 4):
        r = aOuter if i % 4 in (1, 2) else aInner
        a = math.radians(i * 360 / (aTeeth * 4))
        pts.append((aX + r * math.cos(a), aY + r * math.sin(a)))
    return pts


def gear(aPic, aX, aY, aRadius, aFill, aHole=SCREEN, aWidth=OUTLINE):
    aPic.poly(gear_points(aX, aY, aRadius, aRadius * 0.78, 8), aFill, INK, aWidth)
    aPic.circle(aX, aY, aRadius * 0.32, aHole, INK, aWidth)


def spring(aPic, aX, aTop, aBottom, aWidth, aCoils=4):
    pts = [(aX, aTop)]
    for i in range(aCoils * 2):
        pts.append((aX + (aWidth if i % 2 == 0 else -aWidth), aTop + (aBottom - aTop) * (i + 0.5) / (aCoils * 2)))
    pts.append((aX, aBottom))
    aPic.tube(pts, 9, STEEL, INK, 4)


def rays(aPic, aX, aY, aInner, aOuter, aAngles, aColour, aWidth):
    """Short strokes pointing away from (aX, aY), from radius aInner to aOuter, one at each angle (degrees)."""
    for angle in aAngles:
        a = math.radians(angle)
        aPic.line([(aX + aInner * math.cos(a), aY + aInner * math.sin(a)),
                   (aX + aOuter * math.cos(a), aY + aOuter * math.sin(a))], aColour, aWidth)


def highlight(aPic, aBox):
    """A soft white sheen on the upper left of a rounded part."""
    aPic.ellipse(aBox, (255, 255, 255, 90), None, 0)


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Characters (512x512, standing on the bottom edge)
# ----------------------------------------------------------------------------------------------------------------

RED = (236, 70, 62, 255)
YELLOW = (255, 204, 46, 255)
BLUE = (74, 170, 245, 255)
GREEN = (84, 190, 92, 255)
ORANGE = (255, 142, 44, 255)
PINK = (255, 118, 184, 255)
PURPLE = (150, 84, 222, 255)
LIME = (172, 236, 64, 255)
CHIEF = (84, 116, 196, 255)
GOLD = (255, 202, 58, 255)
NAVY = (42, 56, 118, 255)


def draw_vessik(p):
    """Red and boxy, like a little fire engine: siren on the head, yellow stripe, waving hello."""
    for x in (214, 298):
        p.tube([(x, 405), (x, 465)], 26, STEEL)
        p.rect((x - 36, 458, x + 36, 496), shade(RED, 0.75), 18)
    p.tube([(160, 300), (118, 352), (120, 396)], 26, STEEL)
    p.circle(120, 400, 24, shade(RED, 0.75))
    p.tube([(352, 296), (398, 250), (412, 196)], 26, STEEL)
    p.circle(414, 186, 26, shade(RED, 0.75))
    p.rect((148, 252, 364, 424), RED, 44, None)
    p.rect((148, 330, 364, 360), YELLOW, 0, None)
    p.rect((148, 252, 364, 424), None, 44)
    p.line([(148, 330), (364, 330)], INK, 5)
    p.line([(148, 360), (364, 360)], INK, 5)
    p.rect((222, 372, 290, 408), shade(RED, 0.8), 12, INK, 6)
    p.rect((214, 226, 298, 262), STEEL, 10)
    p.rect((168, 104, 344, 252), RED, 48)
    highlight(p, (186, 114, 250, 150))
    bolt(p, 166, 180, 16)
    bolt(p, 346, 180, 16)
    robot_face(p, (190, 128, 322, 230), 34)
    # Siren: rays first so the dome sits on top of them.
    rays(p, 256, 72, 66, 92, (-150, -120, -60, -30), YELLOW, 10)
    p.chord((218, 36, 294, 112), 180, 360, (88, 176, 255, 255))
    highlight(p, (232, 48, 252, 66))
    p.rect((210, 72, 302, 108), STEEL, 12)


def draw_fizzwick(p):
    """A bouncy yellow ball on a spring with a crackling spark antenna."""
    spring(p, 256, 398, 462, 24)
    p.ellipse((196, 454, 316, 498), shade(YELLOW, 0.78))
    for side in (-1, 1):
        p.tube([(256 + side * 100, 296), (256 + side * 140, 262), (256 + side * 152, 224)], 24, STEEL)
        p.circle(256 + side * 154, 216, 22, shade(YELLOW, 0.8))
    # Antenna: a springy curl ending in a spark.
    p.tube([(256, 190), (262, 160), (248, 138), (266, 114), (262, 96)], 8, STEEL, INK, 4)
    rays(p, 262, 76, 44, 62, (-160, -110, -70, -20), ORANGE, 8)
    p.poly(star_points(262, 76, 34, 15), (255, 246, 140, 255), INK, 7)
    p.circle(256, 298, 116, YELLOW)
    highlight(p, (172, 206, 238, 252))
    robot_face(p, (180, 232, 332, 326), 40, "round", "open")
    p.poly([(262, 338), (236, 372), (254, 372), (246, 402), (278, 362), (260, 362), (270, 338)],
           ORANGE, INK, 6)
    bolt(p, 140, 298, 13)
    bolt(p, 372, 298, 13)


def draw_dorrin(p):
    """A sky-blue flyer: an egg-shaped body, a propeller on top, wing arms and a jet flame below."""
    p.poly([(226, 430), (286, 430), (268, 478), (256, 500), (244, 478)], (255, 150, 40, 255), INK, 7)
    p.poly([(238, 432), (274, 432), (262, 466), (256, 480), (250, 466)], (255, 232, 96, 255), None, 0)
    p.rect((222, 414, 290, 440), STEEL, 10)
    for side in (-1, 1):
        x = 256 + side * 88
        p.poly([(x, 300), (x + side * 86, 262), (x + side * 96, 292), (x + side * 70, 320), (x + side * 80, 338),
                (x, 356)], shade(BLUE, 1.45))
    p.ellipse((166, 196, 346, 440), BLUE)
    highlight(p, (190, 214, 254, 262))
    robot_face(p, (192, 236, 320, 322), 36, "happy")
    for i, y in enumerate((350, 380, 410)):
        p.circle(256, y, 10, (255, 236, 110, 255) if i == 1 else WHITE, INK, 5)
    p.rect((246, 150, 266, 202), STEEL, 6)
    p.ellipse((140, 128, 250, 160), WHITE)
    p.ellipse((262, 128, 372, 160), WHITE)
    p.circle(256, 144, 16, (255, 90, 90, 255))


def draw_tormund(p):
    """Big, green and strong: tank treads, a little head, broad shoulders and huge fists."""
    p.rect((136, 420, 376, 496), (72, 76, 100, 255), 38)
    for x in (176, 230, 284, 338):
        p.circle(x, 458, 20, STEEL, INK, 6)
        p.circle(x, 458, 6, INK, None, 0)
    for side in (-1, 1):
        p.tube([(256 + side * 118, 280), (256 + side * 160, 340), (256 + side * 164, 372)], 36, STEEL)
    p.rect((130, 226, 382, 430), GREEN, 54)
    highlight(p, (150, 240, 230, 280))
    p.rect((182, 292, 330, 392), shade(GREEN, 1.3), 22, INK, 6)
    for x, y in ((198, 308), (314, 308), (198, 376), (314, 376)):
        bolt(p, x, y, 8)
    p.poly([(262, 306), (238, 346), (256, 346), (248, 380), (278, 336), (260, 336), (270, 306)], YELLOW, INK, 5)
    for side in (-1, 1):
        p.circle(256 + side * 124, 270, 40, shade(GREEN, 0.78))
        p.circle(256 + side * 166, 390, 50, STEEL)
        p.arc((256 + side * 166 - 30, 366, 256 + side * 166 + 30, 400), 200, 340, INK, 6)
    p.rect((236, 214, 276, 236), STEEL, 6)
    p.rect((198, 128, 314, 224), GREEN, 40)
    highlight(p, (212, 136, 254, 160))
    robot_face(p, (210, 146, 302, 214), 26, "round", "open")
    p.rect((248, 102, 264, 132), STEEL, 5, INK, 6)
    p.circle(256, 98, 12, (255, 90, 90, 255), INK, 6)


def draw_crankel(p):
    """A tall orange lookout on one wheel, with one huge telescope eye and a crank on the side."""
    p.circle(256, 448, 46, (72, 76, 100, 255))
    p.circle(256, 448, 20, STEEL, INK, 6)
    p.rect((238, 392, 274, 420), STEEL, 8)
    p.tube([(318, 300), (372, 300), (372, 256)], 16, STEEL)
    p.rect((356, 226, 388, 262), (255, 90, 90, 255), 12, INK, 6)
    p.tube([(198, 300), (150, 344), (144, 380)], 20, STEEL)
    p.poly([(128, 374), (144, 404), (160, 374)], STEEL, INK, 6)
    p.rect((196, 228, 316, 406), ORANGE, 34)
    highlight(p, (208, 240, 240, 300))
    for y in (300, 340):
        p.line([(196, y), (316, y)], INK, 6)
    p.circle(256, 372, 12, YELLOW, INK, 5)
    p.rect((236, 216, 276, 236), STEEL, 6)
    p.rect((170, 92, 342, 228), ORANGE, 50)
    highlight(p, (186, 100, 240, 130))
    # The one big eye: a brass lens ring around a blue iris.
    p.circle(256, 148, 56, (232, 190, 96, 255))
    p.circle(256, 148, 41, WHITE, INK, 6)
    p.circle(261, 152, 25, (66, 140, 240, 255), None, 0)
    p.circle(263, 154, 12, INK, None, 0)
    p.circle(250, 141, 8, WHITE, None, 0)
    for a in range(0, 360, 45):
        r = math.radians(a)
        bolt(p, 256 + 49 * math.cos(r), 148 + 49 * math.sin(r), 4)
    p.arc((228, 186, 284, 220), 25, 155, INK, 7)
    p.ellipse((196, 196, 216, 210), CHEEK, None, 0)
    p.ellipse((296, 196, 316, 210), CHEEK, None, 0)
    p.rect((250, 66, 262, 94), STEEL, 4, INK, 5)
    p.circle(256, 62, 10, YELLOW, INK, 5)


def draw_nimbrel(p):
    """Small, quick and pink: cat-ear antennas, a heart on her chest, roller skates, pointing at the ground."""
    for x, dx in ((228, -6), (284, 10)):
        p.tube([(x, 400), (x + dx, 452)], 18, STEEL)
        p.rect((x + dx - 30, 444, x + dx + 30, 474), shade(PINK, 0.8), 14)
        p.circle(x + dx - 16, 482, 11, YELLOW, INK, 5)
        p.circle(x + dx + 16, 482, 11, YELLOW, INK, 5)
    p.tube([(206, 330), (172, 366), (178, 392)], 18, STEEL)
    p.circle(178, 396, 16, shade(PINK, 0.8))
    p.tube([(306, 328), (352, 368), (384, 404)], 18, STEEL)
    p.circle(388, 408, 16, shade(PINK, 0.8))
    p.rect((200, 300, 312, 412), PINK, 38)
    p.poly([(256, 392), (230, 364), (232, 344), (246, 338), (256, 350), (266, 338), (280, 344), (282, 364)],
           (255, 72, 108, 255), INK, 6)
    for side in (-1, 1):
        x = 256 + side * 58
        p.poly([(x - side * 30, 168), (x + side * 30, 100), (x + side * 40, 176)], PINK, INK, 8)
        p.poly([(x - side * 10, 164), (x + side * 24, 124), (x + side * 28, 166)], shade(PINK, 1.5), None, 0)
    p.circle(256, 222, 90, PINK)
    highlight(p, (186, 152, 238, 186))
    robot_face(p, (190, 182, 322, 268), 40)
    for side in (-1, 1):
        ex = 256 + side * 29
        p.line([(ex + side * 14, 196), (ex + side * 24, 186)], GLOW, 4)
    bolt(p, 256, 140, 8)


def draw_zorbit(p):
    """The runaway: a small purple rascal on rocket wheels, winking, with a crooked antenna."""
    for i, y in enumerate((300, 344, 388)):
        p.line([(40 + i * 16, y), (110 + i * 10, y)], (200, 170, 255, 255), 10)
    for x in (206, 306):
        p.rect((x - 10, 396, x + 10, 432), STEEL, 5, INK, 6)
        p.circle(x, 450, 34, (72, 76, 100, 255))
        p.circle(x, 450, 14, LIME, INK, 6)
    p.tube([(168, 290), (126, 252), (118, 208)], 20, STEEL)
    p.poly(star_points(114, 198, 20, 12, 4, 0), LIME, INK, 6)
    p.tube([(346, 318), (392, 340), (400, 372)], 20, STEEL)
    p.circle(402, 378, 16, LIME)
    p.tube([(260, 196), (246, 150), (278, 122), (268, 96)], 8, STEEL, INK, 4)
    p.circle(268, 88, 18, LIME)
    p.circle(256, 300, 108, PURPLE)
    highlight(p, (176, 210, 236, 248))
    for x, y, r in ((196, 370, 12), (318, 380, 9), (338, 350, 7)):
        p.circle(x, y, r, shade(PURPLE, 0.75), None, 0)
    robot_face(p, (188, 238, 324, 330), 38, "wink", "grin", LIME)
    p.line([(210, 226), (244, 234)], INK, 9)
    p.line([(270, 230), (304, 218)], INK, 9)


def draw_jorvel(p):
    """The chief: a tall steel-blue robot with a captain's hat, a gold star and a kind, wise smile."""
    for x in (212, 300):
        p.tube([(x, 420), (x, 466)], 30, STEEL)
        p.rect((x - 40, 460, x + 40, 498), NAVY, 18)
    for side in (-1, 1):
        p.tube([(256 + side * 104, 282), (256 + side * 130, 350), (256 + side * 132, 396)], 28, STEEL)
        p.circle(256 + side * 132, 402, 26, CHIEF)
    p.rect((150, 248, 362, 436), CHIEF, 50)
    highlight(p, (168, 260, 240, 296))
    p.rect((150, 386, 362, 410), NAVY, 0, None)
    p.rect((150, 248, 362, 436), None, 50)
    p.rect((236, 382, 276, 414), GOLD, 8, INK, 6)
    p.poly(star_points(256, 316, 44, 20), GOLD, INK, 7)
    p.rect((222, 228, 290, 258), STEEL, 10)
    p.rect((164, 112, 348, 244), CHIEF, 50)
    robot_face(p, (186, 136, 326, 226), 34, "happy")
    # Bushy white eyebrows: the wise old chief.
    for side in (-1, 1):
        p.line([(256 + side * 16, 156), (256 + side * 36, 150), (256 + side * 56, 156)], WHITE, 11)
    bolt(p, 162, 178, 16)
    bolt(p, 350, 178, 16)
    # The fire chief's helmet: a wide brim, a white dome with a ridge and a gold shield at the front.
    p.ellipse((130, 88, 382, 130), (214, 58, 52, 255))
    p.chord((170, 10, 342, 170), 180, 360, WHITE)
    highlight(p, (188, 30, 236, 60))
    p.line([(256, 12), (256, 88)], shade(WHITE, 0.8), 12)
    p.poly([(226, 56), (286, 56), (286, 86), (256, 112), (226, 86)], GOLD, INK, 6)
    p.poly(star_points(256, 78, 16, 7), (214, 58, 52, 255), INK, 4)


def draw_harrow(p):
    """The mechanic: a cheerful person in blue overalls and an orange cap, wrench in hand."""
    skin = (246, 198, 152, 255)
    overalls = (62, 112, 204, 255)
    shirt = (255, 214, 84, 255)
    for x in (218, 294):
        p.rect((x - 26, 390, x + 26, 468), overalls, 14)
        p.rect((x - 36, 458, x + 36, 496), (140, 86, 50, 255), 18)
    p.tube([(168, 290), (136, 350), (142, 392)], 34, shirt)
    p.circle(144, 398, 20, skin)
    p.tube([(344, 290), (380, 330), (396, 292)], 34, shirt)
    # The wrench, held up in the right hand.
    p.tube([(398, 284), (412, 200)], 20, STEEL)
    p.circle(414, 188, 26, STEEL)
    p.circle(414, 186, 11, shade(STEEL, 0.6), INK, 5)
    p.circle(398, 290, 20, skin)
    p.rect((162, 262, 350, 400), shirt, 48)
    p.rect((188, 290, 324, 410), overalls, 20)
    p.rect((222, 318, 290, 360), shade(overalls, 0.8), 10, INK, 5)
    for x in (200, 312):
        p.line([(x, 292), (x + (8 if x < 256 else -8), 262)], overalls, 14)
        p.circle(x, 300, 8, GOLD, INK, 4)
    p.rect((236, 236, 276, 268), skin, 10)
    p.circle(256, 178, 82, skin)
    for side in (-1, 1):
        p.ellipse((256 + side * 80 - 16, 170, 256 + side * 80 + 16, 206), skin)
    p.chord((176, 90, 336, 230), 180, 360, (250, 132, 42, 255))
    p.poly([(176, 160), (336, 160), (348, 174), (164, 174)], (250, 132, 42, 255), INK, 7)
    p.rect((210, 104, 302, 134), (76, 84, 110, 255), 14, INK, 6)
    p.circle(234, 119, 11, GLOW, INK, 4)
    p.circle(278, 119, 11, GLOW, INK, 4)
    p.poly([(244, 160), (332, 160), (380, 176), (332, 180)], (210, 100, 30, 255), INK, 7)
    for x in (224, 288):
        p.circle(x, 196, 9, INK, None, 0)
        p.circle(x - 3, 193, 3, WHITE, None, 0)
    p.ellipse((246, 200, 266, 218), shade(skin, 0.85), None, 0)
    p.chord((218, 210, 294, 250), 0, 180, (200, 70, 70, 255), INK, 5)
    p.ellipse((196, 212, 216, 226), CHEEK, None, 0)
    p.ellipse((296, 212, 316, 226), CHEEK, None, 0)


# name -> (draw function, badge colour, head box in the 512 square used for the portrait)
CHARACTERS = {
    "vessik": (draw_vessik, RED, (132, 24, 380, 272)),
    "fizzwick": (draw_fizzwick, YELLOW, (106, 44, 406, 344)),
    "dorrin": (draw_dorrin, BLUE, (126, 112, 386, 372)),
    "tormund": (draw_tormund, GREEN, (140, 80, 372, 312)),
    "crankel": (draw_crankel, ORANGE, (130, 44, 382, 296)),
    "nimbrel": (draw_nimbrel, PINK, (134, 92, 378, 336)),
    "zorbit": (draw_zorbit, PURPLE, (126, 150, 386, 410)),
    "jorvel": (draw_jorvel, CHIEF, (118, 4, 394, 280)),
    "harrow": (draw_harrow, (250, 132, 42, 255), (140, 80, 372, 312)),
}

# The portrait set in the order of the caption speakers; the last one stands for everybody else.
PORTRAITS = ["jorvel", "vessik", "crankel", "tormund", "fizzwick", "dorrin", "nimbrel", "harrow", "narrator"]


def character(aName):
    p = Pic(512, 512)
    CHARACTERS[aName][0](p)
    return p


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Portraits (256x256 round badges)
# ----------------------------------------------------------------------------------------------------------------


def draw_storybook(p):
    """The narrator's badge picture: an open storybook with sparkles rising from it."""
    p.poly([(40, 170), (128, 186), (216, 170), (216, 196), (128, 212), (40, 196)], (178, 92, 60, 255), INK, 6)
    p.poly([(48, 96), (128, 112), (128, 190), (48, 174)], (255, 250, 236, 255), INK, 6)
    p.poly([(208, 96), (128, 112), (128, 190), (208, 174)], (255, 250, 236, 255), INK, 6)
    for i in range(3):
        y = 126 + i * 16
        p.line([(62, y - 2), (112, y + 8)], (190, 190, 210, 255), 4)
        p.line([(144, y + 8), (194, y - 2)], (190, 190, 210, 255), 4)
    for x, y, r in ((128, 58, 22), (82, 70, 12), (178, 66, 14)):
        p.poly(star_points(x, y, r, r * 0.45), (255, 226, 80, 255), INK, 4)


def portrait(aName):
    p = Pic(256, 256)
    colour = CHARACTERS[aName][1] if aName in CHARACTERS else (255, 208, 92, 255)
    p.circle(128, 128, 122, shade(colour, 1.55), None, 0)
    inner = Pic(256, 256)
    inner.circle(128, 128, 112, shade(colour, 1.25), None, 0)
    inner.circle(128, 128 + 250, 220, shade(colour, 1.05), None, 0)
    if aName in CHARACTERS:
        body = character(aName).img
        x0, y0, x1, y1 = (v * SUPERSAMPLE for v in CHARACTERS[aName][2])
        side = 216 * SUPERSAMPLE
        head = body.crop((x0, y0, x1, y1)).resize((side, side), Image.LANCZOS)
        inner.img.alpha_composite(head, ((256 * SUPERSAMPLE - side) // 2, 22 * SUPERSAMPLE))
    else:
        draw_storybook(inner)
    # Keep only what lies inside the badge's inner circle.
    mask = Image.new("L", inner.img.size, 0)
    k = SUPERSAMPLE
    ImageDraw.Draw(mask).ellipse([16 * k, 16 * k, 240 * k, 240 * k], fill=255)
    clipped = Image.new("RGBA", inner.img.size, (0, 0, 0, 0))
    clipped.paste(inner.img, (0, 0), mask)
    p.img.alpha_composite(clipped)
    p.circle(128, 128, 112, None, WHITE, 8)
    p.circle(128, 128, 124, None, INK, 9)
    p.circle(128, 128, 108, None, INK, 4)
    return p


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Backgrounds (2048x1536)
# ----------------------------------------------------------------------------------------------------------------

BG_SUPERSAMPLE = 2
BG_W, BG_H = 2048, 1536


def window_grid(p, aRng, aBox, aCols, aRows, aLit, aDark, aChance=0.6, aWidth=5):
    x0, y0, x1, y1 = aBox
    cw, rh = (x1 - x0) / aCols, (y1 - y0) / aRows
    for c in range(aCols):
        for r in range(aRows):
            lit = aRng.random() < aChance
            bx, by = x0 + c * cw + cw * 0.22, y0 + r * rh + rh * 0.2
            p.rect((bx, by, bx + cw * 0.56, by + rh * 0.6), aLit if lit else aDark, 6, INK, aWidth)


def street_lamp(p, aX, aGround, aHeight=380):
    for r, a in ((120, 22), (80, 30), (50, 44)):
        p.circle(aX + 40, aGround - aHeight + 24, r, (255, 222, 120, a), None, 0)
    p.rect((aX - 12, aGround - aHeight, aX + 12, aGround), (60, 64, 96, 255), 8, INK, 7)
    p.tube([(aX, aGround - aHeight + 10), (aX + 40, aGround - aHeight - 10)], 8, (60, 64, 96, 255), INK, 4)
    p.chord((aX + 10, aGround - aHeight - 20, aX + 70, aGround - aHeight + 40), 180, 360, (60, 64, 96, 255), INK, 7)
    p.circle(aX + 40, aGround - aHeight + 20, 16, (255, 240, 170, 255), INK, 6)
    p.rect((aX - 26, aGround - 24, aX + 26, aGround), (60, 64, 96, 255), 6, INK, 7)


def firehouse(p, aX, aGround, aWidth=700, aLit=True):
    """The Gearlings' base: a red-brick fire station with a bell tower, a gear emblem and a big arched door."""
    brick, brick_dark = (206, 72, 58, 255), (160, 50, 44, 255)
    top = aGround - 560
    # Bell tower on the left.
    tx = aX + 40
    p.rect((tx, top - 260, tx + 150, aGround - 300), brick_dark, 6, INK, 10)
    p.rect((tx + 30, top - 220, tx + 120, top - 120), (60, 40, 60, 255), 40, INK, 8)
    p.chord((tx + 46, top - 200, tx + 104, top - 130), 180, 360, GOLD, INK, 6)
    p.poly([(tx - 20, top - 250), (tx + 75, top - 350), (tx + 170, top - 250)], (90, 96, 140, 255), INK, 10)
    p.rect((aX, top, aX + aWidth, aGround), brick, 8, INK, 10)
    for row in range(12):
        y = top + 30 + row * 44
        p.line([(aX + 10, y), (aX + aWidth - 10, y)], brick_dark, 4)
    # Gable roof with the gear emblem.
    p.poly([(aX - 40, top + 10), (aX + aWidth / 2, top - 200), (aX + aWidth + 40, top + 10)],
           (90, 96, 140, 255), INK, 10)
    p.circle(aX + aWidth / 2, top - 66, 70, (255, 246, 220, 255), INK, 9)
    gear(p, aX + aWidth / 2, top - 66, 52, GOLD, RED, 7)
    p.rect((aX - 20, top - 4, aX + aWidth + 20, top + 30), (240, 236, 222, 255), 8, INK, 8)
    # The big arched door, open and glowing from inside.
    dx0, dx1 = aX + aWidth * 0.28, aX + aWidth * 0.72
    inside = (255, 214, 120, 255) if aLit else (70, 60, 90, 255)
    p.rect((dx0, aGround - 330, dx1, aGround), inside, 0, None)
    p.chord((dx0, aGround - 430, dx1, aGround - 230), 180, 360, inside, None, 0)
    p.arc((dx0, aGround - 430, dx1, aGround - 230), 180, 360, INK, 10)
    p.line([(dx0, aGround - 330), (dx0, aGround)], INK, 10)
    p.line([(dx1, aGround - 330), (dx1, aGround)], INK, 10)
    p.chord((dx0 - 30, aGround - 460, dx1 + 30, aGround - 200), 180, 360, None, INK, 10)
    for y in range(1, 4):
        p.line([(dx0 + 10, aGround - 330 + y * 6), (dx1 - 10, aGround - 330 + y * 6)], (255, 236, 170, 120), 3)
    # Windows on either side of the door.
    for wx in (aX + aWidth * 0.06, aX + aWidth * 0.78):
        p.rect((wx, aGround - 420, wx + aWidth * 0.16, aGround - 250), (255, 226, 130, 255), 14, INK, 8)
        p.line([(wx + aWidth * 0.08, aGround - 420), (wx + aWidth * 0.08, aGround - 250)], INK, 6)
        p.line([(wx, aGround - 335), (wx + aWidth * 0.16, aGround - 335)], INK, 6)
    p.rect((aX - 20, aGround - 30, aX + aWidth + 20, aGround + 6), (120, 120, 140, 255), 6, INK, 8)


def bg_city_dusk():
    p = Pic(BG_W, BG_H, aSupersample=BG_SUPERSAMPLE)
    rng = random.Random(7)
    p.vgradient((0, 0, BG_W, 1100), [(0, (62, 46, 128, 255)), (0.45, (196, 92, 150, 255)),
                                     (0.8, (255, 150, 110, 255)), (1, (255, 196, 120, 255))])
    for _ in range(60):
        x, y = rng.uniform(0, BG_W), rng.uniform(0, 420)
        r = rng.choice((3, 4, 6))
        p.circle(x, y, r, (255, 250, 220, rng.randint(140, 255)), None, 0)
    p.poly(star_points(1720, 150, 26, 10), (255, 248, 200, 255), None, 0)
    p.circle(1560, 860, 190, (255, 214, 120, 120), None, 0)
    p.circle(1560, 860, 130, (255, 226, 140, 255), None, 0)
    for cx, cy, s in ((360, 260, 1.0), (1260, 200, 0.8), (1900, 420, 0.7)):
        for dx, dy, r in ((0, 0, 70), (70, -30, 80), (150, 0, 64), (70, 20, 70)):
            p.circle(cx + dx * s, cy + dy * s, r * s, (238, 170, 204, 255), None, 0)
        p.ellipse((cx - 30 * s, cy - 50 * s, cx + 60 * s, cy - 20 * s), (250, 200, 224, 255), None, 0)
    # Far skyline, then nearer houses.
    x = -40
    while x < BG_W:
        w, h = rng.randint(120, 220), rng.randint(220, 480)
        p.rect((x, 1000 - h, x + w, 1010), (110, 76, 150, 255), 10, None)
        x += w - 10
    x = -60
    colours = [(92, 140, 200, 255), (120, 190, 170, 255), (240, 180, 90, 255), (170, 130, 210, 255),
               (250, 140, 120, 255)]
    while x < BG_W:
        w, h = rng.randint(200, 300), rng.randint(300, 460)
        if 560 < x + w / 2 < 1480:
            x += w
            continue
        c = rng.choice(colours)
        p.rect((x, 1040 - h, x + w, 1040), c, 16, INK, 9)
        p.rect((x - 10, 1040 - h - 26, x + w + 10, 1040 - h + 10), shade(c, 0.7), 10, INK, 8)
        window_grid(p, rng, (x + 10, 1040 - h + 30, x + w - 10, 1010), 3, max(2, h // 110),
                    (255, 226, 130, 255), (70, 70, 110, 255), 0.7, 6)
        x += w + rng.randint(0, 30)
    firehouse(p, 674, 1040)
    # Pavement, kerb and road.
    p.rect((-10, 1036, BG_W + 10, 1170), (200, 196, 214, 255), 0, INK, 9)
    for x in range(0, BG_W, 160):
        p.line([(x, 1040), (x - 30, 1166)], (170, 166, 190, 255), 4)
    p.rect((-10, 1166, BG_W + 10, 1196), (150, 146, 170, 255), 0, INK, 8)
    p.rect((-10, 1192, BG_W + 10, BG_H + 10), (74, 76, 110, 255), 0, None)
    for x in range(40, BG_W, 260):
        p.rect((x, 1352, x + 150, 1376), (255, 214, 80, 255), 10, None)
    for x, w in ((40, 150), (1500, 130)):
        for dx, r in ((0, 52), (w * 0.5, 64), (w, 50)):
            p.circle(x + dx, 1030 - r * 0.5, r, (80, 170, 96, 255), INK, 8)
        highlight(p, (x + w * 0.3, 980, x + w * 0.6, 1000))
    hydrant = (236, 70, 62, 255)
    p.rect((1432, 1060, 1488, 1130), hydrant, 12, INK, 8)
    p.chord((1428, 1030, 1492, 1090), 180, 360, hydrant, INK, 8)
    p.rect((1418, 1076, 1502, 1096), shade(hydrant, 0.8), 8, INK, 6)
    p.rect((1420, 1126, 1500, 1142), shade(hydrant, 0.7), 6, INK, 6)
    for x in (240, 1700, 1960):
        street_lamp(p, x, 1110)
    return p


def bg_firehouse_alarm():
    p = Pic(BG_W, BG_H, aSupersample=BG_SUPERSAMPLE)
    rng = random.Random(11)
    wall, wall_dark = (140, 150, 190, 255), (112, 120, 164, 255)
    p.vgradient((0, 0, BG_W, 1140), [(0, (118, 124, 170, 255)), (1, wall)])
    for x in range(0, BG_W, 128):
        p.line([(x, 0), (x, 1140)], wall_dark, 4)
    p.rect((-10, 860, BG_W + 10, 900), (96, 104, 150, 255), 0, INK, 8)
    # Charging bays for the six Gearlings, and Zorbit's, empty, its cable left dangling.
    bays = [RED, YELLOW, BLUE, GREEN, ORANGE, PINK, PURPLE]
    for i, colour in enumerate(bays):
        x = 150 + i * 180
        p.rect((x, 380, x + 140, 820), shade(colour, 1.45), 24, INK, 9)
        p.circle(x + 70, 450, 40, colour, INK, 8)
        gear(p, x + 70, 450, 26, WHITE, colour, 5)
        if colour == PURPLE:
            p.tube([(x + 70, 500), (x + 60, 620), (x + 100, 700), (x + 84, 760)], 6, (90, 90, 110, 255), INK, 4)
            p.poly(star_points(x + 84, 772, 20, 8, 6), (255, 240, 120, 255), INK, 5)
        else:
            p.rect((x + 40, 520, x + 100, 780), shade(colour, 1.2), 12, INK, 6)
    # The garage door on the right, left half open: the dusk outside shows under it, where Zorbit slipped out.
    p.vgradient((1480, 940, 1990, 1150), [(0, (196, 92, 150, 255)), (0.6, (255, 160, 110, 255)),
                                          (1, (255, 196, 120, 255))])
    for x in range(1500, 1990, 120):
        p.rect((x, 1010, x + 70, 1090), (120, 84, 150, 255), 6, None)
    p.rect((1480, 1090, 1990, 1150), (200, 196, 214, 255), 0, None)
    p.rect((1480, 300, 1990, 1150), None, 12, INK, 10)
    p.rect((1480, 300, 1990, 950), (230, 90, 70, 255), 12, INK, 10)
    for y in range(360, 950, 90):
        p.line([(1490, y), (1980, y)], (180, 60, 50, 255), 8)
    p.rect((1700, 910, 1770, 934), (80, 84, 110, 255), 8, INK, 6)
    window_grid(p, rng, (1520, 330, 1950, 440), 4, 1, (255, 226, 150, 255), (255, 226, 150, 255), 1, 7)
    # Fire pole.
    p.rect((1380, -20, 1410, 1150), (240, 210, 100, 255), 12, INK, 8)
    p.ellipse((1330, 1120, 1460, 1160), (200, 190, 210, 255), INK, 8)
    # Floor with a checked band and Zorbit's tiny wheel tracks heading out of the garage.
    p.rect((-10, 1140, BG_W + 10, BG_H + 10), (206, 200, 214, 255), 0, INK, 10)
    for i, x in enumerate(range(-40, BG_W, 120)):
        p.rect((x, 1140, x + 120, 1200), (250, 212, 70, 255) if i % 2 else (60, 60, 80, 255), 0, None)
    p.line([(-10, 1200), (BG_W + 10, 1200)], INK, 8)
    for i in range(22):
        t = i / 21
        x, y = 700 + t * 1040, 1480 - t * 300 - 40 * math.sin(t * math.pi)
        for dy in (-16, 16):
            p.ellipse((x - 14, y + dy - 5, x + 14, y + dy + 5), (150, 140, 170, 255), None, 0)
    # Harrow's toolbox against the wall, a wrench left beside it.
    p.rect((70, 1040, 290, 1150), (226, 64, 56, 255), 14, INK, 8)
    p.rect((70, 1080, 290, 1096), shade(RED, 0.7), 0, INK, 5)
    p.arc((140, 1000, 220, 1070), 180, 360, INK, 12)
    p.rect((164, 1098, 196, 1116), STEEL, 4, INK, 5)
    p.tube([(320, 1140), (380, 1060)], 14, STEEL)
    p.circle(386, 1050, 20, STEEL, INK, 6)
    p.circle(386, 1050, 8, SCREEN, None, 0)
    # Alarm beacons and their red sweep of light, drawn last so the light washes over the room.
    for bx in (420, 1060):
        p.poly([(bx, 200), (bx - 520, 1536), (bx - 120, 1536)], (255, 60, 60, 56), None, 0)
        p.poly([(bx, 200), (bx + 360, 1536), (bx + 700, 1536)], (255, 60, 60, 40), None, 0)
        p.circle(bx, 200, 150, (255, 70, 70, 60), None, 0)
        p.rect((bx - 60, 200, bx + 60, 236), (80, 84, 110, 255), 10, INK, 8)
        p.chord((bx - 50, 130, bx + 50, 270), 180, 360, (255, 64, 64, 255), INK, 8)
        highlight(p, (bx - 30, 148, bx - 6, 180))
        rays(p, bx, 200, 80, 120, (-150, -120, -60, -30), (255, 230, 110, 255), 14)
    p.rect((0, 0, BG_W, BG_H), (255, 40, 60, 34), 0, None)
    return p


def lollipop_tree(p, aX, aGround, aSize, aColour):
    p.rect((aX - aSize * 0.12, aGround - aSize * 1.1, aX + aSize * 0.12, aGround), (140, 92, 60, 255), 8, INK, 7)
    p.circle(aX, aGround - aSize * 1.3, aSize * 0.6, aColour, INK, 8)
    highlight(p, (aX - aSize * 0.4, aGround - aSize * 1.7, aX, aGround - aSize * 1.4))


def bg_road_out():
    p = Pic(BG_W, BG_H, aSupersample=BG_SUPERSAMPLE)
    rng = random.Random(5)
    p.vgradient((0, 0, BG_W, 820), [(0, (88, 120, 210, 255)), (0.6, (190, 150, 210, 255)),
                                    (1, (255, 190, 150, 255))])
    for _ in range(30):
        p.circle(rng.uniform(0, BG_W), rng.uniform(0, 280), rng.choice((3, 4)), (255, 250, 230, 200), None, 0)
    for r, alpha in ((120, 30), (90, 50)):
        p.circle(300, 180, r, (255, 248, 220, alpha), None, 0)
    p.circle(300, 180, 66, (255, 246, 214, 255), INK, 6)
    for x, y, r in ((278, 160, 14), (322, 196, 10), (290, 214, 7)):
        p.circle(x, y, r, (236, 224, 190, 255), None, 0)
    # The town, small and far behind, with the Firehouse's gear glinting.
    for i in range(9):
        x = 80 + i * 70
        h = rng.randint(60, 150)
        p.rect((x, 760 - h, x + 62, 770), (150, 110, 170, 255), 6, None)
    p.circle(380, 640, 20, GOLD, INK, 4)
    # Rolling hills, far to near. The near ones share the ground's colour so no seam shows where they meet it.
    ground = (116, 200, 100, 255)
    p.rect((-10, 860, BG_W + 10, 1200), (104, 166, 128, 255), 0, None)
    for box, colour in (((-400, 700, 1200, 1100), (120, 180, 140, 255)), ((800, 660, 2600, 1120), (104, 166, 128, 255)),
                        ((-600, 840, 1500, 1500), ground), ((700, 820, 2800, 1560), ground)):
        p.chord(box, 180, 360, colour, None, 0)
        p.arc(box, 180, 360, INK, 9)
    p.rect((-10, 1160, BG_W + 10, BG_H + 10), ground, 0, None)
    # The road, winding from the front over the crest of the hill. depth runs from 0 at the crest to 1 in front.
    top, bottom = 872, BG_H + 10

    def road(aDepth):
        y = top + (bottom - top) * aDepth
        x = 1300 - 40 * aDepth - 300 * math.sin(math.pi * aDepth) * math.sqrt(aDepth)
        return x, y, 14 + 1000 * aDepth ** 1.4

    samples = [road(i / 60) for i in range(61)]
    edge = [(x - w / 2, y) for x, y, w in samples] + [(x + w / 2, y) for x, y, w in reversed(samples)]
    p.poly(edge, (150, 140, 164, 255), INK, 9)
    for i in range(0, 60, 4):
        (x0, y0, w0), (x1, y1, _) = samples[i], samples[i + 2]
        p.line([(x0, y0), (x1, y1)], (255, 226, 110, 255), max(3, w0 / 40))
    # Zorbit's tiny tracks along the road, and Zorbit himself, a purple speck at the crest.
    for i in range(2, 59):
        x, y, w = samples[i]
        for side in (-1, 1):
            tx, r = x - w * 0.2 + side * w * 0.045, max(1.5, w / 150)
            p.ellipse((tx - r * 2.2, y - r, tx + r * 2.2, y + r), (118, 108, 136, 255), None, 0)
    p.circle(1298, 858, 14, PURPLE, INK, 4)
    p.circle(1304, 842, 5, LIME, INK, 3)
    # Trees, fence and a signpost pointing out of town.
    for x, g, s, c in ((140, 1120, 150, (70, 170, 90, 255)), (420, 1010, 110, (96, 190, 80, 255)),
                       (1780, 1060, 130, (70, 170, 90, 255)), (1980, 1180, 170, (96, 190, 80, 255)),
                       (600, 900, 70, (84, 176, 96, 255)), (1560, 880, 60, (84, 176, 96, 255))):
        lollipop_tree(p, x, g, s, c)
    for x in range(0, 700, 90):
        p.rect((x, 1260 - x * 0.1, x + 20, 1360 - x * 0.1), (250, 236, 210, 255), 6, INK, 6)
    p.tube([(0, 1290), (700, 1220)], 8, (250, 236, 210, 255), INK, 5)
    p.rect((1860, 1160, 1886, 1420), (150, 100, 60, 255), 6, INK, 7)
    p.poly([(1700, 1180), (1960, 1180), (2000, 1220), (1960, 1260), (1700, 1260)], (250, 216, 90, 255), INK, 8)
    p.poly([(1740, 1220), (1800, 1196), (1800, 1244)], INK, None, 0)
    p.line([(1800, 1220), (1900, 1220)], INK, 16)
    for x, y, c in ((300, 1440, (255, 120, 160, 255)), (460, 1500, (255, 226, 90, 255)),
                    (1620, 1460, (255, 255, 255, 255)), (1900, 1500, (255, 120, 160, 255))):
        for a in range(0, 360, 72):
            r = math.radians(a)
            p.circle(x + 16 * math.cos(r), y + 16 * math.sin(r), 11, c, INK, 4)
        p.circle(x, y, 9, GOLD, INK, 4)
    return p


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Interface
# ----------------------------------------------------------------------------------------------------------------


def next_button(aPressed):
    p = Pic(192, 192)
    face = (255, 166, 40, 255) if not aPressed else (232, 128, 28, 255)
    lift = 0 if aPressed else 8
    p.circle(96, 104, 82, (44, 36, 66, 90), None, 0)
    p.circle(96, 100 - lift + 4, 80, shade(face, 0.72))
    p.circle(96, 96 - lift, 80, face)
    if not aPressed:
        highlight(p, (44, 38 - lift, 110, 80 - lift))
    y = 96 - lift
    arrow = [(62, y - 20), (100, y - 20), (100, y - 46), (146, y), (100, y + 46), (100, y + 20), (62, y + 20)]
    p.poly(arrow, WHITE, INK, 8)
    return p


def caption_box():
    p = Pic(1600, 240)
    p.rect((10, 14, 1590, 234), (44, 36, 66, 70), 60, None)
    p.rect((6, 6, 1586, 226), (255, 250, 236, 214), 60, (44, 36, 66, 230), 8)
    p.rect((24, 24, 1568, 208), None, 46, (255, 196, 90, 200), 4)
    return p


def title_banner(aText="GEARLINGS"):
    """The red ribbon with gears and stars; without a text, the app writes one on it."""
    p = Pic(1400, 420)
    ribbon, ribbon_dark = (236, 70, 62, 255), (170, 44, 44, 255)
    for side in (-1, 1):
        x = 700 + side * 540
        p.poly([(x, 170), (x + side * 124, 170), (x + side * 80, 250), (x + side * 124, 330), (x, 330)],
               ribbon_dark)
        p.poly([(x - side * 40, 300), (x, 330), (x, 300)], shade(ribbon_dark, 0.7), INK, 7)
    p.rect((150, 110, 1250, 300), ribbon, 30)
    highlight(p, (180, 124, 1220, 170))
    if aText:
        p.text(700, 212, aText, 112, (255, 240, 150, 255), 9, INK)
    for x in (218, 1182):
        gear(p, x, 205, 46, GOLD, ribbon, 7)
    for x, y, r in ((480, 70, 26), (700, 46, 34), (920, 70, 26)):
        p.poly(star_points(x, y, r, r * 0.45), (255, 226, 80, 255), INK, 6)
    return p


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Output
# ----------------------------------------------------------------------------------------------------------------


def pictures():
    """Every picture by sprite name, as a function that draws it (so a single one can be remade)."""
    out = {name: (lambda n=name: character(n)) for name in CHARACTERS}
    for i, name in enumerate(PORTRAITS):
        out[f"portrait_{i}_{name}"] = lambda n=name: portrait(n)
    out["bg_city_dusk"] = bg_city_dusk
    out["bg_firehouse_alarm"] = bg_firehouse_alarm
    out["bg_road_out"] = bg_road_out
    out["ui_next_button"] = lambda: next_button(False)
    out["ui_next_button_pressed"] = lambda: next_button(True)
    out["ui_caption_box"] = caption_box
    out["ui_title_banner"] = title_banner
    import art_paint  # the colouring book's pictures

    out.update(art_paint.pictures())
    import art_icon  # the app's icon

    out.update(art_icon.pictures())
    import art_minigames  # robot selection, gas canisters, transform puzzle

    out.update(art_minigames.pictures())
    import art_cards_shooting_workshop  # the memory cards, the shooting game and the robot workshop

    out.update(art_cards_shooting_workshop.pictures())
    import art_race  # the race's pictures

    out.update(art_race.race_pictures())
    import art_menus  # the menus' art draws with the helpers above

    out.update(art_menus.pictures())
    import art_grownups  # the parental gate, the settings page and the more-apps panel

    out.update(art_grownups.pictures())
    import art_story  # the story scenes between the games and the end

    out.update(art_story.pictures())
    import art_catch  # the catch game's surround, arms and controls

    out.update(art_catch.pictures())
    return out


def main(aNames):
    SPRITES.mkdir(parents=True, exist_ok=True)
    for name, make in pictures().items():
        if aNames and name not in aNames:
            continue
        made = make()
        img = made.image()
        path = SPRITES / f"{name}.png"
        img.save(path, optimize=True)
        meta = {"pixelsPerUnit": 100, "pivot": getattr(made, "pivot", [0.5, 0.5])}
        if getattr(made, "readable", False):
            meta["readable"] = True  # the game reads or paints its pixels
        (SPRITES / f"{name}.png.json").write_text(json.dumps(meta) + "\n", encoding="utf-8")
        print(f"{path.name}: {img.width}x{img.height}, {path.stat().st_size // 1024} KB")


if __name__ == "__main__":
    main(set(sys.argv[1:]))
