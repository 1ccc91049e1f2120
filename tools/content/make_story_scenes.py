#!/usr/bin/python3
"""Writes the short story scenes between the games and the end of the story, with their story scripts and their
scripted runs:

  OffToTheRace     the road is clear; Crankel spots Zorbit heading for the highway; Jorvel starts the race
  AfterTheChase    back in Harrow's workshop: Zorbit is too quick on the road, the team needs a flying helper
  HideAndSeek      in the park Zorbit has vanished into the bushes; his tracks lead to the memory cards
  TheEnd           Zorbit is home at the Firehouse; the end of the story opens the golden gear in Activities

  content/Scenes/<scene>.scene.json
  content/Resources/StoryTime/Stage_<scene>_<guid>_Timeline.json
  content/Demo/<scene>.input.json

Each scene lights up its stage, tells its lines (the speaker hops), offers the "go on" arrow and, once it is
tapped, fades out; its controller then loads the next scene of the story. Every scene carries the chapter overlay
(its row comes from content/Story/chapters.json) and a StoryBookmark, so the title menu can continue from it; the
end scene carries EndGame, and its bookmark clears the mark. Lines: content/Story/<scene>.lines.json.

Needs the voices (make_voices.py) for the clips' lengths. Run: /usr/bin/python3 tools/content/make_story_scenes.py
"""

import json
import math

from make_menus import CHAPTERS, camera, canvas, label, obj, rect, remote, write
from storylines import AUDIO, CONTENT, asset, bookmark, ref, reference, sound_seconds

STORY = CONTENT / "Resources" / "StoryTime"
FPS = 60
SETTLE = 0.3
LIGHT_SPEED = 1.4
DIM_SPEED = 1.6
PROMPT = "vo_fs_tap_narrator"

# Each scene: its neighbours in the story, its backdrop, who stands on it (sprite, x, y, scale; "zorbit" may be far
# away and small; "hiding_bush" is Zorbit's hiding place), and its clips in order with who hops as they speak.
SCENES = [
    {"scene": "OffToTheRace", "guid": "0f7a2c11", "prev": "GasCanisters", "next": "Race", "backdrop": "bg_road_out",
     "cast": [("zorbit", 2.95, -0.9, 0.18), ("jorvel", -8.0, -4.5, 0.62), ("vessik", -5.4, -4.7, 0.55),
              ("crankel", -3.0, -4.5, 0.55), ("tormund", 3.4, -4.7, 0.55), ("fizzwick", 5.8, -4.5, 0.55),
              ("nimbrel", 8.2, -4.7, 0.55)],
     "clips": [("vo_or_01_narrator", None), ("vo_or_02_crankel", "crankel"), ("vo_or_03_jorvel", "jorvel")]},
    {"scene": "AfterTheChase", "guid": "1ac84d22", "prev": "ChaseZorbit", "next": "BuildTheRobot",
     "backdrop": "bg_workshop",
     "cast": [("harrow", -5.6, -4.4, 0.7), ("vessik", -1.8, -4.4, 0.6), ("dorrin", 2.0, -2.6, 0.6),
              ("tormund", 5.8, -4.4, 0.6)],
     "clips": [("vo_ac_01_narrator", None), ("vo_ac_02_harrow", "harrow"), ("vo_ac_03_dorrin", "dorrin")]},
    {"scene": "HideAndSeek", "guid": "2bd95e33", "prev": "ShootZorbit", "next": "CardMatching",
     "backdrop": "bg_shoot_range",
     "cast": [("crankel", -6.0, -4.4, 0.6), ("nimbrel", -2.4, -4.6, 0.6), ("hiding_bush", 2.4, -4.9, 0.75),
              ("fizzwick", 6.0, -4.4, 0.6)],
     "clips": [("vo_hs_01_narrator", "hiding_bush"), ("vo_hs_02_nimbrel", "nimbrel"), ("vo_hs_03_crankel", "crankel")]},
    {"scene": "TheEnd", "guid": "3ce06f44", "prev": "CatchZorbit", "next": "TitleMenu", "backdrop": "bg_the_end",
     "cast": [("jorvel", -8.6, -4.3, 0.55), ("vessik", -6.5, -4.5, 0.45), ("fizzwick", -4.4, -4.5, 0.45),
              ("dorrin", -2.3, -3.3, 0.45), ("zorbit", 0.0, -4.6, 0.5), ("tormund", 2.3, -4.5, 0.45),
              ("crankel", 4.4, -4.5, 0.45), ("nimbrel", 6.5, -4.5, 0.45), ("harrow", 8.6, -4.3, 0.55)],
     "clips": [("vo_end_01_narrator", "zorbit"), ("vo_end_02_harrow", "harrow"), ("vo_end_03_jorvel", "jorvel"),
               ("vo_end_04_narrator", None)],
     "end": True},
]


