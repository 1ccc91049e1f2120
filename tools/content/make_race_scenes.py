#!/usr/bin/python3
"""Writes the two race scenes and what they are made of: content/Scenes/Race.scene.json (the race to the
finish: dodging, gears for the gauge, a power cube, the pop-up challenge, the finish) and
content/Scenes/ChaseZorbit.scene.json (the chase: Zorbit ahead on the track, caught when the robot closes in,
a shake meter), their story scripts, the race's prefabs and its animations. Race goes on to ChaseZorbit, and
ChaseZorbit to AfterTheChase. Reads the voice clips' lengths, so run make_voices.py first.

World layout (units, the camera shows 20.48 x 15.36): the top lane at y = -0.4 and the bottom lane at y = -3.4,
above the caption bar; the robot drives at x = -6; the pop-up buttons appear in a band from x = -8 to 8 above
the road.

Run: /usr/bin/python3 tools/content/make_race_scenes.py
"""

import json

from storylines import AUDIO, CONTENT, asset, bookmark, ref, sound_seconds

SCENES, PREFABS, ANIMATIONS = CONTENT / "Scenes", CONTENT / "Prefabs", CONTENT / "Animations"
TIMELINES = CONTENT / "Resources" / "StoryTime"
TOP_LANE, BOTTOM_LANE = -0.4, -3.4
BOTS = ["vessik", "fizzwick", "dorrin", "tormund", "crankel", "nimbrel"]
OBSTACLES = [("RaceBox1", "race_box1"), ("RaceBox2", "race_box2"), ("RaceDirtPile", "race_dirt_pile"),
             ("RaceWreckBlue", "race_wreck_blue"), ("RaceWreckGreen", "race_wreck_green")]


