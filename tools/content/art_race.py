"""The race's pictures, drawn with the chapter's shapes (make_art.Pic): two road chunks that join seamlessly,
the obstacles and pickups, the boost button, the pop-up buttons, a dust puff, the finish gate, a meter and the
challenge's speed-line frame.

  chunks     race_road_hills race_road_town                                    1024x1536 (drawn twice as large)
  obstacles  race_box1 race_box2 race_dirt_pile race_wreck_blue race_wreck_green    256x256
  pickups    race_voltrix race_voltrix_gold race_gear_pickup                      192x192
  interface  race_boost_button (256), race_boost_icon (128), race_popup_star race_popup_bolt (256),
             race_meter_back race_meter_fill (800x80), race_blur_frame (1024x768)
  effects    race_dust (256), race_finish_gate (512x1024)

The road chunk puts the lanes where the race scenes expect them, above the caption bar: the top lane's objects at
y = -0.4 and the bottom lane's at y = -3.4 (world units, 100 pixels a unit, the chunk's middle at 0).
"""

import math
import random

from make_art import (BLUE, GOLD, GREEN, INK, LIME, ORANGE, PINK, PURPLE, RED, WHITE, YELLOW, Pic, bolt, gear,
                      highlight, shade, star_points, with_alpha)

CHUNK_W, CHUNK_H = 1024, 1536
ROAD_TOP, ROAD_BOTTOM, LANE_LINE = 650, 1250, 985
LIFT = 290  # the scenery sits this much higher than in a full-height road picture
ASPHALT = (96, 92, 112, 255)
GRASS = (104, 196, 96, 255)
SKY = [(0.0, (120, 196, 255, 255)), (0.55, (186, 228, 255, 255)), (1.0, (236, 248, 255, 255))]


def hill_line(aX, aBase, aAmplitude, aWaves):
    """A hill profile that repeats every chunk width, so chunks join without a seam."""
    return aBase - aAmplitude * (0.5 + 0.5 * math.sin(2 * math.pi * aWaves * aX / CHUNK_W))


def road_chunk(aSeed, aScenery):
    p = Pic(CHUNK_W, CHUNK_H, aSupersample=2)
    p.vgradient((0, 0, CHUNK_W, 760 - LIFT), SKY)
    rng = random.Random(aSeed)
    for cx, cy, s in ((rng.randint(120, 380), rng.randint(70, 150), 1.0), (rng.randint(600, 900), 120, 0.8)):
        for dx, dy, r in ((-60, 10, 50), (0, -20, 70), (70, 5, 55)):
            p.circle(cx + dx * s, cy + dy * s, r * s, WHITE, None, 0)
    far = [(x, hill_line(x, 700 - LIFT, 90, 2)) for x in range(0, CHUNK_W + 1, 16)]
    p.poly(far + [(CHUNK_W, 940 - LIFT), (0, 940 - LIFT)], (150, 210, 150, 255), None, 0)
    near = [(x, hill_line(x, 840 - LIFT, 60, 1)) for x in range(0, CHUNK_W + 1, 16)]
    p.poly(near + [(CHUNK_W, 960 - LIFT), (0, 960 - LIFT)], GRASS, None, 0)
    p.line(near, shade(GRASS, 0.7), 6)
    aScenery(p, rng)
    p.rect((-10, ROAD_TOP - 24, CHUNK_W + 10, ROAD_TOP + 4), (250, 236, 210, 255), 0, INK, 6)
    p.rect((-10, ROAD_TOP, CHUNK_W + 10, ROAD_BOTTOM), ASPHALT, 0, None)
    p.rect((-10, ROAD_BOTTOM, CHUNK_W + 10, CHUNK_H + 10), GRASS, 0, None)
    p.line([(-10, ROAD_BOTTOM), (CHUNK_W + 10, ROAD_BOTTOM)], INK, 8)
    p.line([(-10, ROAD_TOP), (CHUNK_W + 10, ROAD_TOP)], INK, 8)
    for x in range(32, CHUNK_W, 256):
        p.rect((x, LANE_LINE - 12, x + 140, LANE_LINE + 12), (255, 226, 110, 255), 8, None)
    for x in range(0, CHUNK_W, 128):
        p.rect((x + 20, ROAD_BOTTOM + 20, x + 80, ROAD_BOTTOM + 36), shade(GRASS, 0.8), 8, None)
    return p


def hills_scenery(p, aRng):
    """Lollipop trees and a fence along the verge."""
    for x, size in ((150, 90), (520, 120), (840, 80)):
        ground = hill_line(x, 840 - LIFT, 60, 1) + 30
        p.rect((x - 12, ground - size * 1.6, x + 12, ground), (150, 100, 60, 255), 6, INK, 6)
        p.circle(x, ground - size * 1.8, size, (70, 170, 90, 255), INK, 7)
        p.circle(x - size * 0.35, ground - size * 2.1, size * 0.3, (120, 210, 120, 255), None, 0)
    for x in range(40, CHUNK_W - 40, 96):
        p.rect((x, 860 - LIFT, x + 18, 912 - LIFT), (250, 236, 210, 255), 4, INK, 5)


