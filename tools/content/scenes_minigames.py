"""Writes the scenes of the memory cards (CardMatching), the shooting game (ShootZorbit) and the robot workshop
(BuildTheRobot): the scene files, their story scripts and the animations they use. Run after make_voices.py (the
story waits as long as each voice clip lasts). The card table is laid out here, which is why these scenes are made
by a script rather than by hand."""

import json

from storylines import AUDIO, CONTENT, asset, bookmark, ref, sound_seconds

SCENES = CONTENT / "Scenes"
SCRIPTS = CONTENT / "Resources" / "StoryTime"
ANIMATIONS = CONTENT / "Animations"
# Where each scene's story goes on.
NEXT_SCENE = {"CardMatching": "CatchZorbit", "ShootZorbit": "HideAndSeek", "BuildTheRobot": "ShootZorbit"}


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Scene objects
# ----------------------------------------------------------------------------------------------------------------


def obj(aId, aName, aComponents=(), aParent=None, aPos=None, aRot=None, aScale=None, aActive=True, aTag=None):
    o = {"id": aId, "name": aName}
    if aTag:
        o["tag"] = aTag
    if not aActive:
        o["active"] = False
    if aParent:
        o["parent"] = aParent
    transform = {}
    if aPos is not None:
        transform["position"] = list(aPos)
    if aRot is not None:
        transform["rotation"] = list(aRot)
    if aScale is not None:
        transform["scale"] = list(aScale)
    if transform:
        o["transform"] = transform
    o["components"] = list(aComponents)
    return o


def sprite(aName, aOrder=0):
    return {"type": "SpriteRenderer", "sprite": asset("Sprites/" + aName), "sortingOrder": aOrder}


def box(aW, aH):
    return {"type": "BoxCollider2D", "size": [aW, aH]}


def common(aShake=None, aCameraController=None):
    """Camera (with a shake and its animator when asked), caption bar."""
    camera = [{"type": "Camera", "orthographic": True, "orthographicSize": 7.68, "backgroundColor": [0, 0, 0, 1]},
              {"type": "AudioListener"}]
    if aShake:
        camera.append({"type": "Shake", "duration": aShake[0], "magnitude": aShake[1]})
    if aCameraController:
        camera.append({"type": "Animator", "controller": asset("Animations/" + aCameraController)})
    return [
        obj("camera", "Main Camera", camera, aPos=(0, 0, -10), aTag="MainCamera"),
        obj("canvas", "Canvas", [{"type": "Canvas", "sortingOrder": 0}]),
        {"id": "captions", "prefab": "Prefabs/CaptionBar", "parent": "canvas"},
    ]


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Story scripts
# ----------------------------------------------------------------------------------------------------------------