def write(aPath, aData):
    aPath.parent.mkdir(parents=True, exist_ok=True)
    aPath.write_text(json.dumps(aData, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print(aPath.relative_to(CONTENT))


def rect(aAnchor, aPos, aSize, aPivot=(0.5, 0.5)):
    return {"anchorMin": list(aAnchor), "anchorMax": list(aAnchor), "pivot": list(aPivot),
            "anchoredPosition": list(aPos), "sizeDelta": list(aSize)}


def call(aTarget, aComponent, aMethod, aArg=None):
    c = {"target": ref(aTarget, aComponent), "method": aMethod}
    if aArg is not None:
        c["arg"] = aArg
    return c


# ----------------------------------------------------------------------------------------------------------------
# Animations

def clip(aName, aLength, aCurves, aEvents=()):
    data = {"length": aLength, "curves": [{"path": p, "property": prop, "keys": keys, **({"type": t} if t else {})}
                                          for p, t, prop, keys in aCurves]}
    if aEvents:
        data["events"] = [{"time": t, "function": f, "string": "", "int": 0, "float": 0, "object": None}
                          for t, f in aEvents]
    write(ANIMATIONS / f"{aName}.anim.json", data)


def controller(aName, aParameters, aDefault, aStates, aTransitions):
    write(ANIMATIONS / f"{aName}.controller.json",
          {"parameters": [{"name": n, "type": t} for n, t in aParameters], "defaultState": aDefault,
           "states": [{"name": n, "clip": f"Animations/{c}", "loop": loop} for n, c, loop in aStates],
           "transitions": aTransitions})


def animations():
    s = 0.5  # the robots' scale
    clip("RaceBotDrive", 0.5, [("", None, "localPosition.y", [[0, 0.4], [0.25, 0.47], [0.5, 0.4]])])
    clip("RaceBotHit", 0.6, [("", None, "localEulerAngles.z", [[0, 0], [0.1, 14], [0.25, -12], [0.4, 6], [0.6, 0]]),
                             ("", None, "localPosition.y", [[0, 0.4], [0.15, 0.9], [0.6, 0.4]])])
    clip("RaceBotPoweredUp", 0.5, [("", None, "localScale.x", [[0, s], [0.2, s * 1.2], [0.5, s]]),
                                   ("", None, "localScale.y", [[0, s], [0.2, s * 1.2], [0.5, s]])])
    clip("RaceBotBoost", 0.9, [("", None, "localEulerAngles.z", [[0, 0], [0.15, -10], [0.75, -10], [0.9, 0]]),
                               ("", None, "localPosition.x", [[0, 0], [0.3, 0.6], [0.9, 0]])])
    controller("RaceBot", [("PoweredUp", "Trigger"), ("Hit", "Trigger"), ("Boost", "Trigger")], "Drive",
               [("Drive", "RaceBotDrive", True), ("Hit", "RaceBotHit", False),
                ("PoweredUp", "RaceBotPoweredUp", False), ("Boost", "RaceBotBoost", False)],
               [{"from": "Any", "to": n, "conditions": [{"parameter": n}]} for n in ("Hit", "PoweredUp", "Boost")]
               + [{"from": n, "to": "Drive", "exitTime": 1} for n in ("Hit", "PoweredUp", "Boost")])
    clip("RaceBoostIdle", 0.1, [("", "Image", "color.a", [[0, 0.45], [0.1, 0.45]]),
                                ("Icon", None, "active", [[0, 0], [0.1, 0]])])
    clip("RaceBoostReady", 0.8, [("", "Image", "color.a", [[0, 1], [0.8, 1]]),
                                 ("", None, "localScale.x", [[0, 1], [0.4, 1.12], [0.8, 1]]),
                                 ("", None, "localScale.y", [[0, 1], [0.4, 1.12], [0.8, 1]]),
                                 ("Icon", None, "active", [[0, 1], [0.8, 1]])])
    controller("RaceBoostButton", [("Ready", "Bool"), ("Selected", "Bool")], "Idle",
               [("Idle", "RaceBoostIdle", True), ("Ready", "RaceBoostReady", True)],
               [{"from": "Idle", "to": "Ready",
                 "conditions": [{"parameter": "Ready", "equals": True}, {"parameter": "Selected", "equals": False}]},
                {"from": "Ready", "to": "Idle", "conditions": [{"parameter": "Selected", "equals": True}]}])
    clip("RaceDustPuff", 0.5, [("", None, "localScale.x", [[0, 0.5], [0.35, 1.1]]),
                               ("", None, "localScale.y", [[0, 0.5], [0.35, 1.1]]),
                               ("", None, "active", [[0, 1], [0.45, 1], [0.5, 0]])])
    controller("RaceDust", [], "Puff", [("Puff", "RaceDustPuff", False)], [])
    clip("RacePopupAppear", 0.25, [("", None, "localScale.x", [[0, 0], [0.18, 1.05], [0.25, 0.9]]),
                                   ("", None, "localScale.y", [[0, 0], [0.18, 1.05], [0.25, 0.9]])])
    clip("RacePopupTapped", 0.3, [("", None, "localScale.x", [[0, 0.9], [0.1, 1.2], [0.3, 0]]),
                                  ("", None, "localScale.y", [[0, 0.9], [0.1, 1.2], [0.3, 0]])],
         [(0.0, "FixSorting"), (0.28, "DestoryButton")])
    controller("RacePopupButton", [("ClickedOn", "Trigger")], "Appear",
               [("Appear", "RacePopupAppear", False), ("Tapped", "RacePopupTapped", False)],
               [{"from": "Any", "to": "Tapped", "conditions": [{"parameter": "ClickedOn"}]}])


# ----------------------------------------------------------------------------------------------------------------
# Prefabs

def sprite_prefab(aName, aSprite, aScale, aOrder, aExtra=(), aCollider=None, aTag=None, aPosition=(0, 0, 0)):
    root = {"id": "root", "name": aName, "transform": {"position": list(aPosition), "scale": [aScale, aScale, 1]},
            "components": [{"type": "SpriteRenderer", "sprite": asset(f"Sprites/{aSprite}"), "sortingOrder": aOrder}]}
    if aTag:
        root["tag"] = aTag
    if aCollider:
        root["components"].append(aCollider)
    root["components"].extend(aExtra)
    write(PREFABS / f"{aName}.prefab.json", {"objects": [root]})


def prefabs():
    sprite_prefab("RaceRoadHills", "race_road_hills", 1, -10)
    sprite_prefab("RaceRoadTown", "race_road_town", 1, -10)
    box = {"type": "BoxCollider2D", "size": [1.7, 1.5]}
    for name, sprite in OBSTACLES:
        sprite_prefab(name, sprite, 0.8, 5, [{"type": "RaceObstacleScript", "obstacleType": "obstacle"}], box)
    for name, sprite, kind in (("RaceVoltrix", "race_voltrix", "boost"),
                               ("RaceVoltrixGold", "race_voltrix_gold", "autoBoost"),
                               ("RaceGearPickup", "race_gear_pickup", "fillGauge")):
        sprite_prefab(name, sprite, 0.8, 6, [{"type": "RaceObstacleScript", "obstacleType": kind}],
                      {"type": "BoxCollider2D", "size": [1.6, 1.6]})
    for name, sprite in (("PopupStar", "race_popup_star"), ("PopupBolt", "race_popup_bolt")):
        sprite_prefab(name, sprite, 0.9, 30,
                      [{"type": "PopupButton", "onTapSFX": asset("Audio/sfx_tap")},
                       {"type": "Animator", "controller": asset("Animations/RacePopupButton")}],
                      {"type": "CircleCollider2D", "radius": 1.1}, "PopupButton", (60, 60, 0))


# ----------------------------------------------------------------------------------------------------------------
# Scenes

def story_ref(aName):
    return {"name": aName, "referenceType": "Reference", "dictionaryName": ""}


class Script:
    """A story script being written: its events and the sequence's table of the objects they name."""

    def __init__(self, aPrefix):
        self.prefix, self.events, self.cached = aPrefix, [], []

    def add(self, aType, aFields=None, aRefs=None):
        guid = f"{self.prefix}{len(self.events):02d}"
        event = {"type": aType, "eventGuid": guid, **(aFields or {})}
        if aRefs:
            for field, (name, target) in aRefs.items():
                event[field] = story_ref(name)
            self.cached.append((guid, [name for name, _ in aRefs.values()], [t for _, t in aRefs.values()]))
        self.events.append(event)
        return len(self.events) - 1

    def say(self, aClip, aChannel="vo"):
        self.add("PlaySound", {"channel": aChannel, "loop": False, "volume": 1.0},
                 {"sound": (aClip, asset(f"Audio/{aClip}"))})
        self.add("WaitForSeconds", {"secondsToWait": round(sound_seconds(AUDIO / f"{aClip}.ogg") + 0.3, 2)})

    def wait(self, aSeconds):
        self.add("WaitForSeconds", {"secondsToWait": aSeconds})

    def log(self, aMessage):
        self.add("DebugLog", {"message": aMessage})

    def race(self, aType, aFields=None):
        self.add(aType, aFields, {"raceController": ("race", ref("race", "RaceController"))})

    def show_chosen_bot(self):
        """Shows the chosen robot (Vessik when none was chosen) and hides nothing else: all start hidden."""
        branch = self.add("BotSelectionBranch")
        targets, jumps = {}, []
        for bot in BOTS:
            targets[bot] = self.add("ToggleGameObject", {"value": True},
                                    {"targetGameObject": (bot, ref(f"player/{bot}"))})
            jumps.append(self.add("Jump"))
        after = len(self.events)
        self.events[branch].update({bot: {"value": targets[bot], "label": bot, "branchGuid": f"{self.prefix}b-{bot}"}
                                    for bot in BOTS})
        for j in jumps:
            self.events[j]["jumpTo"] = {"value": after, "label": "race", "branchGuid": f"{self.prefix}j{j}"}

    def cached_objects(self):
        return {"keyList": [g for g, _, _ in self.cached],
                "valueList": [{"keyList": k, "valueList": v} for _, k, v in self.cached]}


def hurt_sounds():
    return {f"{bot}HurtSFX": [asset(f"Audio/sfx_hurt_{bot}")] for bot in BOTS}


def common_objects(aScene, aSpawnDistance, aWithPopup):
    camera = [{"type": "Camera", "orthographic": True, "orthographicSize": 7.68, "backgroundColor": [0.5, 0.78, 1, 1]},
              {"type": "AudioListener"}]
    if aWithPopup:
        camera.append({"type": "MotionBlur", "enabled": False, "blurAmount": 0.55})
    race = {"type": "RaceController", "targetSpeed": 9.0, "laneSwitchSpeed": 5.0, "constantDeceleration": 0.35,
            "maxBoostSpeed": 20.0, "boostSpeed": 8.0, "boostAccelerateSpeed": 3.0, "boostDecelerateSpeed": 0.5,
            "crashSpeed": 3.0, "crashDecelerateSpeed": 4.0, "crashAccelerateSpeed": 0.8, "raceWinSpeed": 0.7,
            "spawnDistance": aSpawnDistance,
            "lanes": [ref("laneTop"), ref("laneBottom")],
            "chunks": [asset("Prefabs/RaceRoadHills"), asset("Prefabs/RaceRoadTown")],
            "obstacles": [asset(f"Prefabs/{name}") for name, _ in OBSTACLES],
            "boostObject": asset("Prefabs/RaceVoltrix"), "autoBoostObject": asset("Prefabs/RaceVoltrixGold"),
            "pickupObject": asset("Prefabs/RaceGearPickup"),
            "player": ref("player"), "boostButton": ref("boost"), "boostIcon": ref("boost/icon"),
            "dustEffect": ref("dust"), "hitObstacle": asset("Audio/sfx_race_crash"),
            "voltrixCollected": asset("Audio/sfx_race_pickup"), "boostSFX": asset("Audio/sfx_race_boost"),
            **hurt_sounds(),
            **{f"{bot}Animator": ref(f"player/{bot}", "Animator") for bot in BOTS}}
    objects = [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": camera},
        {"id": "laneTop", "name": "TopLane", "transform": {"position": [0, TOP_LANE, 0]}},
        {"id": "laneBottom", "name": "BottomLane", "transform": {"position": [0, BOTTOM_LANE, 0]}},
        {"id": "player", "name": "Player", "tag": "Player", "transform": {"position": [-8, TOP_LANE, 0]},
         "components": [{"type": "BoxCollider2D", "size": [1.6, 1.6]}]},
    ]
    for bot in BOTS:
        objects.append({"id": f"player/{bot}", "name": bot.capitalize(), "parent": "player", "active": False,
                        "transform": {"position": [0, 0.4, 0], "scale": [0.5, 0.5, 1]},
                        "components": [{"type": "SpriteRenderer", "sprite": asset(f"Sprites/{bot}"),
                                        "sortingOrder": 10},
                                       {"type": "Animator", "controller": asset("Animations/RaceBot")}]})
    objects += [
        {"id": "dust", "name": "Dust", "active": False, "transform": {"position": [500, 500, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/race_dust"), "sortingOrder": 12},
                        {"type": "Animator", "controller": asset("Animations/RaceDust")}]},
        {"id": "race", "name": "Race", "components": [race]},
        {"id": "controls", "name": "Controls",
         "components": [{"type": "SceneControllerRaces", "raceController": ref("race", "RaceController")},
                        {"type": "RaceRemoteControls",
                         "onUp": [call("controls", "SceneControllerRaces", "MovePlayer", 1)],
                         "onDown": [call("controls", "SceneControllerRaces", "MovePlayer", 0)],
                         "onSelect": [call("controls", "SceneControllerRaces", "MovePlayer", 2)]}]},
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}]},
        {"id": "captions", "prefab": "Prefabs/CaptionBar", "parent": "canvas"},
        {"id": "boost", "name": "BoostButton", "parent": "canvas", "rect": rect((1, 1), (-170, -170), (240, 240)),
         "components": [{"type": "Image", "sprite": asset("Sprites/race_boost_button")},
                        {"type": "Button", "onClick": [call("controls", "SceneControllerRaces", "MovePlayer", 2)]},
                        {"type": "Animator", "controller": asset("Animations/RaceBoostButton")}]},
        {"id": "boost/icon", "name": "Icon", "parent": "boost", "rect": rect((0.5, 0.5), (-150, -10), (110, 110)),
         "components": [{"type": "Image", "sprite": asset("Sprites/race_boost_icon"), "raycastTarget": False}]},
    ]
    return objects


