#!/usr/bin/python3
"""Writes the mini-game scenes of the chase, their story scripts, animations and scripted demo runs:

  RobotSelection   the child chooses the Gearling who goes after Zorbit (six heroes and a locked mystery place);
                   the story branches on the choice; on to TransformPuzzle two seconds after Next
  TransformPuzzle  four glowing gears charge the gauge, the Gearmobile's four pieces snap together, Harrow speaks
  GasCanisters     canisters pop out of five pipes; fifteen hits clear the road; on to OffToTheRace

Run: /usr/bin/python3 tools/content/make_minigame_scenes.py (after make_voices.py: the waits follow the clips)
"""

import json

from storylines import CONTENT, asset, bookmark, call, ref, sound_seconds

GEARLINGS = ["Vessik", "Fizzwick", "Dorrin", "Tormund", "Crankel", "Nimbrel"]
STORY = CONTENT / "Resources" / "StoryTime"


def seconds(aClip):
    return round(sound_seconds(CONTENT / "Audio" / f"{aClip}.ogg"), 2)


def rect(aPos, aSize, aAnchor=(0, 0), aPivot=(0.5, 0.5)):
    return {"anchorMin": list(aAnchor), "anchorMax": list(aAnchor), "pivot": list(aPivot),
            "anchoredPosition": list(aPos), "sizeDelta": list(aSize)}


def common(aBackdrop, aTint=(1, 1, 1, 1)):
    return [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 7.68,
                         "backgroundColor": [0, 0, 0, 1]}, {"type": "AudioListener"}]},
        {"id": "touch", "name": "TouchHandler", "components": [{"type": "StoryTimeTouchHandler"}]},
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}]},
        {"id": "captions", "prefab": "Prefabs/CaptionBar", "parent": "canvas"},
        {"id": "bg", "name": "Backdrop", "components": [{"type": "SpriteRenderer", "sprite": asset(aBackdrop),
                                                         "color": list(aTint)}]},
    ]


class Script:
    """A story script: events in order, each with its by-name references, and labels for branch targets."""

    def __init__(self, aScene, aObject, aGuid):
        self.scene, self.object, self.guid = aScene, aObject, aGuid
        self.events, self.refs, self.labels = [], [], {}

    def label(self, aName):
        self.labels[aName] = len(self.events)

    def add(self, aType, aFields=None, **aRefs):
        """aRefs: field -> (reference name, scene value)."""
        guid = f"{self.guid}-{len(self.events):02d}"
        event = {"type": aType, "eventGuid": guid, **(aFields or {})}
        names, values = [], []
        for field, (name, value) in aRefs.items():
            event[field] = {"name": name, "referenceType": "Reference", "dictionaryName": ""}
            names.append(name)
            values.append(value)
        if names:
            self.refs.append((guid, names, values))
        self.events.append(event)

    def log(self, aMessage):
        self.add("DebugLog", {"message": aMessage})

    def say(self, aClip, aChannel="vo"):
        self.add("PlaySound", {"channel": aChannel, "loop": False, "volume": 1.0},
                 sound=(aClip, asset(f"Audio/{aClip}")))

    def wait(self, aSeconds):
        self.add("WaitForSeconds", {"secondsToWait": aSeconds})

    def wait_string(self, aString):
        self.add("WaitForString", {"stringToWaitFor": aString})

    def jump(self, aLabel):
        self.add("Jump", {"jumpTo": {"value": aLabel, "label": aLabel, "branchGuid": f"{self.guid}-{aLabel}"}})

    def answer_each(self, aString, aMessage, aAnswer):
        """Waits for aString, logs aMessage and answers with aAnswer(self); the same again for every later one."""
        self.label("again")
        self.wait_string(aString)
        self.log(aMessage)
        aAnswer(self)
        self.jump("again")

    def ancillary(self, aCategory, aVoices="voices"):
        self.add("CallAncillaryVO", {"ancillaryCategory": aCategory, "channel": "vo", "loop": False, "volume": 1.0},
                 ancillaryVOController=("voices", ref(aVoices)))

    def robot_branch(self):
        """BotSelectionBranch to the labels of the six robots (branch_<robot>)."""
        self.add("BotSelectionBranch", {g.lower(): {"value": f"branch_{g}", "label": g, "branchGuid": f"{self.guid}-{g}"}
                                        for g in GEARLINGS})

    def resolve(self):
        def fix(aValue):
            if isinstance(aValue, dict):
                if "branchGuid" in aValue and isinstance(aValue["value"], str):
                    return {**aValue, "value": self.labels[aValue["value"]]}
                return {k: fix(v) for k, v in aValue.items()}
            return aValue
        return [fix(e) for e in self.events]

    def sequence_object(self, aId, aName=None):
        name = aName or self.object
        return {"id": aId, "name": name, "components": [{
            "type": "StoryTimeSequence", "assetGUID": self.guid, "gameObjectName": name,
            "activeSceneName": self.scene,
            "cachedObjects": {"keyList": [g for g, _, _ in self.refs],
                              "valueList": [{"keyList": n, "valueList": v} for _, n, v in self.refs]}}]}

    def write(self):
        path = STORY / f"{self.object}_{self.scene}_{self.guid}_Timeline.json"
        path.write_text(json.dumps({"scriptEvents": self.resolve()}, ensure_ascii=False, indent=1) + "\n",
                        encoding="utf-8")