class Story:
    """One sequence: its events, the objects they name (the sequence's cachedObjects) and its script file."""

    def __init__(self, aScene, aObjectId, aName, aGuid):
        self.scene, self.id, self.name, self.guid = aScene, aObjectId, aName, aGuid
        self.events, self.cached = [], []

    def _ref(self, aName):
        return {"name": aName, "referenceType": "Reference", "dictionaryName": ""}

    def _add(self, aType, aFields, aNamed=None):
        guid = f"{self.guid}-{len(self.events):02d}"
        self.events.append({"type": aType, "eventGuid": guid, **aFields})
        if aNamed:
            self.cached.append((guid, aNamed))
        return len(self.events) - 1

    def log(self, aMessage):
        return self._add("DebugLog", {"message": aMessage})

    def say(self, aClip, aAfter=0.2):
        """Plays a narration clip and waits until it has been spoken."""
        index = self._add("PlaySound", {"channel": "vo", "loop": False, "volume": 1.0, "sound": self._ref(aClip)},
                          {aClip: asset("Audio/" + aClip)})
        self.wait(round(sound_seconds(AUDIO / f"{aClip}.ogg") + aAfter, 2))
        return index

    def sound(self, aClip, aChannel="sfx"):
        return self._add("PlaySound", {"channel": aChannel, "loop": False, "volume": 0.8, "sound": self._ref(aClip)},
                         {aClip: asset("Audio/" + aClip)})

    def wait(self, aSeconds):
        return self._add("WaitForSeconds", {"secondsToWait": aSeconds})

    def wait_string(self, aString):
        return self._add("WaitForString", {"stringToWaitFor": aString})

    def wait_count(self, aCount):
        return self._add("WaitForTriggerCount", {"count": aCount})

    def toggle(self, aId, aValue):
        return self._add("ToggleGameObject", {"value": aValue, "targetGameObject": self._ref(aId)}, {aId: ref(aId)})

    def trigger(self, aId, aTrigger):
        return self._add("AnimatorTrigger", {"triggerName": aTrigger, "targetAnimator": self._ref(aId)},
                         {aId: ref(aId, "Animator")})

    def jump(self, aIndex, aLabel):
        return self._add("Jump", {"jumpTo": {"value": aIndex, "label": aLabel, "branchGuid": f"{self.guid}-to-{aIndex}"}})

    def random_branch(self, aPercent, aIndex, aLabel):
        return self._add("BranchOnRandomChance", {"percentageToBranch": aPercent, "maxValueReached": {
            "value": aIndex, "label": aLabel, "branchGuid": f"{self.guid}-to-{aIndex}"}})

    def component(self):
        cached = {"keyList": [guid for guid, _ in self.cached],
                  "valueList": [{"keyList": list(named), "valueList": list(named.values())} for _, named in self.cached]}
        return {"type": "StoryTimeSequence", "assetGUID": self.guid, "gameObjectName": self.name,
                "activeSceneName": self.scene, "cachedObjects": cached}

    def write(self):
        path = SCRIPTS / f"{self.name}_{self.scene}_{self.guid}_Timeline.json"
        lines = ",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in self.events)
        path.write_text('{"scriptEvents": [\n' + lines + "\n]}\n", encoding="utf-8")


def director(aId, aName, aIdentifier, aStory, aParent=None, aNext="", aActive=True):
    """A controller with one sequence on a child object; aStory's script is written too."""
    aStory.write()
    return [
        obj(aId, aName, [{"type": "StoryTimeController", "identifier": aIdentifier, "nextSceneName": aNext,
                          "allSequences": [{"sequence": ref(aStory.id, "StoryTimeSequence")}]}],
            aParent=aParent, aActive=aActive),
        obj(aStory.id, aStory.name, [aStory.component()], aParent=aId),
    ]


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Animations
# ----------------------------------------------------------------------------------------------------------------


def write_json(aPath, aValue):
    aPath.write_text(json.dumps(aValue, indent=1) + "\n", encoding="utf-8")