def meter(aId, aName, aPosition, aMax, aWhole, aActive=True, aExtra=()):
    """A bar that a Slider fills from the left: its back and its fill."""
    return [
        {"id": aId, "name": aName, "parent": "canvas", "active": aActive, "rect": rect((0.5, 1), aPosition, (800, 80)),
         "components": [{"type": "Image", "sprite": asset("Sprites/race_meter_back"), "raycastTarget": False},
                        {"type": "Slider", "maxValue": aMax, "wholeNumbers": aWhole, "value": 0,
                         "fillRect": ref(f"{aId}/fill", "RectTransform")}, *aExtra]},
        {"id": f"{aId}/fill", "name": "Fill", "parent": aId,
         "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "anchoredPosition": [0, 0],
                  "sizeDelta": [0, 0]},
         "components": [{"type": "Image", "sprite": asset("Sprites/race_meter_fill"), "raycastTarget": False}]},
    ]


def manual(aWhat, aLane, aAt):
    return {"obstacle": aWhat, "lane": aLane, "newSpawnInterval": 0, "spawnDistance": aAt}


def race_scene():
    s = Script("r")
    s.show_chosen_bot()
    s.log("Race: ready, set, go!")
    s.wait(0.5)
    s.say("vo_race_01_narrator")
    s.race("EnableSpawning")
    s.add("WaitForRaceObstaclesDodged", {"obstaclesRequired": 6})
    s.log("Race: six obstacles dodged, the story goes on")
    s.race("DisableSpawning")
    s.say("vo_race_02_jorvel")
    s.add("ToggleSpawnManagaer", {"enable": True})
    s.wait(9.0)
    s.race("WaitForNoObstacles")
    s.log("Race: the gears and the power cube have gone by")
    s.say("vo_race_03_narrator")
    s.wait(3.0)
    s.say("vo_race_04_narrator")
    s.add("ToggleGameObject", {"value": True}, {"targetGameObject": ("popup", ref("popup"))})
    s.add("SpawnPopupButtons", {}, {"buttonController": ("popup", ref("popup"))})
    s.wait(5.2)
    s.log("Race: the pop-up challenge is over")
    s.race("WaitForNoObstacles")
    s.say("vo_race_05_narrator")
    s.add("AddRaceEntity", {"obstacle": False, "lane": 0},
          {"raceController": ("race", ref("race", "RaceController")), "objectToAdd": ("gate", ref("gate"))})
    s.wait(3.5)
    s.race("RaceCompleteWon")
    s.wait(3.0)
    s.say("vo_race_06_vessik")
    s.log("Race: on to the chase")
    write(TIMELINES / "RaceStory_Race_r19a_Timeline.json", {"scriptEvents": s.events})

    objects = common_objects("Race", 9.0, True)
    objects += meter("gauge", "FillGauge", (0, -70), 1, False, True,
                     [{"type": "FillGaugeController", "maxPickups": 4, "onPickup": asset("Audio/sfx_race_gear"),
                       "slider": ref("gauge", "Slider")}])
    objects += [
        {"id": "spawner", "name": "SpawnManager",
         "components": [{"type": "RaceSpawnManager", "raceController": ref("race", "RaceController"),
                         "autoSpawnInterval": 0,
                         "manuallyPlacedEntities": [manual("pickup", "top", 4), manual("pickup", "bottom", 14),
                                                    manual("box1", "bottom", 20), manual("pickup", "top", 26),
                                                    manual("junkedGreenCar", "top", 34),
                                                    manual("pickup", "bottom", 40),
                                                    manual("voltrixCube", "top", 50),
                                                    manual("voltrixCube", "bottom", 50.5)]}]},
        {"id": "popupArea", "name": "PopupArea", "transform": {"position": [0, 2.6, 0], "scale": [15, 6, 1]}},
        {"id": "popup", "name": "PopupChallenge", "active": False,
         "components": [{"type": "PopupButtonController", "currentRaceController": ref("race", "RaceController"),
                         "popSFX": asset("Audio/sfx_race_pop"), "hud": ref("popupArea"),
                         "mBlur": ref("camera", "MotionBlur"), "vfxCanvas": ref("speedLines"),
                         "buttonsTypes": [asset("Prefabs/PopupStar"), asset("Prefabs/PopupBolt")],
                         "buttonAmount": 3, "timeAmount": 5.0}]},
        {"id": "speedLines", "name": "SpeedLines", "parent": "canvas", "active": False,
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Image", "sprite": asset("Sprites/race_blur_frame"), "raycastTarget": False}]},
        {"id": "gate", "name": "FinishGate", "transform": {"position": [500, 500, 0]},
         "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/race_finish_gate"), "sortingOrder": 8}]},
    ]
    objects += story_objects("RaceStory", "r19a", "Race", s, "ChaseZorbit")
    write(SCENES / "Race.scene.json", {"objects": objects})