def controller(aId, aName, aIdentifier, aNext, aSequences):
    return {"id": aId, "name": aName, "components": [{
        "type": "StoryTimeController", "identifier": aIdentifier, "nextSceneName": aNext,
        "allSequences": [{"sequence": ref(s, "StoryTimeSequence")} for s in aSequences]}]}


def voices(aCategories):
    """The scene's incidental lines: (name, line kind, from the other robots, priority)."""
    categories = []
    for name, kind, others, priority in aCategories:
        categories.append({"categoryName": name, "useVOFromOtherBots": others, "enableCaptions": True,
                           "priorityLevel": priority,
                           "listOfVos": [{"currentBot": g, "voLine": asset(f"Audio/vo_av_{g.lower()}_{kind}")}
                                         for g in GEARLINGS]})
    return {"id": "voices", "name": "IncidentalVoices",
            "components": [{"type": "AncillaryVOController", "categories": categories}]}


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Animations
# ----------------------------------------------------------------------------------------------------------------


def write_json(aPath, aData):
    aPath.write_text(json.dumps(aData, indent=1) + "\n", encoding="utf-8")


def clip(aName, aLength, aCurves, aEvents=()):
    write_json(CONTENT / "Animations" / f"{aName}.anim.json",
               {"length": aLength, "curves": aCurves,
                "events": [{"time": t, "function": f, "string": s, "int": 0, "float": 0, "object": None}
                           for t, f, s in aEvents]})


def curve(aProperty, aKeys, aType=None):
    c = {"property": aProperty, "keys": [list(k) for k in aKeys]}
    if aType:
        c["type"] = aType
    return c


def animator(aName, aParameters, aDefault, aStates, aTransitions):
    write_json(CONTENT / "Animations" / f"{aName}.controller.json",
               {"parameters": [{"name": n, "type": t} for n, t in aParameters], "defaultState": aDefault,
                "states": aStates, "transitions": aTransitions})


# A canister's flight, relative to its pipe's mouth: it rises out of the pipe and hovers at HOVER (where the aim
# point is) from TAP_ON to TAP_OFF, wobbling its own way; then lets its gas go and leaves in its direction.
HOVER = 2.6
TAP_ON, TAP_OFF, GAS, END = 0.45, 2.25, 2.3, 2.9
FLIGHTS = {
    "Right": ((END, 3.6), (END, HOVER + 0.8), -25),
    "Left": ((END, -3.6), (END, HOVER + 0.8), 25),
    "Up": ((END, 0.0), (END, HOVER + 4.5), 0),
    "Down": ((END, 0.0), (END, -1.4), 8),
    "DownTrue": ((2.6, 0.0), (END, -1.4), -8),
}