def event(aType, aGuid, **aFields):
    return {"type": aType, "eventGuid": aGuid, **aFields}


def listen(aClip):
    return round(sound_seconds(AUDIO / f"{aClip}.ogg") + 0.3, 2)


def timeline(aScene):
    """The scene's one script and the table of what its references name; also about how long it takes until the
    arrow shows."""
    name, cast = aScene["scene"], [c[0] for c in aScene["cast"]]
    table = {}
    events = [event("DebugLog", "s00-log", message=f"{name}: the story goes on"),
              event("WaitForSeconds", "s01-settle", secondsToWait=SETTLE)]
    for who in cast:
        guid = f"s02-light-{who}"
        events.append(event("LerpColor", guid, speed=LIGHT_SPEED, endColor=[1, 1, 1, 1],
                            spriteRenderer=reference(who)))
        table[guid] = (who, ref(f"{who}/body", "SpriteRenderer"))
    events.append(event("WaitForColorLerp", "s03-light", speed=LIGHT_SPEED, endColor=[1, 1, 1, 1],
                        spriteRenderer=reference("backdrop")))
    table["s03-light"] = ("backdrop", ref("bg", "SpriteRenderer"))
    if aScene.get("end"):
        events += [event("PlaySound", "s04-jingle", channel="mus", loop=False, volume=0.9,
                         sound=reference("mus_the_end")),
                   event("ToggleGameObject", "s05-banner", value=True, targetGameObject=reference("banner"))]
        table["s04-jingle"] = ("mus_the_end", asset("Audio/mus_the_end"))
        table["s05-banner"] = ("banner", ref("banner"))
    seconds = SETTLE + 1 / LIGHT_SPEED
    for i, (clip, hopper) in enumerate(aScene["clips"]):
        if hopper:
            guid = f"s1{i}a-hop"
            events.append(event("AnimatorTrigger", guid, triggerName="Hop", targetAnimator=reference(hopper)))
            table[guid] = (hopper, ref(f"{hopper}/body", "Animator"))
        guid = f"s1{i}b-say"
        events.append(event("PlaySound", guid, channel="vo", loop=False, volume=1.0, sound=reference(clip)))
        table[guid] = (clip, asset(f"Audio/{clip}"))
        events.append(event("WaitForSeconds", f"s1{i}c-listen", secondsToWait=listen(clip)))
        seconds += listen(clip)
    events += [event("ToggleGameObject", "s20-offer", value=True, targetGameObject=reference("arrow")),
               event("PlaySound", "s21-prompt", channel="vo", loop=False, volume=1.0, sound=reference(PROMPT)),
               event("DebugLog", "s22-log", message=f"{name}: waiting for the arrow"),
               event("WaitForString", "s23-tap", stringToWaitFor="next"),
               event("ToggleGameObject", "s24-hide", value=False, targetGameObject=reference("arrow")),
               event("PlaySound", "s25-whoosh", channel="sfx", loop=False, volume=1.0,
                     sound=reference("sfx_whoosh"))]
    table["s20-offer"] = ("arrow", ref("arrow"))
    table["s24-hide"] = ("arrow", ref("arrow"))
    table["s21-prompt"] = (PROMPT, asset(f"Audio/{PROMPT}"))
    table["s25-whoosh"] = ("sfx_whoosh", asset("Audio/sfx_whoosh"))
    for who in cast:
        guid = f"s26-dim-{who}"
        events.append(event("LerpColor", guid, speed=DIM_SPEED, endColor=[0, 0, 0, 1], spriteRenderer=reference(who)))
        table[guid] = (who, ref(f"{who}/body", "SpriteRenderer"))
    events += [event("WaitForColorLerp", "s27-dim", speed=DIM_SPEED, endColor=[0, 0, 0, 1],
                     spriteRenderer=reference("backdrop")),
               event("DebugLog", "s28-log", message=f"{name}: on to {aScene['next']}")]
    table["s27-dim"] = ("backdrop", ref("bg", "SpriteRenderer"))
    path = STORY / f"Stage_{name}_{aScene['guid']}_Timeline.json"
    path.write_text('{"scriptEvents": [\n' + ",\n".join("  " + json.dumps(e) for e in events) + "\n]}\n",
                    encoding="utf-8")
    print(f"{path.relative_to(CONTENT)}: {len(events)} events")
    cached = {"keyList": list(table), "valueList": [{"keyList": [key], "valueList": [value]}
                                                    for key, value in table.values()]}
    return cached, seconds


