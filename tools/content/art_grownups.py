"""The art of the grown-ups' side of the title menu: the parental gate, the settings page and the more-apps panel.

  gate        ui_digit_button (150x150), ui_check_button (170x170), ui_year_box (560x150)
  settings    ui_switch_on ui_switch_off (220x110), ui_icon_narration ui_icon_music ui_icon_effects
              ui_icon_captions ui_icon_mail (120x120), ui_link_button (560x130)
  more apps   ui_moreapps_button (180x180), ui_moreapps_row (1240x270), ui_store_button ui_trailer_button (150x150)

Called from make_art.py; texts and digits are written by the app in the child's language, not drawn here.
"""

from art_menus import round_button
from make_art import BLUE, GOLD, GREEN, INK, ORANGE, PURPLE, STEEL, WHITE, Pic, highlight, shade, star_points

OFF_GREY = (170, 170, 186, 255)


def check_symbol(p, c):
    pts = [(c * 0.55, c * 1.0), (c * 0.85, c * 1.3), (c * 1.45, c * 0.68)]
    p.line(pts, INK, 30)
    p.line(pts, WHITE, 16)


def year_box():
    p = Pic(560, 150)
    p.rect((8, 8, 552, 142), (255, 255, 255, 255), 40, INK, 8)
    p.rect((24, 22, 536, 44), (230, 232, 246, 255), 12, None)
    return p


def switch(aOn):
    p = Pic(220, 110)
    p.rect((6, 10, 214, 104), (44, 36, 66, 80), 48, None)
    p.rect((6, 4, 214, 98), GREEN if aOn else OFF_GREY, 46, INK, 7)
    x = 164 if aOn else 56
    p.circle(x, 51, 38, WHITE, INK, 6)
    highlight(p, (x - 26, 22, x + 4, 40))
    return p


def icon(aDraw):
    p = Pic(120, 120)
    p.circle(60, 60, 54, (255, 248, 232, 255), INK, 6)
    aDraw(p)
    return p


def narration(p):
    p.rect((24, 30, 96, 78), BLUE, 18, INK, 5)
    p.poly([(40, 76), (36, 98), (60, 76)], BLUE, INK, 5)
    for x in (44, 60, 76):
        p.circle(x, 54, 5, WHITE, None, 0)


def music(p):
    p.line([(52, 32), (52, 82)], INK, 7)
    p.line([(52, 32), (84, 24), (84, 72)], INK, 7)
    p.circle(44, 84, 12, PURPLE, INK, 5)
    p.circle(76, 74, 12, PURPLE, INK, 5)


def effects(p):
    p.poly([(26, 48), (44, 48), (64, 30), (64, 90), (44, 72), (26, 72)], ORANGE, INK, 5)
    for r in (14, 26):
        p.arc((70 - r, 60 - r, 70 + r, 60 + r), -50, 50, INK, 6)


def captions(p):
    p.rect((20, 34, 100, 86), STEEL, 10, INK, 5)
    p.text(60, 61, "CC", 30, WHITE, 3, INK)


def mail(p):
    p.rect((22, 36, 98, 86), (255, 255, 255, 255), 6, INK, 5)
    p.line([(24, 38), (60, 66), (96, 38)], INK, 5)


def link_button():
    p = Pic(560, 130)
    p.rect((10, 14, 552, 126), (44, 36, 66, 80), 50, None)
    p.rect((6, 6, 548, 118), (120, 200, 255, 255), 50, INK, 7)
    highlight(p, (30, 16, 520, 44))
    return p


def moreapps_symbol(p, c):
    for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        x, y = c + dx * c * 0.26, c + dy * c * 0.26
        p.rect((x - c * 0.2, y - c * 0.2, x + c * 0.2, y + c * 0.2), WHITE, 10, INK, 5)


def moreapps_row():
    p = Pic(1240, 270)
    p.rect((10, 16, 1232, 266), (44, 36, 66, 70), 44, None)
    p.rect((6, 6, 1228, 256), (255, 252, 244, 255), 44, INK, 7)
    for x in (1150, 1190):
        p.poly(star_points(x, 40, 12, 5), GOLD, None, 0)
    return p


def store_symbol(p, c):
    p.rect((c * 0.55, c * 0.7, c * 1.45, c * 1.5), WHITE, 10, INK, 6)
    p.arc((c * 0.75, c * 0.4, c * 1.25, c * 0.95), 180, 360, INK, 7)
    p.poly(star_points(c, c * 1.1, c * 0.22, c * 0.1), GOLD, INK, 3)


def trailer_symbol(p, c):
    p.poly([(c * 0.78, c * 0.6), (c * 1.45, c), (c * 0.78, c * 1.4)], WHITE, INK, 7)


def pictures():
    return {
        "ui_digit_button": lambda: round_button(150, BLUE, lambda p, c: None),
        "ui_check_button": lambda: round_button(170, GREEN, check_symbol),
        "ui_year_box": year_box,
        "ui_switch_on": lambda: switch(True),
        "ui_switch_off": lambda: switch(False),
        "ui_icon_narration": lambda: icon(narration),
        "ui_icon_music": lambda: icon(music),
        "ui_icon_effects": lambda: icon(effects),
        "ui_icon_captions": lambda: icon(captions),
        "ui_icon_mail": lambda: icon(mail),
        "ui_link_button": link_button,
        "ui_moreapps_button": lambda: round_button(180, ORANGE, moreapps_symbol),
        "ui_moreapps_row": moreapps_row,
        "ui_store_button": lambda: round_button(150, GREEN, store_symbol),
        "ui_trailer_button": lambda: round_button(150, shade(PURPLE, 1.1), trailer_symbol),
    }