def animations():
    # The camera: still, and a shake started by an event ("play" on a card win, "hit" when Zorbit is caught).
    write_json(ANIMATIONS / "CameraStill.anim.json", {"length": 1.0, "curves": []})
    write_json(ANIMATIONS / "CameraShake.anim.json",
               {"length": 1.0, "curves": [], "events": [{"time": 0.0, "function": "StartShake", "string": "",
                                                          "int": 0, "float": 0, "object": None}]})
    write_json(ANIMATIONS / "CameraShake.controller.json", {
        "parameters": [{"name": "play", "type": "Trigger"}, {"name": "hit", "type": "Trigger"}],
        "defaultState": "Still",
        "states": [{"name": "Still", "clip": "Animations/CameraStill", "loop": True},
                   {"name": "Shaking", "clip": "Animations/CameraShake"}],
        "transitions": [{"from": "Any", "to": "Shaking", "conditions": [{"parameter": "play"}]},
                        {"from": "Any", "to": "Shaking", "conditions": [{"parameter": "hit"}]},
                        {"from": "Shaking", "to": "Still", "exitTime": 1}]})
    # A shot's burst pops up and is gone after 0.4 s; shown again, it plays again.
    write_json(ANIMATIONS / "ShotBurst.anim.json", {"length": 0.45, "curves": [
        {"path": "", "property": "localScale.x", "keys": [[0, 0.3], [0.15, 1.2], [0.4, 0.9]]},
        {"path": "", "property": "localScale.y", "keys": [[0, 0.3], [0.15, 1.2], [0.4, 0.9]]},
        {"path": "", "property": "active", "keys": [[0, 1], [0.4, 1], [0.45, 0]]}]})
    write_json(ANIMATIONS / "ShotBurst.controller.json", {
        "defaultState": "Pop", "states": [{"name": "Pop", "clip": "Animations/ShotBurst"}], "transitions": []})
    # Zorbit zipping about the sky of the shooting range.
    write_json(ANIMATIONS / "ZorbitZip.anim.json", {"length": 4.0, "curves": [
        {"path": "", "property": "localPosition.x", "keys": [[0, -6], [1, 0], [2, 6], [3, 0], [4, -6]]},
        {"path": "", "property": "localPosition.y", "keys": [[0, 2], [0.5, 4], [1, 2.5], [1.5, 4.2], [2, 2],
                                                             [2.5, 3.6], [3, 1.8], [3.5, 4], [4, 2]]}]})
    write_json(ANIMATIONS / "ZorbitZip.controller.json", {
        "defaultState": "Zip", "states": [{"name": "Zip", "clip": "Animations/ZorbitZip", "loop": True}],
        "transitions": []})
    # The shooting game's segments: the story's "final" calls ActivateFinalSegment.
    write_json(ANIMATIONS / "SegmentsIdle.anim.json", {"length": 1.0, "curves": []})
    write_json(ANIMATIONS / "SegmentsFinal.anim.json",
               {"length": 0.5, "curves": [], "events": [{"time": 0.0, "function": "ActivateFinalSegment", "string": "",
                                                          "int": 0, "float": 0, "object": None}]})
    write_json(ANIMATIONS / "Segments.controller.json", {
        "parameters": [{"name": "final", "type": "Trigger"}], "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Animations/SegmentsIdle", "loop": True},
                   {"name": "Final", "clip": "Animations/SegmentsFinal"}],
        "transitions": [{"from": "Idle", "to": "Final", "conditions": [{"parameter": "final"}]}]})
    # Vessik's cut-in slides in, holds while he speaks, and ends the shot.
    write_json(ANIMATIONS / "VessikCutIn.anim.json", {"length": 4.0, "curves": [
        {"path": "Panel", "property": "localPosition.x", "keys": [[0, -22], [0.45, 0], [3.6, 0], [4.0, 22]]}],
        "events": [{"time": 3.9, "function": "EndShot", "string": "", "int": 0, "float": 0, "object": None}]})
    write_json(ANIMATIONS / "VessikCutIn.controller.json", {
        "defaultState": "In", "states": [{"name": "In", "clip": "Animations/VessikCutIn"}], "transitions": []})


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] CardMatching
# ----------------------------------------------------------------------------------------------------------------

# The real deck: eight pairs and Zorbit's card, seventeen cards on a table of six columns and three rows.
PAIRS = [("match1", "card_gear"), ("match2", "card_bolt"), ("match3", "card_wrench"), ("match4", "card_battery"),
         ("match5", "card_star"), ("match6", "card_magnet"), ("match7", "card_rocket"), ("match8", "card_spring")]
COLUMNS, ROWS = 6, 3
CARD_W, CARD_H = 1.92, 2.4


def card(aId, aName, aParent, aValue, aFront):
    """A card in its slot: face down at yaw 0; its first child, turned half a circle and just behind it, is the
    front, which faces the camera once the card is turned."""
    return [
        obj(aId, aName, [sprite("card_back", 2), box(CARD_W, CARD_H),
                         {"type": "CardScript", "cardData": {"cardFront": asset("Sprites/" + aFront),
                                                             "cardValue": aValue}}], aParent=aParent),
        obj(aId + "_front", "Front", [sprite(aFront, 2)], aParent=aId, aPos=(0, 0, 0.01), aRot=(0, 180, 0)),
    ]


