#!/usr/bin/python3
"""Makes the sample more-apps catalogue under content/Catalogue/, served by tools/catalogue-server.

The catalogue lists our own other apps, as the publisher's real one would: moreapps/moreApps.json with this app's
list under its key "skelpwind" (and another app's list, which this app ignores), a banner picture for every entry
(a Gearling beside the app's name, 720x240) and the small web pages the settings page links to. Addresses in the
catalogue are written with {BASE} in place of the server's address; the server fills it in as it answers.

Run: tools/setup --content && /usr/bin/python3 tools/content/make_catalogue.py
"""

import json
import math

from PIL import Image

from make_art import INK, WHITE, Pic, character, highlight, shade, star_points
from storylines import CONTENT

CATALOGUE = CONTENT / "Catalogue"
IMAGES = CATALOGUE / "moreapps" / "images"

# (appID, name on the banner, Gearling, banner colour, what the store and trailer pages say)
APPS = [
    ("gearlings-colour-studio", "Colour Studio", "nimbrel", (255, 150, 190, 255),
     "Colour in the Gearlings' world with forty crayons."),
    ("gearlings-rescue-race", "Rescue Race", "vessik", (236, 84, 72, 255),
     "Race through town and get to every rescue in time."),
    ("zorbit-hide-and-seek", "Hide and Seek", "zorbit", (150, 110, 220, 255),
     "Zorbit hides all over the Firehouse: can you find him?"),
    ("fizzwick-sound-lab", "Sound Lab", "fizzwick", (255, 206, 64, 255),
     "Mix beeps, boings and whooshes into songs of your own."),
    ("tormund-build-it", "Build It!", "tormund", (96, 186, 92, 255),
     "Stack, bolt and build with Tormund's big toolbox."),
]


def banner(aTitle, aRobot, aColour):
    p = Pic(720, 240)
    p.rect((8, 8, 712, 232), aColour, 36)
    highlight(p, (30, 18, 690, 70))
    for i in range(7):
        x, y = 330 + i * 58, 40 + (i % 2) * 150
        p.poly(star_points(x, y, 14, 6), (255, 255, 255, 150), None, 0)
    robot = character(aRobot).image().resize((230, 230), Image.LANCZOS)
    p.text(470, 120, aTitle, 58 if len(aTitle) < 12 else 50, WHITE, 7, INK)
    img = p.image()
    img.alpha_composite(robot, (14, 6))
    return img


def page(aTitle, aText):
    return ("<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + aTitle + "</title>"
            "<style>body{font-family:sans-serif;background:#fdf6e9;color:#2c2442;margin:3em;}</style></head>\n"
            "<body><h1>" + aTitle + "</h1><p>" + aText + "</p></body></html>\n")


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    entries = []
    for app_id, title, robot, colour, blurb in APPS:
        path = IMAGES / f"{app_id}.png"
        banner(title, robot, colour).save(path, optimize=True)
        print(f"{path.relative_to(CONTENT)}: {path.stat().st_size // 1024} KB")
        entries.append({"appID": app_id, "imageURL": "{BASE}/moreapps/images/" + app_id + ".png",
                        "androidStorePageURL": "{BASE}/store/" + app_id + ".html",
                        "trailerURL": "{BASE}/trailers/" + app_id + ".html"})
        for folder, kind in (("store", "in the store"), ("trailers", "trailer")):
            (CATALOGUE / folder).mkdir(exist_ok=True)
            (CATALOGUE / folder / f"{app_id}.html").write_text(page(f"{title} ({kind})", blurb), encoding="utf-8")
    catalogue = {"skelpwind": entries, "otherapp": entries[:2]}
    (CATALOGUE / "moreapps" / "moreApps.json").write_text(json.dumps(catalogue, indent=1) + "\n", encoding="utf-8")
    for path, title, text in (
            ("contact-us/index.html", "Keep in touch", "Write to us at feedback@ this site's address."),
            ("privacy-policy/index.html", "Privacy policy",
             "This app collects nothing about your child: no accounts, no tracking, no advertising."),
            ("moreapps/google.html", "More apps", "All our apps in the store."),
            ("moreapps/amazon.html", "More apps", "All our apps in the store."),
            ("coppa-certificate/index.html", "Children's privacy", "Our privacy certificate."),
            ("social/index.html", "Follow us", "News about the Gearlings.")):
        (CATALOGUE / path).parent.mkdir(parents=True, exist_ok=True)
        (CATALOGUE / path).write_text(page(title, text), encoding="utf-8")
    print("moreapps/moreApps.json: " + str(len(entries)) + " entries")


if __name__ == "__main__":
    main()