def town_scenery(p, aRng):
    """Little houses with round windows, and a windmill with gear sails."""
    for x, w, h, colour in ((90, 200, 170, (255, 176, 120, 255)), (360, 170, 210, (150, 190, 255, 255))):
        ground = 900 - LIFT
        p.rect((x, ground - h, x + w, ground), colour, 10, INK, 7)
        p.poly([(x - 20, ground - h), (x + w / 2, ground - h - 90), (x + w + 20, ground - h)], RED, INK, 7)
        p.circle(x + w / 2, ground - h * 0.55, 26, (255, 240, 150, 255), INK, 6)
        p.rect((x + w / 2 - 26, ground - 70, x + w / 2 + 26, ground), shade(colour, 0.7), 8, INK, 6)
    p.poly([(740, 900 - LIFT), (770, 560 - LIFT), (830, 560 - LIFT), (860, 900 - LIFT)], (250, 236, 210, 255), INK, 8)
    gear(p, 800, 560 - LIFT, 120, GOLD, shade(GOLD, 0.7), 8)
    for a in range(0, 360, 90):
        r = math.radians(a + 20)
        p.line([(800, 560 - LIFT), (800 + 200 * math.cos(r), 560 - LIFT + 200 * math.sin(r))], INK, 14)
    p.circle(800, 560 - LIFT, 26, RED, INK, 7)


def crate(aFill, aBand, aCross):
    p = Pic(256, 256)
    p.ellipse((30, 214, 226, 246), (44, 36, 66, 70), None, 0)
    p.rect((36, 50, 220, 232), aFill, 14)
    p.rect((36, 50, 220, 82), aBand, 10)
    if aCross:
        p.line([(56, 100), (200, 216)], shade(aFill, 0.7), 16)
        p.line([(200, 100), (56, 216)], shade(aFill, 0.7), 16)
    else:
        p.rect((108, 50, 148, 232), shade(aFill, 1.3), 4, INK, 5)
    highlight(p, (50, 88, 120, 120))
    return p


def dirt_pile():
    p = Pic(256, 256)
    p.ellipse((20, 206, 236, 244), (44, 36, 66, 70), None, 0)
    p.poly([(24, 228), (70, 140), (112, 110), (150, 96), (196, 140), (232, 228)], (150, 104, 64, 255))
    for x, y, r in ((84, 168, 14), (150, 150, 10), (180, 200, 16), (112, 206, 9)):
        p.circle(x, y, r, (110, 76, 46, 255), INK, 4)
    p.poly([(140, 100), (158, 50), (176, 100)], (104, 196, 96, 255), INK, 5)
    return p


def wreck(aBody):
    p = Pic(256, 256)
    p.ellipse((14, 206, 242, 244), (44, 36, 66, 70), None, 0)
    p.poly([(20, 200), (28, 140), (70, 130), (100, 86), (180, 90), (214, 136), (236, 150), (236, 200)], aBody)
    p.poly([(110, 100), (170, 104), (196, 136), (112, 136)], (186, 228, 255, 255), INK, 6)
    p.line([(130, 104), (150, 134)], INK, 5)
    for x in (66, 190):
        p.circle(x, 204, 30, (60, 56, 72, 255))
        p.circle(x, 204, 12, (168, 180, 204, 255), INK, 5)
    p.rect((40, 160, 86, 172), shade(aBody, 0.7), 4, None)
    bolt(p, 224, 170, 8)
    return p


def cube(aFace, aGlow):
    p = Pic(192, 192)
    p.circle(96, 96, 88, with_alpha(aGlow, 90), None, 0)
    p.poly([(96, 22), (166, 58), (96, 94), (26, 58)], shade(aFace, 1.35))
    p.poly([(26, 58), (96, 94), (96, 170), (26, 134)], aFace)
    p.poly([(166, 58), (96, 94), (96, 170), (166, 134)], shade(aFace, 0.7))
    p.poly([(104, 70), (80, 110), (98, 110), (88, 146), (118, 100), (100, 100)], aGlow, INK, 4)
    return p


def gear_pickup():
    p = Pic(192, 192)
    p.circle(96, 96, 86, with_alpha(LIME, 80), None, 0)
    gear(p, 96, 96, 70, LIME, (40, 46, 84, 255), 7)
    p.poly(star_points(96, 96, 26, 12), YELLOW, INK, 4)
    return p