def slot(aId, aName, aParent, aPos, aRow, aColumn):
    return obj(aId, aName, [{"type": "NavigationNode", "row": aRow, "column": aColumn}], aParent=aParent, aPos=aPos)


def table_position(aRow, aColumn):
    return (round(-6.6 + aColumn * 2.64, 2), round(4.3 - aRow * 2.9, 2), 0)


def card_matching():
    scene = "CardMatching"
    objects = common(aShake=(0.8, 0.15), aCameraController="CameraShake")
    objects += [
        obj("remote", "RemoteInput", [{"type": "AppleTVInputHandler"}]),
        obj("bg", "Workbench", [sprite("bg_workshop", -5)], aPos=(0, 0, 5)),
        obj("placeholder", "PlaceholderCard", aTag="Placeholder_Card"),
    ]

    # The table, hidden during the tutorial.
    objects.append(obj("table", "cardholder", aTag="cardholder"))
    cards, table_nodes = [], []
    for i in range(len(PAIRS) * 2 + 1):
        row, column = divmod(i, COLUMNS)
        slot_id, card_id = f"slot{i:02d}", f"card{i:02d}"
        objects.append(slot(slot_id, f"Slot{i:02d}", "table", table_position(row, column), ROWS - 1 - row, column))
        value, front = ("zorbit", "card_zorbit") if i == len(PAIRS) * 2 else PAIRS[i // 2]
        objects += card(card_id, f"Card{i:02d}", slot_id, value, front)
        cards.append(ref(card_id))
        table_nodes.append(ref(slot_id, "NavigationNode"))
    deck = [{"cardFront": asset("Sprites/" + front), "cardValue": value} for value, front in PAIRS for _ in range(2)]
    deck.append({"cardFront": asset("Sprites/card_zorbit"), "cardValue": "zorbit"})

    # The tutorial: the practice pair, then Zorbit's card with its explanation.
    objects.append(obj("intro", "Intro", [{"type": "CardMatchIntro"}]))
    objects.append(obj("match", "match cards", aParent="intro"))
    for n, x in ((98, -1.6), (99, 1.6)):
        objects.append(slot(f"practice{n}", f"PracticeSlot{n}", "match", (x, 1.2, 0), 0, 0 if n == 98 else 1))
        objects += card(f"card{n}", f"Card{n}", f"practice{n}", "tutorial", "card_star")
    tutorial = Story(scene, "tutorialStory", "TutorialStory", "cm1a")
    tutorial.log("CardMatching: the practice pair")
    tutorial.say("vo_cm_01_crankel")
    objects += director("tutorialDirector", "TutorialDirector", "CardTutorial", tutorial, aParent="match")
    objects.append(slot("zorbitSlot", "ZorbitSlot", "intro", (0, 1.2, 0), 0, 0))
    objects += card("zorbitCard", "zorbit_tutorial", "zorbitSlot", "tutorial", "card_zorbit")
    objects.append(obj("catch", "catch zorbit", [{"type": "zorbit_tutorial", "controller": ref("game", "CardMatchingController"),
                                                   "introVO": ref("introVO")}], aParent="intro"))
    objects.append(obj("catchZorbit", "Zorbit", [sprite("zorbit", 1)], aParent="catch", aPos=(6.2, -1.6, 0),
                       aScale=(0.8, 0.8, 1)))
    catch = Story(scene, "catchStory", "CatchStory", "cm2b")
    catch.log("CardMatching: Zorbit's card")
    catch.say("vo_cm_02_crankel")
    objects += director("catchDirector", "CatchDirector", "CardZorbit", catch, aParent="catch")
    objects.append(obj("skip", "SkipButton", [sprite("ui_skip_button", 5), {"type": "BoxCollider", "size": [1.9, 1.9, 1]},
                                              {"type": "skip_intro"}], aParent="intro", aPos=(8.9, 6.5, 0)))

    # The table's first narration, shown with the table.
    intro_vo = Story(scene, "introStory", "IntroStory", "cm3c")
    intro_vo.log("CardMatching: the table")
    intro_vo.say("vo_cm_03_narrator")
    objects += director("introVO", "IntroVO", "CardIntro", intro_vo, aActive=False)

    # Hints, asked for by the game at every interval once it has properly started.
    hints = Story(scene, "hintStory", "HintStory", "cm4d")
    hints.wait_string("OnSide")
    hints.log("CardMatching: a hint")
    hints.random_branch(50, 6, "second hint")
    hints.say("vo_cm_hint1_crankel")
    hints.jump(0, "wait for the next hint")
    hints.say("vo_cm_hint2_nimbrel")
    hints.jump(0, "wait for the next hint")
    objects += director("hints", "Hints", "CardHints", hints)

    # Smoke and the win display.
    objects += [
        obj("poof1", "Poof1", [sprite("fx_poof", 8)], aPos=(0, 0, -1)),
        obj("poof2", "Poof2", [sprite("fx_poof", 8)], aPos=(0, 0, -1)),
        obj("poofFull", "Poof_Full", [sprite("fx_poof_full", 9)], aPos=(0, 0.5, -1)),
        obj("win", "YouWin_Animation", aPos=(0, 0, -2)),
        obj("winBurst", "WinBurst", [sprite("ui_win_burst", 10)], aParent="win", aPos=(0, 0.8, 0)),
        obj("winZorbit", "WinZorbit", [sprite("zorbit", 11)], aParent="win", aPos=(0, -0.4, 0)),
    ]
    win = Story(scene, "winStory", "WinStory", "cm5e")
    win.log("CardMatching: Zorbit is found")
    win.say("vo_cm_win_vessik", 1.0)
    objects += director("winDirector", "WinDirector", "CardWin", win, aParent="win", aNext=NEXT_SCENE["CardMatching"])

    objects.append(obj("game", "Game", [
        {"type": "AudioSource"},
        {"type": "CardMatchingController", "cardContainers": cards, "cardData": deck, "secondsTillVoCall": 14,
         "sideController": ref("hints", "StoryTimeController"), "aSource": ref("game", "AudioSource"),
         "flipSFX": asset("Audio/sfx_tap"), "backSFX": asset("Audio/sfx_whoosh"), "poofSFX": asset("Audio/sfx_whoosh"),
         "ending": ref("camera", "Animator")}]))
    menus = [
        {"menuName": "Practice", "menuButtons": [ref("practice98", "NavigationNode"), ref("practice99", "NavigationNode")],
         "startingRow": 0, "startingColumn": 0},
        {"menuName": "Zorbit", "menuButtons": [ref("zorbitSlot", "NavigationNode")], "startingRow": 0, "startingColumn": 0},
        {"menuName": "Table", "menuButtons": table_nodes, "startingRow": ROWS - 1, "startingColumn": 0},
    ]
    objects.append(obj("navigation", "Navigation", [{"type": "NavigationController", "definedMenus": menus}]))
    write_scene(scene, objects)


def write_scene(aName, aObjects):
    lines = ",\n".join("  " + json.dumps(o, ensure_ascii=False) for o in [*aObjects, bookmark()])
    (SCENES / f"{aName}.scene.json").write_text('{"objects": [\n' + lines + "\n]}\n", encoding="utf-8")


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] ShootZorbit
# ----------------------------------------------------------------------------------------------------------------