def animations():
    clip("BotIdle", 1.0, [curve("localPosition.y", [(0, 0), (1, 0)])])
    clip("BotChosen", 0.5, [curve("localPosition.y", [(0, 0), (0.2, 0.6), (0.5, 0)]),
                            curve("localScale.y", [(0, 1), (0.1, 0.9), (0.25, 1.06), (0.5, 1)])])
    animator("BotSelect", [("Selected", "Bool")], "Idle",
             [{"name": "Idle", "clip": "Animations/BotIdle", "loop": True},
              {"name": "Chosen", "clip": "Animations/BotChosen"}],
             [{"from": "Idle", "to": "Chosen", "conditions": [{"parameter": "Selected", "equals": True}]}])
    clip("FadeClear", 1.0, [curve("color.a", [(0, 0), (1, 0)], "SpriteRenderer")])
    clip("FadeOut", 1.5, [curve("color.a", [(0, 0), (1.5, 1)], "SpriteRenderer")])
    animator("SceneFade", [("FadeIn", "Bool")], "Clear",
             [{"name": "Clear", "clip": "Animations/FadeClear", "loop": True},
              {"name": "FadeIn", "clip": "Animations/FadeOut"}],
             [{"from": "Clear", "to": "FadeIn", "conditions": [{"parameter": "FadeIn", "equals": True}]}])

    clip("CanisterWait", 1.0, [curve("localPosition.y", [(0, -1.4), (1, -1.4)])])
    states = [{"name": "Wait", "clip": "Animations/CanisterWait", "loop": True}]
    transitions = []
    for name, ((tx, x), (ty, y), tilt) in FLIGHTS.items():
        clip(f"Canister{name}", END,
             [curve("localPosition.y", [(0, -1.4), (TAP_ON, HOVER), (1.0, HOVER + 0.15), (1.6, HOVER - 0.15),
                                        (TAP_OFF, HOVER), (ty, y)]),
              curve("localPosition.x", [(0, 0), (TAP_OFF, 0), (tx, x)]),
              curve("localEulerAngles.z", [(0, 0), (0.8, tilt * 0.3), (1.6, -tilt * 0.3), (TAP_OFF, 0), (END, tilt)])],
             [(TAP_ON, "TapOK", ""), (TAP_OFF, "TapNotOK", ""), (GAS, "ReleaseGas", ""), (END, "KillCanister", "")])
        states.append({"name": name, "clip": f"Animations/Canister{name}"})
        transitions.append({"from": "Wait", "to": name, "conditions": [{"parameter": name}]})
    animator("Canister", [(n, "Trigger") for n in FLIGHTS], "Wait", states, transitions)

    clip("BannerPop", 1.0, [curve("localScale.x", [(0, 0), (0.3, 1.1), (0.5, 1)]),
                            curve("localScale.y", [(0, 0), (0.3, 1.1), (0.5, 1)])],
         [(0.8, "TriggerString", "cleared")])
    animator("ClearBanner", [], "Pop", [{"name": "Pop", "clip": "Animations/BannerPop"}], [])

    clip("BotStand", 1.0, [curve("localPosition.y", [(0, 0), (1, 0)])])
    clip("BotSpeak", 0.6, [curve("localPosition.y", [(0, 0), (0.25, 0.4), (0.6, 0)])], [(0.05, "PlayBotVO", "")])
    animator("PuzzleBot", [("Speak", "Trigger")], "Stand",
             [{"name": "Stand", "clip": "Animations/BotStand", "loop": True},
              {"name": "Speak", "clip": "Animations/BotSpeak"}],
             [{"from": "Stand", "to": "Speak", "conditions": [{"parameter": "Speak"}]},
              {"from": "Speak", "to": "Stand", "exitTime": 1}])

    clip("GaugeRest", 1.0, [curve("localScale.x", [(0, 1), (1, 1)])])
    clip("GaugeFull", 0.6, [curve("localScale.x", [(0, 1), (0.2, 1.08), (0.6, 1)]),
                            curve("localScale.y", [(0, 1), (0.2, 1.25), (0.6, 1)])], [(0.0, "PlayFillSFX", "")])
    animator("Gauge", [("Full", "Trigger")], "Rest",
             [{"name": "Rest", "clip": "Animations/GaugeRest", "loop": True},
              {"name": "Full", "clip": "Animations/GaugeFull"}],
             [{"from": "Rest", "to": "Full", "conditions": [{"parameter": "Full"}]},
              {"from": "Full", "to": "Rest", "exitTime": 1}])


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] RobotSelection
# ----------------------------------------------------------------------------------------------------------------