def boost_button():
    p = Pic(256, 256)
    p.circle(128, 136, 112, (44, 36, 66, 90), None, 0)
    p.circle(128, 128, 110, ORANGE)
    p.circle(128, 128, 86, shade(ORANGE, 1.3), INK, 6)
    p.poly([(146, 46), (84, 138), (124, 138), (104, 212), (176, 110), (134, 110)], YELLOW, INK, 8)
    highlight(p, (62, 50, 140, 110))
    return p


def boost_icon():
    p = Pic(128, 128)
    p.poly([(74, 10), (30, 70), (60, 70), (48, 118), (100, 52), (70, 52)], YELLOW, INK, 6)
    return p


def popup(aFace, aShape):
    p = Pic(256, 256)
    p.circle(128, 136, 108, (44, 36, 66, 90), None, 0)
    p.circle(128, 128, 106, aFace)
    p.circle(128, 128, 86, WHITE, INK, 6)
    if aShape == "star":
        p.poly(star_points(128, 132, 70, 30), aFace, INK, 7)
    else:
        p.poly([(146, 50), (84, 140), (124, 140), (104, 210), (176, 112), (134, 112)], aFace, INK, 7)
    highlight(p, (64, 52, 140, 110))
    return p


def dust():
    p = Pic(256, 256)
    for x, y, r in ((80, 160, 56), (150, 140, 66), (196, 176, 46), (120, 196, 50), (60, 200, 36)):
        p.circle(x, y, r, (236, 226, 210, 230), (150, 130, 110, 255), 6)
    for a in range(200, 340, 35):
        rad = math.radians(a)
        p.line([(128 + 96 * math.cos(rad), 150 + 96 * math.sin(rad)),
                (128 + 124 * math.cos(rad), 150 + 124 * math.sin(rad))], (150, 130, 110, 255), 8)
    return p


def finish_gate():
    p = Pic(512, 1024)
    for x in (40, 440):
        p.rect((x, 260, x + 32, 1010), (250, 236, 210, 255), 10)
    p.rect((20, 170, 492, 330), WHITE, 16)
    for row in range(2):
        for col in range(12):
            if (row + col) % 2 == 0:
                x0, y0 = 32 + col * 37.3, 182 + row * 68
                p.rect((x0, y0, x0 + 37.3, y0 + 68), INK, 0, None)
    for x, colour in ((80, RED), (256, YELLOW), (430, BLUE)):
        p.poly([(x, 170), (x - 30, 110), (x + 30, 110)], colour, INK, 6)
        p.line([(x, 110), (x, 60)], INK, 6)
    return p


def meter(aFill):
    p = Pic(800, 80)
    if aFill:
        p.rect((8, 10, 792, 70), LIME, 30, None)
        p.rect((20, 16, 780, 34), shade(LIME, 1.4), 10, None)
    else:
        p.rect((4, 6, 796, 74), (40, 46, 84, 220), 34, INK, 7)
    return p


def blur_frame():
    """Speed lines round the edge of the picture while the pop-up buttons are up; clear in the middle."""
    p = Pic(1024, 768, aSupersample=2)
    rng = random.Random(19)
    for _ in range(90):
        a = rng.uniform(0, 2 * math.pi)
        r0 = rng.uniform(330, 420)
        x0, y0 = 512 + r0 * 1.3 * math.cos(a), 384 + r0 * math.sin(a)
        x1, y1 = 512 + 900 * math.cos(a), 384 + 700 * math.sin(a)
        p.line([(x0, y0), (x1, y1)], (255, 255, 255, rng.randint(90, 170)), rng.uniform(4, 10))
    return p


def race_pictures():
    """The race's pictures by sprite name, each as a function that draws it."""
    return {
        "race_road_hills": lambda: road_chunk(1, hills_scenery),
        "race_road_town": lambda: road_chunk(2, town_scenery),
        "race_box1": lambda: crate((214, 152, 88, 255), (170, 110, 60, 255), True),
        "race_box2": lambda: crate((226, 190, 130, 255), (196, 150, 96, 255), False),
        "race_dirt_pile": dirt_pile,
        "race_wreck_blue": lambda: wreck(BLUE),
        "race_wreck_green": lambda: wreck(GREEN),
        "race_voltrix": lambda: cube((84, 150, 255, 255), (120, 236, 255, 255)),
        "race_voltrix_gold": lambda: cube(GOLD, (255, 250, 160, 255)),
        "race_gear_pickup": gear_pickup,
        "race_boost_button": boost_button,
        "race_boost_icon": boost_icon,
        "race_popup_star": lambda: popup(PINK, "star"),
        "race_popup_bolt": lambda: popup(PURPLE, "bolt"),
        "race_dust": dust,
        "race_finish_gate": finish_gate,
        "race_meter_back": lambda: meter(False),
        "race_meter_fill": lambda: meter(True),
        "race_blur_frame": blur_frame,
    }