def shoot_zorbit():
    scene = "ShootZorbit"
    objects = common(aShake=(0.9, 0.18), aCameraController="CameraShake")
    objects += [
        obj("remote", "RemoteInput", [{"type": "AppleTVInputHandler"}]),
        obj("bg", "Park", [sprite("bg_shoot_range", -5)], aPos=(0, 0, 5)),
        obj("zorbit", "Zorbit", [sprite("zorbit", 2), {"type": "Animator", "controller": asset("Animations/ZorbitZip")}],
            aPos=(-6, 2, 0), aScale=(0.6, 0.6, 1)),
    ]
    effects = {}
    for key, name, picture in (("energy", "Energy", "fx_energy"), ("rEnergy", "REnergy", "fx_renergy"),
                               ("water", "Water", "fx_water")):
        objects.append(obj(key, name, aPos=(0, 0, 0)))
        objects.append(obj(key + "Burst", "Burst", [sprite(picture, 6), {"type": "Animator",
                                                                        "controller": asset("Animations/ShotBurst")}],
                           aParent=key, aActive=False))
        effects[key] = ref(key)
    objects.append(obj("zone", "ShootZone", [box(20.48, 10.5), {"type": "ShootZorbitZone", **effects,
                                                               "dialogController": ref("director", "StoryTimeController")}],
                       aPos=(0, 2.4, 1)))
    objects.append(obj("segments", "Segments", [
        {"type": "SZorbit", "shootZorbitZone": ref("zone"), "finishZorbitSeg": ref("final")},
        {"type": "Animator", "controller": asset("Animations/Segments")}]))

    # The final segment: dizzy Zorbit in a ring that asks for the last tap.
    objects.append(obj("final", "FinalSegment", aActive=False))
    objects.append(obj("dizzy", "DizzyZorbit", [sprite("zorbit", 3)], aParent="final", aPos=(0, 1.5, 0),
                       aRot=(0, 0, 18), aScale=(0.7, 0.7, 1)))
    objects.append(obj("target", "LastTarget", [sprite("ui_tap_target", 2), box(3.84, 3.84),
                                                 {"type": "ShootZorbitEnd", "vessikCutIn": ref("cutin")}],
                       aParent="final", aPos=(0, 1.5, 0)))
    last = Story(scene, "finalStory", "FinalStory", "sz2b")
    last.say("vo_sz_03_jorvel")
    objects += director("finalDirector", "FinalDirector", "ShootFinal", last, aParent="final")

    # Vessik's cut-in: slides in over the screen, speaks, and ends the shot.
    objects.append(obj("cutin", "VessikCutIn", [
        {"type": "VessikShoot", "finishSegment": ref("final"), "endSegment": ref("end")},
        {"type": "Animator", "controller": asset("Animations/VessikCutIn")}], aActive=False, aPos=(0, 0, -2)))
    objects.append(obj("panel", "Panel", [sprite("ui_cutin_panel", 12)], aParent="cutin", aPos=(-22, 0.5, 0)))
    objects.append(obj("panelVessik", "Vessik", [sprite("vessik", 13)], aParent="panel", aPos=(-3, 0.3, 0),
                       aScale=(0.9, 0.9, 1)))
    cut = Story(scene, "cutinStory", "CutInStory", "sz3c")
    cut.log("ShootZorbit: Vessik's cut-in")
    cut.say("vo_sz_04_vessik")
    objects += director("cutinDirector", "CutInDirector", "ShootCutIn", cut, aParent="cutin")

    # The end: the camera shakes as Zorbit is knocked into the bushes, then the story goes on.
    objects.append(obj("end", "EndSegment", aActive=False))
    objects.append(obj("endZorbit", "TumblingZorbit", [sprite("zorbit", 3)], aParent="end", aPos=(5.5, -3.6, 0),
                       aRot=(0, 0, 140), aScale=(0.5, 0.5, 1)))
    end = Story(scene, "endStory", "EndStory", "sz4d")
    end.trigger("camera", "hit")
    end.say("vo_sz_05_narrator", 0.8)
    end.log("ShootZorbit: Zorbit got away into the bushes")
    objects += director("endDirector", "EndDirector", "ShootEnd", end, aParent="end", aNext=NEXT_SCENE["ShootZorbit"])

    # The story: every shot is counted; after enough of them the final segment comes.
    story = Story(scene, "shootStory", "ShootStory", "sz1a")
    story.log("ShootZorbit: shoot at Zorbit")
    story.say("vo_sz_01_jorvel", 0.0)
    story.wait_count(4)
    story.say("vo_sz_02_fizzwick", 0.0)
    story.wait_count(4)
    story.log("ShootZorbit: enough shots, the final segment")
    story.trigger("segments", "final")
    story.toggle("zorbit", False)
    objects += director("director", "Director", "ShootZorbit", story)
    write_scene(scene, objects)


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] BuildTheRobot
# ----------------------------------------------------------------------------------------------------------------