def story_objects(aName, aGuid, aScene, aScript, aNext):
    return [
        {"id": "story", "name": aName,
         "components": [{"type": "StoryTimeSequence", "assetGUID": aGuid, "gameObjectName": aName,
                         "activeSceneName": aScene, "cachedObjects": aScript.cached_objects()}]},
        {"id": "director", "name": "Director",
         "components": [{"type": "StoryTimeController", "identifier": aScene, "nextSceneName": aNext,
                         "allSequences": [{"sequence": ref("story", "StoryTimeSequence")}]}]},
        bookmark(),
    ]


def chase_scene():
    s = Script("c")
    s.show_chosen_bot()
    s.log("Chase: Zorbit is ahead")
    s.say("vo_chase_01_narrator")
    s.race("EnableSpawning")
    s.add("WaitForCaptureZorbit")
    s.log("Chase: Zorbit is caught")
    s.race("DisableSpawning")
    s.add("ToggleGameObject", {"value": True}, {"targetGameObject": ("meter", ref("shake"))})
    s.say("vo_chase_02_jorvel")
    s.add("RaceModeShakeState", {"timeToWait": 0}, {"slider": ("meter", ref("shake", "Slider"))})
    s.log("Chase: the shake meter is full")
    s.add("PlaySound", {"channel": "sfx", "loop": False, "volume": 1.0},
          {"sound": ("win", asset("Audio/sfx_race_pickup"))})
    s.add("ToggleGameObject", {"value": False}, {"targetGameObject": ("meter", ref("shake"))})
    s.say("vo_chase_03_narrator")
    s.add("RaceBoostZorbit", {}, {"raceZorbitController": ("zorbit", ref("zorbit"))})
    s.wait(2.5)
    s.race("RaceCompleteWon")
    s.wait(2.0)
    s.say("vo_chase_04_vessik")
    s.log("Chase: Zorbit got away; to be continued")
    write(TIMELINES / "ChaseStory_ChaseZorbit_c19a_Timeline.json", {"scriptEvents": s.events})

    objects = common_objects("ChaseZorbit", 12.0, False)
    objects += meter("shake", "ShakeMeter", (0, -70), 12, True, False,
                     [{"type": "ShakeDeviceHandler", "slider": ref("shake", "Slider")},
                      {"type": "RaceSuccessfulShake", "winSFX": asset("Audio/sfx_race_pickup"),
                       "shakeValue": ref("shake", "Slider")}])
    objects += [
        {"id": "zorbit", "name": "Zorbit", "transform": {"position": [6, TOP_LANE, 0]},
         "components": [{"type": "RaceZorbitController", "raceController": ref("race", "RaceController"),
                         "difficultyModifier": 1.3, "distanceModifier": 1.0, "timeDivider": 4.0,
                         "distanceToCatchZorbit": 3.5, "zorbit": ref("zorbit/body"), "player": ref("player"),
                         "currentlane": "top"},
                        {"type": "BoxCollider2D", "size": [1.4, 1.4]}]},
        {"id": "zorbit/body", "name": "Body", "parent": "zorbit", "transform": {"scale": [0.45, 0.45, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/zorbit"), "sortingOrder": 9}]},
    ]
    objects += story_objects("ChaseStory", "c19a", "ChaseZorbit", s, "AfterTheChase")
    write(SCENES / "ChaseZorbit.scene.json", {"objects": objects})


if __name__ == "__main__":
    animations()
    prefabs()
    race_scene()
    chase_scene()
