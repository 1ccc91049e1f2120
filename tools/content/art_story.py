"""The art of the story scenes between the games and of the end of the story.

  bg_the_end       the Firehouse at night, decked out for Zorbit's homecoming: bunting, lanterns, fireworks  2048x1536
  hiding_bush      a rustling bush in the park with Zorbit's antenna and eyes peeking out (stands on its bottom edge)
                                                                                                          512x512
  ui_end_banner    the title's ribbon without its text: the end scene writes "The End" on it in the child's language
  ui_golden_gear   the golden gear the end of the story gives, shown in the title menu's Activities          256x256

Called from make_art.py.
"""

import math
import random

import make_art as art
from make_art import (BLUE, GOLD, GREEN, INK, LIME, ORANGE, PINK, PURPLE, RED, STEEL, WHITE, YELLOW, Pic, firehouse,
                      gear, highlight, rays, shade, star_points, street_lamp, title_banner)


def firework(p, aX, aY, aRadius, aColour):
    """A burst of sparks: rays from a bright centre, a star at the tip of each."""
    angles = range(0, 360, 30)
    rays(p, aX, aY, aRadius * 0.25, aRadius, angles, aColour, 8)
    for angle in angles:
        r = math.radians(angle)
        p.poly(star_points(aX + aRadius * 1.12 * math.cos(r), aY + aRadius * 1.12 * math.sin(r), 14, 6),
               shade(aColour, 1.3), None, 0)
    p.circle(aX, aY, aRadius * 0.18, (255, 250, 220, 255), None, 0)


def bunting(p, aPoints, aColours):
    """A string of little flags hanging along the line through aPoints."""
    p.line(aPoints, INK, 5)
    (x0, y0), (x1, y1) = aPoints[0], aPoints[-1]
    count = 12
    for i in range(count):
        t = (i + 0.5) / count
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + 60 * math.sin(t * math.pi)
        p.poly([(x - 30, y), (x + 30, y), (x, y + 70)], aColours[i % len(aColours)], INK, 5)


def bg_the_end():
    """The Firehouse at night with its door wide open and lit, bunting across the street, fireworks above."""
    p = Pic(art.BG_W, art.BG_H, aSupersample=art.BG_SUPERSAMPLE)
    rng = random.Random(22)
    p.vgradient((0, 0, art.BG_W, 1100), [(0, (22, 26, 78, 255)), (0.6, (60, 52, 140, 255)),
                                         (1, (132, 90, 170, 255))])
    for _ in range(70):
        p.circle(rng.uniform(0, art.BG_W), rng.uniform(0, 640), rng.choice((3, 4, 5)),
                 (255, 250, 220, rng.randint(150, 255)), None, 0)
    p.circle(1830, 170, 90, (255, 246, 210, 255), None, 0)
    p.circle(1800, 150, 84, (60, 52, 140, 255), None, 0)
    for x, y, r, colour in ((330, 250, 150, PINK), (1500, 220, 130, GOLD), (980, 120, 90, BLUE),
                            (1720, 520, 90, GREEN)):
        firework(p, x, y, r, colour)
    # The houses either side of the Firehouse, their windows lit for the party.
    x = -60
    colours = [(92, 140, 200, 255), (120, 190, 170, 255), (240, 180, 90, 255), (170, 130, 210, 255)]
    while x < art.BG_W:
        w, h = rng.randint(200, 300), rng.randint(300, 440)
        if 560 < x + w / 2 < 1480:
            x += w
            continue
        c = shade(rng.choice(colours), 0.75)
        p.rect((x, 1040 - h, x + w, 1040), c, 16, INK, 9)
        p.rect((x - 10, 1040 - h - 26, x + w + 10, 1040 - h + 10), shade(c, 0.7), 10, INK, 8)
        art.window_grid(p, rng, (x + 10, 1040 - h + 30, x + w - 10, 1010), 3, max(2, h // 110),
                        (255, 226, 130, 255), (70, 70, 110, 255), 0.9, 6)
        x += w + rng.randint(0, 30)
    firehouse(p, 674, 1040)
    bunting(p, [(0, 560), (674, 640)], [RED, YELLOW, BLUE, GREEN])
    bunting(p, [(1374, 640), (art.BG_W, 560)], [ORANGE, PINK, PURPLE, YELLOW])
    # The street, with lanterns and a welcome mat of light from the door.
    p.rect((-10, 1036, art.BG_W + 10, 1170), (170, 166, 196, 255), 0, INK, 9)
    p.rect((-10, 1166, art.BG_W + 10, 1196), (130, 126, 160, 255), 0, INK, 8)
    p.rect((-10, 1192, art.BG_W + 10, art.BG_H + 10), (64, 66, 104, 255), 0, None)
    p.poly([(868, 1040), (1180, 1040), (1420, art.BG_H), (630, art.BG_H)], (255, 214, 120, 70), None, 0)
    for x in (240, 1760):
        street_lamp(p, x, 1110)
    for _ in range(90):
        x, y = rng.uniform(0, art.BG_W), rng.uniform(1200, art.BG_H)
        p.rect((x, y, x + 18, y + 10), rng.choice((RED, YELLOW, BLUE, GREEN, PINK)), 3, None)
    return p


def bush():
    """Zorbit's hiding place: a round bush, his crooked antenna and two eyes showing between the leaves."""
    p = Pic(512, 512)
    p.tube([(300, 250), (286, 170), (318, 130), (306, 96)], 8, STEEL, INK, 4)
    p.circle(306, 88, 18, LIME)
    leaf, leaf_dark = (64, 150, 80, 255), (44, 112, 62, 255)
    clumps = ((140, 400, 110), (372, 400, 110), (256, 330, 140), (160, 300, 90), (352, 300, 90))
    # One outline round the whole bush: the clumps in ink a little larger, then their leaves over it.
    for x, y, r in clumps:
        p.circle(x, y, r + 9, INK, None, 0)
    for x, y, r in clumps:
        p.circle(x, y, r, leaf, None, 0)
    for x, y, r in ((200, 420, 40), (330, 440, 34), (256, 250, 30), (120, 330, 26), (396, 350, 30)):
        p.circle(x, y, r, leaf_dark, None, 0)
    highlight(p, (170, 200, 260, 250))
    for x in (226, 290):
        p.circle(x, 330, 22, WHITE, INK, 6)
        p.circle(x + 5, 334, 10, INK, None, 0)
    return p


def golden_gear():
    """The prize for reaching the end: a shining golden gear with a star in its middle."""
    p = Pic(256, 256)
    for r, a in ((124, 40), (110, 60)):
        p.circle(128, 128, r, (255, 230, 120, a), None, 0)
    rays(p, 128, 128, 96, 122, range(15, 360, 45), (255, 246, 190, 255), 8)
    gear(p, 128, 128, 92, GOLD, shade(GOLD, 0.7), 9)
    p.poly(star_points(128, 130, 40, 17), WHITE, INK, 6)
    highlight(p, (70, 60, 120, 84))
    return p


def pictures():
    return {"bg_the_end": bg_the_end, "hiding_bush": bush, "ui_end_banner": lambda: title_banner(None), "ui_golden_gear": golden_gear}
