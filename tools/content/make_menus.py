#!/usr/bin/python3
"""Writes the app's first scenes and the chapter overlay from the chapter list.

  content/Scenes/Splash.scene.json       the owner's and the publisher's splash, then the expansion check
  content/Scenes/TitleMenu.scene.json    Start Story, Activities (the chapter list, the colouring book), settings
  content/Prefabs/ChapterOverlay.prefab.json   pause button, chapter list, fade; story scenes carry one each
  content/Animations/Splash*, Loading*, ScreenFade*  the animations these use

The chapter list is content/Story/chapters.json: [{"scene", "title"}], title being the English text of a row of
the interface text table (tools/content/ui_text_keys.py); a chapter's number is its place in the list. A story
scene carries the overlay as a prefab instance that overrides its SceneIdentifier (actNumber, prevScene,
nextScene), plus a root object with an AppleTVInputHandler. Add a chapter by adding a row and running this again.

Run: /usr/bin/python3 tools/content/make_menus.py
"""

import json

from storylines import CONTENT, asset, call, ref, reference
from ui_text_keys import KEYS

SCENES = CONTENT / "Scenes"
PREFABS = CONTENT / "Prefabs"
ANIMATIONS = CONTENT / "Animations"
CHAPTERS = json.loads((CONTENT / "Story" / "chapters.json").read_text(encoding="utf-8"))

INK = [0.17, 0.13, 0.27, 1]
WHITE = [1, 1, 1, 1]
# The remote's highlight: a warm tint on top of the node's growth.
SELECTED = [1, 0.9, 0.55, 1]


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Writing
# ----------------------------------------------------------------------------------------------------------------


def write(aPath, aObjects):
    lines = ",\n".join("  " + json.dumps(o, ensure_ascii=False) for o in aObjects)
    aPath.write_text('{"objects": [\n' + lines + "\n]}\n", encoding="utf-8")
    print(f"{aPath.relative_to(CONTENT)}: {len(aObjects)} objects")