NEXT_AT = (1880, 420)  # the Next button's centre in canvas units


def robot_selection():
    scene = "RobotSelection"
    objects = common("Sprites/bg_firehouse_alarm", (0.62, 0.6, 0.72, 1))
    objects.append({"id": "plate", "name": "NamePlate", "parent": "canvas", "rect": rect((1024, 1390), (800, 160)),
                    "components": [{"type": "Image", "sprite": asset("Sprites/ui_name_plate"),
                                    "raycastTarget": False}]})
    objects.append({"id": "name", "name": "RobotName", "parent": "plate",
                    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, -30]},
                    "components": [{"type": "Text", "text": "?", "fontSize": 84, "color": [0.17, 0.13, 0.27, 1],
                                   "raycastTarget": False}]})
    objects.append({"id": "next", "name": "NextButton", "parent": "canvas", "active": False,
                    "rect": rect(NEXT_AT, (220, 220)),
                    "components": [{"type": "Image", "sprite": asset("Sprites/ui_next_button")},
                                   {"type": "Button", "onClick": [
                                       call(ref("selection", "BotSelectionController"), "SceneTransition",
                                            "TransformPuzzle"),
                                       call(ref("director", "StoryTimeController"), "Trigger", "next")]}]})
    places = GEARLINGS[:3] + ["Mystery"] + GEARLINGS[3:]
    bots = {}
    for i, name in enumerate(places):
        x = -8.1 + i * 2.7
        key = name.lower()
        slot, bot = f"slot_{key}", f"bot_{key}"
        bots[name] = bot
        objects.append({"id": slot, "name": f"{name}Place", "transform": {"position": [x, -1.6 + (i % 2) * 0.5, 0],
                                                                         "scale": [0.52, 0.52, 1]}})
        locked = name == "Mystery"
        standard = "sel_mystery" if locked else key
        objects.append({"id": bot, "name": name, "parent": slot, "components": [
            {"type": "SpriteRenderer", "sprite": asset(f"Sprites/{standard}"), "sortingOrder": 10},
            {"type": "BoxCollider2D", "size": [3.6, 4.6]},
            {"type": "Animator", "controller": asset("Animations/BotSelect")},
            {"type": "BotSelectionBot", "controller": ref("selection"), "botName": "?????" if locked else name,
             "nameDisplay": ref("name", "Text"), "nextButton": ref("next"),
             "standardSprite": asset(f"Sprites/{standard}"),
             "selectedSprite": asset("Sprites/sel_mystery" if locked else f"Sprites/sel_{key}_on"),
             "nextButtonOK": asset("Sprites/ui_next_button"), "nextButtonLocked": asset("Sprites/ui_next_locked"),
             "selectedSFX": asset("Audio/sfx_tap")}]})
    objects.append({"id": "fade", "name": "Fade", "transform": {"position": [0, 0, -1], "scale": [34, 26, 1]},
                    "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/fade_black"),
                                    "color": [1, 1, 1, 0], "sortingOrder": 100},
                                   {"type": "Animator", "controller": asset("Animations/SceneFade")}]})
    objects.append({"id": "selection", "name": "Selection", "components": [
        {"type": "BotSelectionController", **{g.lower(): ref(bots[g]) for g in GEARLINGS},
         "TransitionObject": ref("fade"), "sceneTrans": ""},
        {"type": "SceneControllerBotSelection", "bots": [ref(bots[n], "BotSelectionBot") for n in places]}]})
    objects.append(voices([("pick", "pick", True, 1)]))

    choose = Script(scene, "Choose", "b7d4e210")
    choose.log("RobotSelection: who will go after Zorbit?")
    choose.say("vo_rs_01_narrator")
    choose.wait_string("next")
    choose.add("ToggleGameObject", {"value": False}, targetGameObject=("chatter", ref("chatter")))
    choose.robot_branch()
    choose.log("RobotSelection: nobody was chosen")
    choose.jump("end")
    for g in GEARLINGS:
        choose.label(f"branch_{g}")
        choose.log(f"RobotSelection: {g} goes after Zorbit")
        choose.say(f"vo_rs_{g.lower()}_narrator")
        choose.jump("end")
    choose.label("end")
    choose.wait(10.0)  # the screen fades and the next scene loads first

    # Until a Gearling is chosen, one of them asks to be picked every few seconds.
    chatter = Script(scene, "Chatter", "c3a9f5b1")
    chatter.label("again")
    chatter.wait(round(seconds("vo_rs_01_narrator") + 2.5, 2))
    chatter.ancillary("pick")
    chatter.jump("again")

    objects.append(choose.sequence_object("choose"))
    objects.append(chatter.sequence_object("chatter_seq"))
    objects.append(controller("director", "Director", scene, "", ["choose"]))
    objects.append({**controller("chatter", "Chatter", "RobotSelectionChatter", "", ["chatter_seq"])})
    return scene, objects, [choose, chatter]


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] TransformPuzzle
# ----------------------------------------------------------------------------------------------------------------

