#!/usr/bin/python3
"""Writes GearlingsTogether, a story scene of three pages turned with the page arrows: the Gearlings introduce
themselves, two or three to a page. Each page is a story controller that tells its lines once and then waits for
"Restart", which the arrows send when the page is shown again. Past the last page the arrows go on to
RobotSelection, before the first back to FriendshipStory. The scene carries the chapter overlay.

  content/Scenes/GearlingsTogether.scene.json
  content/Resources/StoryTime/PageN_GearlingsTogether_<guid>_Timeline.json

Needs the voices (make_voices.py) for the clips' lengths. Run: /usr/bin/python3 tools/content/make_pages.py
"""

import json

from make_menus import (CHAPTERS, WHITE, asset, button, call, camera, canvas, obj, ref, rect, remote, write)
from storylines import AUDIO, CONTENT, bookmark, reference, sound_seconds

SCENE = "GearlingsTogether"
STORY = CONTENT / "Resources" / "StoryTime"

# Each page: its backdrop, who stands on it (name, x, y) and the clips told in order with who hops as they speak.
PAGES = [
    ("bg_city_dusk", [("vessik", -3.2, -4.1), ("fizzwick", 3.2, -4.3)],
     [("vo_gt_01_narrator", None), ("vo_gt_02_vessik", "vessik"), ("vo_gt_03_fizzwick", "fizzwick")]),
    ("bg_firehouse_alarm", [("dorrin", -3.2, -2.6), ("tormund", 3.2, -4.3)],
     [("vo_gt_04_dorrin", "dorrin"), ("vo_gt_05_tormund", "tormund")]),
    ("bg_road_out", [("crankel", -3.4, -4.1), ("nimbrel", 3.2, -4.3)],
     [("vo_gt_06_crankel", "crankel"), ("vo_gt_07_nimbrel", "nimbrel"), ("vo_gt_08_narrator", None)]),
]
GUIDS = ["6b1d2e40", "8c3f4a51", "9d5e6b62"]


def timeline(aIndex, aClips):
    """The page's events and the table of what their references name."""
    n = aIndex + 1
    events = [{"type": "DebugLog", "eventGuid": f"p{n}-00-log", "message": f"{SCENE}: page {n}"},
              {"type": "WaitForSeconds", "eventGuid": f"p{n}-01-settle", "secondsToWait": 0.4}]
    table = {}
    for i, (clip, hopper) in enumerate(aClips):
        if hopper:
            guid = f"p{n}-{i}a-hop"
            events.append({"type": "AnimatorTrigger", "eventGuid": guid, "triggerName": "Hop",
                           "targetAnimator": reference(hopper)})
            table[guid] = (hopper, ref(f"p{n}_{hopper}/body", "Animator"))
        guid = f"p{n}-{i}b-say"
        events.append({"type": "PlaySound", "eventGuid": guid, "channel": "vo", "loop": False, "volume": 1.0,
                       "sound": reference(clip)})
        table[guid] = (clip, asset(f"Audio/{clip}"))
        events.append({"type": "WaitForSeconds", "eventGuid": f"p{n}-{i}c-listen",
                       "secondsToWait": round(sound_seconds(AUDIO / f"{clip}.ogg") + 0.3, 2)})
    events += [{"type": "DebugLog", "eventGuid": f"p{n}-90-log", "message": f"{SCENE}: page {n} told"},
               {"type": "WaitForString", "eventGuid": f"p{n}-91-restart", "stringToWaitFor": "Restart"},
               {"type": "DebugLog", "eventGuid": f"p{n}-92-log", "message": f"{SCENE}: page {n} again"},
               {"type": "Jump", "eventGuid": f"p{n}-93-again", "jumpTo": {"value": 0, "label": "start",
                                                                          "branchGuid": f"p{n}-00-log"}}]
    path = STORY / f"Page{n}_{SCENE}_{GUIDS[aIndex]}_Timeline.json"
    path.write_text('{"scriptEvents": [\n' + ",\n".join("  " + json.dumps(e) for e in events) + "\n]}\n",
                    encoding="utf-8")
    print(f"{path.relative_to(CONTENT)}: {len(events)} events")
    return {"keyList": list(table), "valueList": [{"keyList": [name], "valueList": [value]}
                                                  for name, value in table.values()]}