def write_json(aPath, aValue):
    aPath.write_text(json.dumps(aValue, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(f"{aPath.relative_to(CONTENT)}")


def rect(aPos=(0, 0), aSize=(100, 100), aAnchor=(0.5, 0.5), aPivot=(0.5, 0.5), aStretch=False):
    if aStretch:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"anchorMin": list(aAnchor), "anchorMax": list(aAnchor), "pivot": list(aPivot),
            "anchoredPosition": list(aPos), "sizeDelta": list(aSize)}


def obj(aId, aName, aComponents=(), aParent=None, aRect=None, aActive=True, aTag=None, aTransform=None):
    o = {"id": aId, "name": aName}
    if aTag:
        o["tag"] = aTag
    if not aActive:
        o["active"] = False
    if aParent:
        o["parent"] = aParent
    if aTransform:
        o["transform"] = aTransform
    if aRect:
        o["rect"] = aRect
    if aComponents:
        o["components"] = list(aComponents)
    return o


def label(aId, aParent, aKey, aSize=64, aColour=INK, aRect=None, aName="Label"):
    """A text label that takes its text from the interface table in the child's language."""
    return obj(aId, aName, [
        {"type": "Text", "text": "", "fontSize": aSize, "color": aColour, "raycastTarget": False},
        {"type": "Localization", "id": KEYS[aKey]}], aParent, aRect or rect(aStretch=True))


def button(aId, aName, aParent, aSprite, aRect, aClicks, aNode=None, aSfx=True, aExtra=()):
    """A UI button: picture, click calls, an optional remote node (row, column) and the tap sound."""
    components = [{"type": "Image", "sprite": asset(f"Sprites/{aSprite}")},
                  {"type": "Button", "selectedColor": SELECTED, "onClick": list(aClicks)}]
    if aNode is not None:
        components.append({"type": "NavigationNode", "row": aNode[0], "column": aNode[1]})
    if aSfx:
        components.append({"type": "MenuButton", "sfx": asset("Audio/sfx_tap")})
        components[1]["onClick"].insert(0, call(ref(aId, "MenuButton"), "PlaySound"))
    components.extend(aExtra)
    return obj(aId, aName, components, aParent, aRect)


def menu(aName, aNodes, aStart):
    return {"menuName": aName, "menuButtons": [ref(n, "NavigationNode") for n in aNodes],
            "startingRow": aStart[0], "startingColumn": aStart[1]}


def canvas(aId, aName, aOrder, aParent=None, aTag=None, aActive=True, aExtra=()):
    return obj(aId, aName, [{"type": "Canvas", "sortingOrder": aOrder}, *aExtra], aParent, aActive=aActive,
               aTag=aTag)


def camera():
    return obj("camera", "Main Camera", [
        {"type": "Camera", "orthographic": True, "orthographicSize": 7.68, "backgroundColor": [0, 0, 0, 1]},
        {"type": "AudioListener"}], aTag="MainCamera", aTransform={"position": [0, 0, -10]})


def remote():
    """The remote's handler for the run; the copy in every later scene removes itself."""
    return obj("remote", "Remote", [{"type": "AppleTVInputHandler"}])


def fade(aId, aParent, aController):
    """A black full-screen fade, clear until its animation runs."""
    return [
        canvas(aId, "Fade", 100, aParent, aTag="TransitionCanvas", aExtra=[
            {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
            {"type": "Animator", "controller": asset(f"Animations/{aController}")},
            {"type": "TransitionCanvas"}]),
        obj(f"{aId}_black", "Black", [{"type": "Image", "color": [0, 0, 0, 1]}], aId, rect(aStretch=True)),
    ]


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Animations
# ----------------------------------------------------------------------------------------------------------------


def curve(aProperty, aKeys, aPath=None, aType=None):
    out = {"property": aProperty, "keys": [list(k) for k in aKeys]}
    if aPath:
        out["path"] = aPath
    if aType:
        out["type"] = aType
    return out


def animations():
    # The owner's splash grows in, holds and hands over at its end.
    grow = [(0, 0.82), (0.6, 1.0), (2.6, 1.03), (3.0, 1.06)]
    write_json(ANIMATIONS / "SplashQuorvane.anim.json", {
        "length": 3.0,
        "curves": [curve("localScale.x", grow), curve("localScale.y", grow)],
        "events": [{"time": 3.0, "function": "CallQuorvane"}]})
    write_json(ANIMATIONS / "SplashQuorvane.controller.json", {
        "defaultState": "Show", "states": [{"name": "Show", "clip": "Animations/SplashQuorvane"}]})
    # The publisher's splash waits behind the owner's until "Intro", bounces in and hands over at its end.
    bounce = [(0, 0.7), (0.35, 1.08), (0.6, 0.97), (0.8, 1.0), (3.0, 1.0)]
    write_json(ANIMATIONS / "SplashLumetto.anim.json", {
        "length": 3.0,
        "curves": [curve("localScale.x", bounce), curve("localScale.y", bounce)],
        "events": [{"time": 3.0, "function": "CallLumetto"}]})
    write_json(ANIMATIONS / "SplashLumetto.controller.json", {
        "parameters": [{"name": "Intro", "type": "Trigger"}],
        "defaultState": "Wait",
        "states": [{"name": "Wait"}, {"name": "Show", "clip": "Animations/SplashLumetto"}],
        "transitions": [{"from": "Wait", "to": "Show", "conditions": [{"parameter": "Intro"}]}]})
    # The title's loading screen: the gear turns, then the menu loads the chosen scene.
    write_json(ANIMATIONS / "LoadingIn.anim.json", {
        "length": 1.5,
        "curves": [curve("localEulerAngles.z", [(0, 0), (1.5, -360)], "Gear"),
                   curve("alpha", [(0, 0), (0.3, 1), (1.5, 1)], None, "CanvasGroup")],
        "events": [{"time": 1.5, "function": "CallAction", "string": "FinishedLoadingAnimation"}]})
    write_json(ANIMATIONS / "Loading.controller.json", {
        "parameters": [{"name": "LoadIn", "type": "Trigger"}],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden"}, {"name": "LoadIn", "clip": "Animations/LoadingIn"}],
        "transitions": [{"from": "Hidden", "to": "LoadIn", "conditions": [{"parameter": "LoadIn"}]}]})
    # The fade to black: it takes the input and the sound as it starts.
    write_json(ANIMATIONS / "ScreenFadeOut.anim.json", {
        "length": 0.8,
        "curves": [curve("alpha", [(0, 0), (0.8, 1)], None, "CanvasGroup")],
        "events": [{"time": 0, "function": "BlockRaycast"}]})
    write_json(ANIMATIONS / "ScreenFade.controller.json", {
        "parameters": [{"name": "FadeIn", "type": "Trigger"}],
        "defaultState": "Clear",
        "states": [{"name": "Clear"}, {"name": "Dark", "clip": "Animations/ScreenFadeOut"}],
        "transitions": [{"from": "Clear", "to": "Dark", "conditions": [{"parameter": "FadeIn"}]}]})
    write_json(ANIMATIONS / "ScreenFadeFlag.controller.json", {
        "parameters": [{"name": "FadeIn", "type": "Bool"}],
        "defaultState": "Clear",
        "states": [{"name": "Clear"}, {"name": "Dark", "clip": "Animations/ScreenFadeOut"}],
        "transitions": [{"from": "Clear", "to": "Dark", "conditions": [{"parameter": "FadeIn", "equals": True}]}]})


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Chapter list (shared by the title menu and the overlay)
# ----------------------------------------------------------------------------------------------------------------


# The chapter rows: every chapter fits the list's view, so the list never needs to scroll.
ROW_STEP, ROW_HEIGHT, LIST_HEIGHT = 112, 104, 720


def chapter_rows(aPrefix, aParent, aClick, aMarkers):
    """One row per chapter, top to bottom. The remote's rows grow upwards, so the top chapter has the highest."""
    objects, nodes, markers = [], [], []
    count = len(CHAPTERS)
    for i, chapter in enumerate(CHAPTERS):
        row_id = f"{aPrefix}{i}"
        objects.append(button(row_id, f"Chapter{i}", aParent, "ui_chapter_row",
                              rect((0, -20 - ROW_HEIGHT / 2 - i * ROW_STEP), (1100, ROW_HEIGHT), (0.5, 1)),
                              [aClick(row_id, chapter["scene"])], (count - 1 - i, 0)))
        objects.append(label(f"{row_id}_title", row_id, chapter["title"], 64, aName="Title",
                             aRect=rect((40, 0), (-180, 0), (0, 0), (0.5, 0.5)) | {"anchorMax": [1, 1]}))
        if aMarkers:
            marker = f"{row_id}_marker"
            objects.append(obj(marker, "Marker", [{"type": "Image", "sprite": asset("Sprites/ui_chapter_marker"),
                                                  "raycastTarget": False}], row_id,
                               rect((80, 0), (90, 90), (0, 0.5)), aActive=False))
            markers.append(marker)
        nodes.append(row_id)
    return objects, nodes, markers


def chapter_list(aPrefix, aParent):
    """The scrolled list of chapters inside a panel: the view, its content and the handler that follows the remote."""
    view, content = f"{aPrefix}list", f"{aPrefix}content"
    height = 40 + len(CHAPTERS) * ROW_STEP
    return [
        obj(view, "ChapterList", [{"type": "Image", "color": [1, 1, 1, 0]},
                                  {"type": "ScrollRect", "content": ref(content)},
                                  {"type": "SceneSelectionHandler", "scrollRect": ref(view, "ScrollRect")}],
            aParent, rect((0, -20), (1160, LIST_HEIGHT))),
        obj(content, "Content", (), view, rect((0, 0), (1160, max(height, LIST_HEIGHT)), (0.5, 1), (0.5, 1))),
    ], content


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Splash
# ----------------------------------------------------------------------------------------------------------------


def splash():
    objects = [
        camera(), remote(),
        obj("permissions", "PermissionManager", [{"type": "PermissionManager"}]),
        obj("touch", "TouchHandler", [{"type": "StoryTimeTouchHandler"}]),
        obj("chain", "SplashChain", [{"type": "NewSplash", "lumettoAnim": ref("lumetto", "Animator"),
                                      "pSplash": ref("lumetto", "LumettoSplash"), "aObb": ref("obb"),
                                      "quorvaneSplash": ref("quorvane"), "lumettoSplash": ref("lumetto")}]),
        # The owner's splash lies in front of the publisher's, which waits for "Intro".
        obj("quorvane", "QuorvaneSplash", [
            {"type": "SpriteRenderer", "sprite": asset("Sprites/splash_quorvane"), "sortingOrder": 20},
            {"type": "Animator", "controller": asset("Animations/SplashQuorvane")},
            {"type": "QuorvaneSplash", "splash": ref("chain", "NewSplash")}], aTransform={"scale": [1.0, 1.0, 1]}),
        obj("lumetto", "LumettoSplash", [
            {"type": "SpriteRenderer", "sprite": asset("Sprites/splash_lumetto"), "sortingOrder": 10},
            {"type": "BoxCollider2D", "size": [20.48, 15.36]},
            {"type": "Animator", "controller": asset("Animations/SplashLumetto")},
            {"type": "QuorvaneSplash", "splash": ref("chain", "NewSplash")},
            {"type": "LumettoSplash", "aObb": ref("obb")}]),
        canvas("canvas", "Canvas", 10),
        label("skip", "canvas", "Skip >>>", 56, WHITE, rect((-60, 50), (600, 90), (1, 0), (1, 0)), "SkipLabel"),
        # The expansion check: hidden until both splashes are done.
        obj("obb", "ExpansionCheck", [
            {"type": "DownloadObbExample", "permissionDeniedDisplay": ref("denied"), "loadingText": ref("loading")},
            {"type": "Canvas", "sortingOrder": 20}], aActive=False),
        obj("obb_bg", "Backdrop", [{"type": "Image", "color": [0.07, 0.09, 0.25, 1]}], "obb", rect(aStretch=True)),
        label("loading", "obb", "Loading...", 80, WHITE, rect((0, 0), (1200, 140)), "LoadingText"),
        obj("denied", "PermissionScreen", (), "obb", rect(aStretch=True), aActive=False),
        obj("denied_panel", "Panel", [{"type": "Image", "sprite": asset("Sprites/ui_panel")}], "denied",
            rect((0, 40), (1500, 1100))),
        label("denied_text", "denied_panel", "Extra data is required to continue.  This app downloads in sections "
              "to comply with download size limits set by Google Play.  You must allow the app to write to an "
              "external location.  If you select Always Deny permissions, you can change this in your device's "
              "settings.", 50, INK, rect((0, 110), (1300, 700))),
        button("download", "DownloadButton", "denied_panel", "ui_button_orange", rect((0, 130), (640, 170), (0.5, 0)),
               [call(ref("download", "PermissionButton"), "Activate")], (0, 0),
               aExtra=[{"type": "PermissionButton", "downloader": ref("obb", "DownloadObbExample")}]),
        label("download_text", "download", "START DOWNLOAD", 50, WHITE),
        obj("nav", "Navigation", [{"type": "NavigationController",
                                    "definedMenus": [menu("Permission", ["download"], (0, 0))]}]),
    ]
    write(SCENES / "Splash.scene.json", objects)


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Title menu
# ----------------------------------------------------------------------------------------------------------------

TITLE_TEAM = [("vessik", -7.4, -5.6), ("fizzwick", -4.9, -5.9), ("dorrin", -2.6, -4.9), ("tormund", 2.6, -5.9),
              ("crankel", 4.9, -5.6), ("nimbrel", 7.3, -6.0)]


def finished_story():
    """The title menu's story: once the end of the story has stored "Activities", it shows the golden gear on the
    Activities button and in the Activities panel."""
    guid = "7e1d2f55"
    events = [
        {"type": "PlayerPrefsJump", "eventGuid": "f00-finished", "PlayerPrefsKey": "Activities",
         "jumpTo": {"value": 3, "label": "finished", "branchGuid": "f03-log"}},
        {"type": "DebugLog", "eventGuid": "f01-log", "message": "TitleMenu: the story is not finished yet"},
        {"type": "Jump", "eventGuid": "f02-done", "jumpTo": {"value": 6, "label": "end", "branchGuid": ""}},
        {"type": "DebugLog", "eventGuid": "f03-log", "message": "TitleMenu: the story is finished, the golden gear shows"},
        {"type": "ToggleGameObject", "eventGuid": "f04-badge", "value": True,
         "targetGameObject": reference("badge")},
        {"type": "ToggleGameObject", "eventGuid": "f05-prize", "value": True,
         "targetGameObject": reference("prize")},
    ]
    path = CONTENT / "Resources" / "StoryTime" / f"Finished_TitleMenu_{guid}_Timeline.json"
    path.write_text('{"scriptEvents": [\n' + ",\n".join("  " + json.dumps(e) for e in events) + "\n]}\n",
                    encoding="utf-8")
    print(f"{path.relative_to(CONTENT)}: {len(events)} events")
    cached = {"keyList": ["f04-badge", "f05-prize"],
              "valueList": [{"keyList": ["badge"], "valueList": [ref("activities_badge")]},
                            {"keyList": ["prize"], "valueList": [ref("act_prize")]}]}
    return [obj("finished", "Finished", [
        {"type": "StoryTimeSequence", "assetGUID": guid, "gameObjectName": "Finished", "activeSceneName": "TitleMenu",
         "cachedObjects": cached},
        {"type": "StoryTimeController", "identifier": "TitleMenu", "nextSceneName": "",
         "allSequences": [{"sequence": ref("finished", "StoryTimeSequence")}]}])]


def title_menu():
    import menus_grownups  # the gate, the settings page and the more-apps panel use the helpers above

    grownups, numbered_menus, named_menus = menus_grownups.title_objects()
    rows, row_nodes, _ = chapter_rows("act_", "act_content",
                                      lambda aId, aScene: call(ref("title_fade_owner", "StartButton"), "StartGame",
                                                               aScene), False)
    listing, _ = chapter_list("act_", "act_frame")
    objects = [
        camera(), remote(),
        obj("touch", "TouchHandler", [{"type": "StoryTimeTouchHandler"}]),
        obj("backdrop", "Backdrop", [{"type": "SpriteRenderer", "sprite": asset("Sprites/bg_city_dusk")}]),
    ]
    for name, x, y in TITLE_TEAM:
        objects.append({"id": f"team_{name}", "prefab": "Prefabs/Character", "name": name.capitalize(),
                        "transform": {"position": [x, y, 0], "scale": [0.5, 0.5, 1]},
                        "override": {"Body": {"SpriteRenderer": {"sprite": asset(f"Sprites/{name}")}}}})
    objects += [
        canvas("canvas", "Canvas", 0),
        obj("banner", "TitleBanner", [{"type": "Image", "sprite": asset("Sprites/ui_title_banner"),
                                       "raycastTarget": False},
                                      {"type": "Animator", "controller": asset("Animations/Banner")}],
            "canvas", rect((0, 470), (1400, 420))),
        button("start", "StartStoryButton", "canvas", "ui_button_orange", rect((-340, -40), (640, 170)),
               [call(ref("start", "MenuButton"), "CallAction", "StartStory")], (1, 0)),
        label("start_text", "start", "Start Story", 64, WHITE),
        # Back to the last story scene reached; the title menu shows it only when there is one.
        button("continue", "ContinueStoryButton", "canvas", "ui_button_blue", rect((340, -40), (640, 170)),
               [call(ref("continue", "MenuButton"), "CallAction", "ContinueStory")], (1, 1)),
        label("continue_text", "continue", "Continue Story", 56, WHITE),
        button("activities", "ActivitiesButton", "canvas", "ui_button_blue", rect((0, -250), (640, 170)),
               [call(ref("activities", "ActivitiesMenu"), "OpenActivities")], (0, 0),
               aExtra=[{"type": "ActivitiesMenu", "activitiesCanvas": ref("act_panel")}]),
        label("activities_text", "activities", "Activities", 64, WHITE),
        obj("activities_badge", "GoldenGearBadge", [{"type": "Image", "sprite": asset("Sprites/ui_golden_gear"),
                                                     "raycastTarget": False}],
            "activities", rect((-10, -10), (120, 120), (1, 1)), aActive=False),
        # The parent's settings behind the parental gate, and the publisher's other apps.
        button("settings", "SettingsButton", "canvas", "ui_gear_button", rect((-110, -110), (180, 180), (1, 1)),
               menus_grownups.SETTINGS_BUTTON_CLICKS, (2, 1)),
        button("moreapps_open", "MoreAppsButton", "canvas", "ui_moreapps_button",
               rect((110, -110), (180, 180), (0, 1)), menus_grownups.MOREAPPS_CLICKS, (2, -1)),
        obj("menu", "TitleMenu", [{"type": "TitleMenu", "loading": ref("loading"), "startButton": ref("start"),
                                   "continueButton": ref("continue"),
                                   "allButtons": [ref("start", "MenuButton"), ref("continue", "MenuButton"),
                                                  ref("loading", "MenuButton")]},
                                  {"type": "SceneControllerTitle", "activities": ref("act_panel"),
                                   "buttonStart": ref("start"), "buttonAgeGateSettings": ref("settings"),
                                   "buttonOptions": ref("settings")}]),
        # The activities: the chapter list and the colouring book.
        canvas("act_panel", "ActivitiesPanel", 30, aActive=False),
        obj("act_dim", "Dim", [{"type": "Image", "color": [0, 0, 0, 0.55]}], "act_panel", rect(aStretch=True)),
        obj("act_frame", "Panel", [{"type": "Image", "sprite": asset("Sprites/ui_panel"), "raycastTarget": False}],
            "act_panel", rect((0, 0), (1500, 1100))),
        label("act_header", "act_frame", "Friendship Stories:", 72, INK, rect((0, -80), (1200, 110), (0.5, 1))),
        *listing,
        *rows,
        button("paint", "ColouringBookButton", "act_frame", "ui_button_orange", rect((-230, 120), (560, 150), (0.5, 0)),
               [call(ref("paint", "PaintMenu"), "LoadPaintScene")], (-1, 0),
               aExtra=[{"type": "PaintMenu"}]),
        label("paint_text", "paint", "Bot-Paint", 60, WHITE),
        # What the end of the story promised: shown once the story has been finished (see finished_story()).
        obj("act_prize", "GoldenGear", [{"type": "Image", "sprite": asset("Sprites/ui_golden_gear"),
                                         "raycastTarget": False}],
            "act_frame", rect((110, 120), (150, 150), (0.5, 0)), aActive=False),
        label("act_prize_text", "act_prize", "You finished the story!", 40, INK,
              rect((230, 0), (420, 150), (1, 0.5)), "Text"),
        *finished_story(),
        button("act_close", "CloseButton", "act_frame", "ui_close_button", rect((-30, -30), (130, 130), (1, 1)),
               [call(ref("act_panel"), "SetActive", False), call(ref("nav", "NavigationController"), "SelectMenu", 0)],
               (len(CHAPTERS), 1)),
        # The loading screen of the start keys.
        obj("loading", "Loading", [{"type": "Canvas", "sortingOrder": 90},
                                   {"type": "CanvasGroup", "alpha": 0},
                                   {"type": "Animator", "controller": asset("Animations/Loading")},
                                   {"type": "MenuButton"}], aActive=False),
        obj("loading_bg", "Backdrop", [{"type": "Image", "color": [0.07, 0.09, 0.25, 1]}], "loading",
            rect(aStretch=True)),
        obj("loading_gear", "Gear", [{"type": "Image", "sprite": asset("Sprites/ui_loading_gear"),
                                      "raycastTarget": False}], "loading", rect((0, 120), (300, 300))),
        label("loading_text", "loading", "Loading...", 80, WHITE, rect((0, -160), (1000, 140))),
        obj("title_fade_owner", "ChapterStart", [{"type": "StartButton", "TransitionObject": ref("title_fade")}]),
        *fade("title_fade", None, "ScreenFadeFlag"),
        *grownups,
        obj("nav", "Navigation", [{"type": "NavigationController", "definedMenus": [
            menu("Title", ["start", "continue", "activities", "settings", "moreapps_open"], (1, 0)),
            *numbered_menus,
            menu("Scene Selection", row_nodes + ["paint", "act_close"], (len(CHAPTERS) - 1, 0)),
            *named_menus]}]),
    ]
    write(SCENES / "TitleMenu.scene.json", objects)


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Chapter overlay
# ----------------------------------------------------------------------------------------------------------------


def chapter_overlay():
    import menus_grownups
    rows, row_nodes, markers = chapter_rows(
        "ch_", "ch_content", lambda aId, aScene: call(ref("panel", "SceneSelectionMenu"), "TransitionToScene", aScene),
        True)
    listing, _ = chapter_list("ch_", "frame")
    objects = [
        obj("root", "ChapterOverlay", [{"type": "SceneSelection", "sceneSelectionObj": ref("panel")}]),
        menus_grownups.overlay_back_key(),
        obj("identifier", "SceneIdentifier", [{"type": "SceneIdentifier"}], "root", aTag="SceneIdentifier"),
        canvas("hud", "HudCanvas", 40, "root"),
        button("pause", "PauseButton", "hud", "ui_pause_button", rect((110, -110), (150, 150), (0, 1)),
               [call(ref("root", "SceneSelection"), "PressSceneButton")], (0, 0)),
        # The overlay: shown by the pause (or a focus loss) over everything but the fade.
        canvas("panel", "SelectionPanel", 60, "root", "SelectionCanvas", False, [
            {"type": "SceneSelectionMenu", "highlightedSpaces": [ref(m) for m in markers]},
            {"type": "ActivitiesMenu", "activitiesCanvas": ref("frame")}]),
        obj("dim", "Dim", [{"type": "Image", "color": [0, 0, 0, 0.6]}], "panel", rect(aStretch=True)),
        obj("frame", "Panel", [{"type": "Image", "sprite": asset("Sprites/ui_panel"), "raycastTarget": False}],
            "panel", rect((0, 0), (1500, 1100))),
        label("header", "frame", "Friendship Stories:", 72, INK, rect((0, -80), (1200, 110), (0.5, 1))),
        *listing,
        *rows,
        button("home", "ReturnToTitleButton", "frame", "ui_button_orange", rect((-260, 120), (480, 150), (0.5, 0)),
               [call(ref("panel", "SceneSelectionMenu"), "TransitionToScene", "TitleMenu")], (-1, 0)),
        label("home_text", "home", "Return to Title", 44, WHITE),
        button("resume", "ContinueButton", "frame", "ui_button_blue", rect((260, 120), (480, 150), (0.5, 0)),
               [call(ref("root", "SceneSelection"), "CloseSceneSelection")], (-1, 1)),
        label("resume_text", "resume", "Continue", 56, WHITE),
        *fade("fade", "root", "ScreenFade"),
        obj("nav", "Navigation", [{"type": "NavigationController", "definedMenus": [
            # Nothing is selected in the story until the remote moves: the select press is the story's there.
            menu("Story", ["pause"], (9, 9)),
            menu("Scene Selection", row_nodes + ["home", "resume"], (len(CHAPTERS) - 1, 0))]}], "root"),
    ]
    write(PREFABS / "ChapterOverlay.prefab.json", objects)


if __name__ == "__main__":
    import menus_grownups

    animations()
    menus_grownups.animations()
    splash()
    title_menu()
    chapter_overlay()