GEARS_AT = [(260, 1150), (1788, 1150), (260, 720), (1788, 720)]


def transform_puzzle():
    scene = "TransformPuzzle"
    objects = common("Sprites/bg_road_out", (0.75, 0.75, 0.85, 1))
    # The pieces lie about, out of place, until the gauge is full.
    for id_, name, sprite, pos, order in (("tl", "TopLeftPiece", "puzzle_tl", [-5.2, 3.0, 0], 5),
                                          ("tr", "TopRightPiece", "puzzle_tr", [4.6, 3.8, 0], 6),
                                          ("bl", "BottomLeftPiece", "puzzle_bl", [-3.6, -1.4, 0], 7),
                                          ("br", "BottomRightPiece", "puzzle_br", [5.6, -0.6, 0], 8)):
        objects.append({"id": id_, "name": name, "transform": {"position": pos}, "components": [
            {"type": "SpriteRenderer", "sprite": asset(f"Sprites/{sprite}"), "sortingOrder": order}]})
    objects.append({"id": "harrow_spot", "name": "HarrowSpot", "transform": {"position": [7.9, -3.9, 0],
                                                                            "scale": [0.42, 0.42, 1]}})
    objects.append({"id": "harrow", "name": "Harrow", "parent": "harrow_spot", "components": [
        {"type": "SpriteRenderer", "sprite": asset("Sprites/harrow"), "sortingOrder": 20},
        {"type": "Animator", "controller": asset("Animations/PuzzleBot")},
        {"type": "PuzzleBot", "voSet": [asset(f"Audio/vo_tp_bot_0{i}_harrow") for i in (1, 2, 3)]}]})
    objects.append({"id": "gauge", "name": "PowerGauge", "parent": "canvas", "rect": rect((1024, 1400), (640, 80)),
                    "components": [{"type": "Image", "sprite": asset("Sprites/gauge_back")},
                                   {"type": "Slider", "fillRect": ref("gauge_fill", "RectTransform"),
                                    "interactable": False},
                                   {"type": "Animator", "controller": asset("Animations/Gauge")},
                                   {"type": "SliderSFX", "fillSFX": asset("Audio/sfx_whoosh")},
                                   {"type": "FillGaugeController", "maxPickups": 4, "slider": ref("gauge", "Slider"),
                                    "onPickup": asset("Audio/sfx_tap")}]})
    objects.append({"id": "gauge_fill", "name": "Fill", "parent": "gauge",
                    "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
                    "components": [{"type": "Image", "sprite": asset("Sprites/gauge_fill"), "raycastTarget": False}]})
    for i, at in enumerate(GEARS_AT):
        objects.append({"id": f"gear{i}", "name": f"Gear{i}", "parent": "canvas", "rect": rect(at, (200, 200)),
                        "components": [{"type": "Image", "sprite": asset("Sprites/puzzle_gear")},
                                       {"type": "Button", "onClick": [
                                           call(ref("gauge", "FillGaugeController"), "IncrementPickup"),
                                           call(ref(f"gear{i}"), "SetActive", False)]}]})

    puzzle = Script(scene, "Puzzle", "e51b07c2")
    puzzle.log("TransformPuzzle: the Gearmobile is in pieces")
    puzzle.say("vo_tp_01_narrator")
    puzzle.add("WaitForFullGauge")
    puzzle.log("TransformPuzzle: the gauge is full")
    puzzle.add("AnimatorTrigger", {"triggerName": "Full"}, targetAnimator=("gauge", ref("gauge", "Animator")))
    puzzle.wait(0.6)
    puzzle.add("PositionPuzzle", topLeft=("tl", ref("tl")), topRight=("tr", ref("tr")),
               bottomLeft=("bl", ref("bl")), bottomRight=("br", ref("br")))
    puzzle.log("TransformPuzzle: the pieces are together")
    puzzle.add("AnimatorTrigger", {"triggerName": "Speak"}, targetAnimator=("harrow", ref("harrow", "Animator")))
    puzzle.wait(round(max(seconds(f"vo_tp_bot_0{i}_harrow") for i in (1, 2, 3)) + 0.3, 2))
    puzzle.robot_branch()
    puzzle.log("TransformPuzzle: nobody takes the wheel")
    puzzle.jump("drive")
    for g in GEARLINGS:
        puzzle.label(f"branch_{g}")
        puzzle.log(f"TransformPuzzle: {g} takes the wheel")
        puzzle.jump("drive")
    puzzle.label("drive")
    puzzle.say("vo_tp_02_narrator")
    puzzle.wait(round(seconds("vo_tp_02_narrator") + 0.5, 2))
    puzzle.log("TransformPuzzle: on to the gas canisters")

    objects.append(puzzle.sequence_object("puzzle"))
    objects.append(controller("director", "Director", scene, "GasCanisters", ["puzzle"]))
    return scene, objects, [puzzle]


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] GasCanisters
# ----------------------------------------------------------------------------------------------------------------