def scene():
    act = next(i for i, c in enumerate(CHAPTERS) if c["scene"] == SCENE)
    objects = [camera(), remote(), obj("touch", "TouchHandler", [{"type": "StoryTimeTouchHandler"}]),
               canvas("canvas", "Canvas", 0), {"id": "captions", "prefab": "Prefabs/CaptionBar", "parent": "canvas"}]
    pages = []
    for i, (backdrop, team, clips) in enumerate(PAGES):
        n = i + 1
        page = f"p{n}"
        pages.append(page)
        objects.append(obj(page, f"Page{n}", [
            {"type": "StoryTimeSequence", "assetGUID": GUIDS[i], "gameObjectName": f"Page{n}",
             "activeSceneName": SCENE, "cachedObjects": timeline(i, clips)},
            {"type": "StoryTimeController", "identifier": f"{SCENE}Page{n}", "nextSceneName": "",
             "allSequences": [{"sequence": ref(page, "StoryTimeSequence")}]},
            {"type": "NavigationArrowIndexer"}], aActive=i == 0))
        objects.append(obj(f"{page}_bg", "Backdrop", [{"type": "SpriteRenderer", "sprite": asset(f"Sprites/{backdrop}")}],
                           page))
        for name, x, y in team:
            objects.append({"id": f"{page}_{name}", "prefab": "Prefabs/Character", "name": name.capitalize(),
                            "parent": page, "transform": {"position": [x, y, 0], "scale": [0.7, 0.7, 1]},
                            "override": {"Body": {"SpriteRenderer": {"sprite": asset(f"Sprites/{name}")}}}})
    objects += [
        obj("arrows", "PageArrows", [{"type": "NavigationArrows", "controllers": [ref(p) for p in pages]}],
            "canvas", rect(aStretch=True), aTag="NavArrow"),
        button("previous", "PreviousPage", "arrows", "ui_page_arrow_left", rect((120, 420), (170, 170), (0, 0)),
               [call(ref("arrows", "NavigationArrows"), "MoveToPrevious")], (0, 0)),
        button("next", "NextPage", "arrows", "ui_page_arrow_right", rect((-120, 420), (170, 170), (1, 0)),
               [call(ref("arrows", "NavigationArrows"), "MoveToNext")], (0, 2)),
        bookmark(),
        # The chapter overlay, told which chapter this is; the remote's story menu holds the pause and the arrows.
        {"id": "overlay", "prefab": "Prefabs/ChapterOverlay", "override": {
            "HudCanvas/PauseButton": {"NavigationNode": {"row": 1}},
            "SceneIdentifier": {"SceneIdentifier": {"actNumber": act, "prevScene": "FriendshipStory",
                                                    "nextScene": "RobotSelection"}},
            "Navigation": {"NavigationController": {"definedMenus": [
                {"menuName": "Story", "startingRow": 0, "startingColumn": 2,
                 "menuButtons": [ref("overlay/pause", "NavigationNode"), ref("previous", "NavigationNode"),
                                 ref("next", "NavigationNode")]},
                "SCENE_SELECTION"]}}}},
    ]
    return objects


def main():
    objects = scene()
    # The overlay's own chapter menu, as the prefab holds it, with its ids inside this instance.
    prefab = json.loads((CONTENT / "Prefabs" / "ChapterOverlay.prefab.json").read_text(encoding="utf-8"))
    nav = next(o for o in prefab["objects"] if o["id"] == "nav")
    selection = json.loads(json.dumps(nav["components"][0]["definedMenus"][1]).replace('"ref": "', '"ref": "overlay/'))
    menus = objects[-1]["override"]["Navigation"]["NavigationController"]["definedMenus"]
    menus[1] = selection
    write(CONTENT / "Scenes" / f"{SCENE}.scene.json", objects)


if __name__ == "__main__":
    main()
