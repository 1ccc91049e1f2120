"""The app's icon: the Gearlings' emblem, the gold gear with the red hub from the Firehouse gable, on a round
night-blue badge with three stars, 256x256. The player shows it on its window and tools/install gives it to the
desktop's menu."""

from make_art import GOLD, INK, Pic, gear, star_points

RED = (222, 60, 52, 255)
NIGHT = (58, 62, 120, 255)


def gearlings_icon():
    p = Pic(256, 256)
    p.circle(128, 132, 118, (44, 36, 66, 90), None, 0)
    p.circle(128, 128, 116, NIGHT, INK, 10)
    gear(p, 128, 140, 74, GOLD, RED, 9)
    for x, y, r in ((70, 62, 14), (128, 40, 18), (186, 62, 14)):
        p.poly(star_points(x, y, r, r * 0.45), (255, 226, 80, 255), INK, 4)
    return p


def pictures():
    return {"gearlings_icon": gearlings_icon}