PIPES_X = [-8.0, -4.8, -1.6, 1.6, 4.8, 8.0]
PIPE_Y, MOUTH = -3.7, 0.75


def gas_canisters():
    scene = "GasCanisters"
    objects = common("Sprites/bg_road_out", (0.85, 0.85, 0.95, 1))
    objects.append({"id": "pipes", "name": "Pipes"})
    for i, x in enumerate(PIPES_X):
        capped = i == len(PIPES_X) - 1  # the last spawn point is never used: its pipe is capped
        objects.append({"id": f"pipe{i}", "name": f"Pipe{i}", "parent": "pipes", "transform": {"position": [x, PIPE_Y, 0]},
                        "components": [{"type": "SpriteRenderer", "sprite": asset(
                            "Sprites/gas_pipe_capped" if capped else "Sprites/gas_pipe"), "sortingOrder": 40}]})
        objects.append({"id": f"mouth{i}", "name": "Mouth", "parent": f"pipe{i}", "transform": {"position": [0, MOUTH, 0]}})
        objects.append({"id": f"aim{i}", "name": "Aim", "parent": f"pipe{i}",
                        "transform": {"position": [0, MOUTH + HOVER, 0]}})
    objects.append({"id": "can", "name": "Canister", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": asset("Sprites/gas_canister")},
        {"type": "BoxCollider2D", "size": [1.7, 2.5]},
        {"type": "Animator", "controller": asset("Animations/Canister")},
        {"type": "AudioSource", "clip": asset("Audio/sfx_tap"), "volume": 0.5},
        {"type": "Canister", "target": ref("can_target"), "shotSFX": asset("Audio/sfx_whoosh"),
         "missSFX": asset("Audio/sfx_whoosh"), "missSFX2": asset("Audio/sfx_tap")}]})
    objects.append({"id": "can_target", "name": "Target", "parent": "can", "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": asset("Sprites/gas_target")}]})
    objects.append({"id": "banner", "name": "ClearBanner", "active": False, "transform": {"position": [0, 2.6, 0]},
                    "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/gas_clear_banner"),
                                    "sortingOrder": 60},
                                   {"type": "StoryTimeActor"},
                                   {"type": "Animator", "controller": asset("Animations/ClearBanner")}]})
    # Hints and comfort after a miss come from the chosen Gearling, the cheers for a hit from the others.
    objects.append(voices([("hint", "hint", False, 1), ("react", "react", True, 2), ("cheer", "cheer", False, 1)]))

    story = Script(scene, "Road", "a4c81d36")
    story.wait_string("OnStart")
    story.log("GasCanisters: the road is full of leaky canisters")
    story.say("vo_gc_01_narrator")
    story.wait_string("cleared")
    story.log("GasCanisters: the road is clear")
    story.say("vo_gc_02_narrator")
    story.wait(round(seconds("vo_gc_02_narrator") + 0.5, 2))
    story.log("GasCanisters: the chase goes on")
    scripts = [story]
    # The incidental lines answer the game's strings once the opening line is over.
    quiet = round(seconds("vo_gc_01_narrator") + 0.3, 2)
    for name, guid, string, category in (("Hints", "5e2f90a7", "OnSide", "hint"),
                                         ("Catches", "7d13b6e4", "OnCatch", "react"),
                                         ("Misses", "91c4a2f8", "OnMiss", "cheer")):
        s = Script(scene, name, guid)
        s.wait(quiet)
        s.answer_each(string, f"GasCanisters: {string}", lambda aScript: aScript.ancillary(category))
        scripts.append(s)
    for s in scripts:
        objects.append(s.sequence_object(f"seq_{s.object.lower()}"))
    objects.append(controller("director", "Director", scene, "OffToTheRace", ["seq_road"]))
    for s in scripts[1:]:
        objects.append(controller(f"ctl_{s.object.lower()}", f"{s.object}Listener", f"Gas{s.object}", "",
                                  [f"seq_{s.object.lower()}"]))
    # After the story controllers, so that they have started when the game sends "OnStart".
    objects.append({"id": "game", "name": "GasGame", "components": [{
        "type": "GasController", "canister": ref("can"), "spawnFrequencyLow": 0.6, "spawnFrequencyHigh": 1.2,
        "secondsTillVoCall": 7.0, "scoreLimit": 15, "origin": [ref(f"mouth{i}") for i in range(len(PIPES_X))],
        "onComplete": ref("banner"), "startController": ref("director", "StoryTimeController"),
        "sideController": ref("ctl_hints", "StoryTimeController"),
        "catchController": ref("ctl_catches", "StoryTimeController"),
        "missController": ref("ctl_misses", "StoryTimeController")}]})
    return scene, objects, scripts


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Demo runs
# ----------------------------------------------------------------------------------------------------------------