def draggable(aId, aName, aPicture, aPos, aSize, aScale=(1, 1, 1), aRot=None, aActive=True, aExtra=None):
    fields = {"type": "StoryTimeDraggable", "pickupSound": asset("Audio/sfx_tap"), "hitSound": asset("Audio/sfx_tap"),
              "missSound": asset("Audio/sfx_whoosh"), "audioVolume": 0.8}
    fields.update(aExtra or {})
    return obj(aId, aName, [sprite(aPicture, 4), box(*aSize), fields], aPos=aPos, aRot=aRot, aScale=aScale,
               aActive=aActive)


def receiver(aId, aName, aPos, aSize, aTrigger, aNeeded, aParts):
    return obj(aId, aName, [box(*aSize), {"type": "StoryTimeDragReceiver", "storyTimeTrigger": aTrigger,
                                          "numberNeeded": aNeeded, "turnOffWhenFound": True,
                                          "allDraggableObjects": [ref(p, "StoryTimeDraggable") for p in aParts]}],
               aPos=aPos)


def build_the_robot():
    scene = "BuildTheRobot"
    objects = common(aShake=(0.6, 0.1), aCameraController="CameraShake")
    objects += [
        obj("touch", "TouchHandler", [{"type": "StoryTimeTouchHandler"}]),
        obj("bg", "Workshop", [sprite("bg_workshop", -5)], aPos=(0, 0, 5)),
        obj("frame", "RobotFrame", [sprite("robot_frame", 1)], aPos=(0, 0, 2), aScale=(1.2, 1.2, 1)),
        # The parts lie on the bench; the head and the propeller come out when the story asks for them. The
        # propeller comes out in the middle of the screen, where the desk's mirrored second finger can reach it.
        draggable("wheelLeft", "WheelLeft", "robot_wheel", (-7.4, -3.6, 0), (2.2, 2.2), (0.55, 0.55, 1)),
        draggable("wheelRight", "WheelRight", "robot_wheel", (-4.6, -3.6, 0), (2.2, 2.2), (0.55, 0.55, 1)),
        draggable("head", "Head", "robot_head", (6.0, -3.4, 0), (1.8, 1.6), (0.8, 0.8, 1), aActive=False),
        draggable("propeller", "Propeller", "robot_propeller", (0, 0, 0), (2.4, 1.6), (0.5, 0.5, 1),
                  aRot=(0, 0, 50), aActive=False, aExtra={"scaleMin": 0.3, "scaleMax": 1.4}),
        receiver("wheelSocket", "WheelSocket", (0, -2.4, 1), (4.4, 1.8), "WheelsOn", 2, ["wheelLeft", "wheelRight"]),
        receiver("headSocket", "HeadSocket", (0, 1.6, 1), (2.2, 1.6), "HeadOn", 1, ["head"]),
        receiver("propSocket", "PropSocket", (0, 3.6, 1), (3.0, 1.4), "PropOn", 1, ["propeller"]),
    ]
    story = Story(scene, "buildStory", "BuildStory", "br1a")
    story.say("vo_br_01_harrow", 0.0)
    story.wait_string("WheelsOn")
    story.log("BuildTheRobot: the wheels are on")
    story.toggle("head", True)
    story.say("vo_br_02_harrow", 0.0)
    story.wait_string("HeadOn")
    story.log("BuildTheRobot: the head is on")
    story.toggle("propeller", True)
    story.say("vo_br_03_harrow", 0.0)
    story.wait_string("PropOn")
    story.log("BuildTheRobot: the propeller is on")
    story.trigger("camera", "hit")
    story.say("vo_br_04_dorrin", 0.8)
    objects += director("director", "Director", "BuildTheRobot", story, aNext=NEXT_SCENE["BuildTheRobot"])
    write_scene(scene, objects)


def main():
    animations()
    card_matching()
    shoot_zorbit()
    build_the_robot()


if __name__ == "__main__":
    main()