def character(aName, aX, aY, aScale):
    body = {"SpriteRenderer": {"sprite": asset(f"Sprites/{aName}"), "color": [0, 0, 0, 1]}}
    if aName == "dorrin":
        body["Animator"] = {"controller": asset("Animations/Flyer")}
    return {"id": aName, "prefab": "Prefabs/Character", "name": aName.title().replace("_", ""), "parent": "stage",
            "transform": {"position": [aX, aY, 0], "scale": [aScale, aScale, 1]}, "override": {"Body": body}}


def scene(aScene):
    name = aScene["scene"]
    act = next(i for i, c in enumerate(CHAPTERS) if c["scene"] == name)
    cached, seconds = timeline(aScene)
    objects = [
        camera(),
        remote(),
        obj("touch", "TouchHandler", [{"type": "StoryTimeTouchHandler"}]),
        canvas("canvas", "Canvas", 0),
        {"id": "captions", "prefab": "Prefabs/CaptionBar", "parent": "canvas"},
        obj("stage", "Stage", [{"type": "StoryTimeSequence", "assetGUID": aScene["guid"], "gameObjectName": "Stage",
                                "activeSceneName": name, "cachedObjects": cached}]),
        obj("bg", "Backdrop", [{"type": "SpriteRenderer", "sprite": asset(f"Sprites/{aScene['backdrop']}"),
                                "color": [0, 0, 0, 1]}], "stage"),
        *[character(*c) for c in aScene["cast"]],
        obj("arrow", "NextArrow", [
            {"type": "SpriteRenderer", "sprite": asset("Sprites/ui_next_button"), "sortingOrder": 50},
            {"type": "BoxCollider2D", "size": [1.8, 1.8]},
            {"type": "Animator", "controller": asset("Animations/ArrowPulse")},
            {"type": "StoryTimeTriggerOnClick", "aValue": "next"}], aActive=False,
            aTransform={"position": [8.92, -2.6, 0]}),
        obj("director", "Director", [{"type": "StoryTimeController", "identifier": name,
                                      "nextSceneName": aScene["next"],
                                      "allSequences": [{"sequence": ref("stage", "StoryTimeSequence"),
                                                        "behavior": "Destroy"}]}]),
        bookmark(bool(aScene.get("end"))),
    ]
    if aScene.get("end"):
        objects += [
            obj("banner", "TheEndBanner", [{"type": "Image", "sprite": asset("Sprites/ui_end_banner"),
                                            "raycastTarget": False},
                                           {"type": "Animator", "controller": asset("Animations/Banner")}],
                "canvas", rect((0, 470), (1400, 420)), aActive=False),
            label("banner_text", "banner", "THE END", 104, [1, 0.94, 0.59, 1], rect((0, 5), (1000, 180)), "Title"),
            obj("end", "EndGame", [{"type": "EndGame"}]),
        ]
    objects.append({"id": "overlay", "prefab": "Prefabs/ChapterOverlay", "override": {
        "SceneIdentifier": {"SceneIdentifier": {"actNumber": act, "prevScene": aScene["prev"],
                                                "nextScene": aScene["next"]}}}})
    write(CONTENT / "Scenes" / f"{name}.scene.json", objects)
    return seconds


def demo(aScene, aSeconds):
    """Taps the arrow a second after it shows and quits a few seconds into the next scene."""
    tap = math.ceil(aSeconds * FPS) + FPS
    events = [{"frame": tap, "tap": "NextArrow"}, {"frame": tap + 240, "quit": True}]
    path = CONTENT / "Demo" / f"{aScene['scene']}.input.json"
    path.write_text('{"events": [\n' + ",\n".join("  " + json.dumps(e) for e in events) + "\n]}\n",
                    encoding="utf-8")
    print(f"{path.relative_to(CONTENT)}: arrow at frame {tap}")


def main():
    for s in SCENES:
        demo(s, scene(s))


if __name__ == "__main__":
    main()