def tap(aFrame, aName):
    return [{"frame": aFrame, "tap": aName}]


def demos():
    # The mystery place first (Next stays locked), then Fizzwick and Next.
    first = tap(420, "Mystery") + tap(470, "NextButton") + tap(540, "Fizzwick") + tap(600, "NextButton")
    first += [{"frame": 760, "quit": True}]
    # Tormund, then a change of mind to Nimbrel, Next, and Next again a second later: Nimbrel goes.
    other = tap(400, "Tormund") + tap(470, "Nimbrel") + tap(520, "NextButton") + tap(580, "NextButton")
    other += [{"frame": 740, "quit": True}]
    puzzle = []
    for i in range(len(GEARS_AT)):
        puzzle += tap(460 + 50 * i, f"Gear{i}")
    puzzle += [{"frame": 1260, "quit": True}]
    # Taps go round the five open pipes, one every ten frames, at the point where a canister hovers.
    gas = []
    for n, frame in enumerate(range(30, 1190, 10)):
        gas += tap(frame, f"Pipes/Pipe{n % 5}/Aim")
    gas += [{"frame": 1980, "quit": True}]
    for name, events in (("RobotSelection", first), ("RobotSelection.other", other), ("TransformPuzzle", puzzle),
                         ("GasCanisters", gas)):
        write_json(CONTENT / "Demo" / f"{name}.input.json", {"events": events})


def main():
    animations()
    for make in (robot_selection, transform_puzzle, gas_canisters):
        scene, objects, scripts = make()
        for s in scripts:
            s.write()
        objects = [*objects, bookmark()]
        path = CONTENT / "Scenes" / f"{scene}.scene.json"
        path.write_text('{"objects": [\n' + ",\n".join("  " + json.dumps(o, ensure_ascii=False) for o in objects)
                        + "\n]}\n", encoding="utf-8")
        print(f"{path.name}: {len(objects)} objects, {sum(len(s.events) for s in scripts)} story events")
    demos()


if __name__ == "__main__":
    main()
