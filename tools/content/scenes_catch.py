#!/usr/bin/python3
"""Writes the catch game's scene CatchZorbit, its story scripts and animations (its demo runs are demos_catch.py's).

The player stands in the middle of a scrapyard park: a perspective camera inside a ring of sixteen backdrop
panels (art_catch.py's panorama). Zorbit hops around the player along a ring of twelve places, each hop a Bezier
path whose handles stand above its ends; the child turns the view (tilting, dragging or the turn buttons), taps
Zorbit when he is in the centre ring, and shakes (Q on a desktop) to hold him. Three catches end the game; the
scene then goes on to the story's end, TheEnd.

Run: /usr/bin/python3 tools/content/scenes_catch.py (after make_voices.py: the waits follow the clips)
"""

import json
import math

from make_minigame_scenes import Script, animator, clip, controller, curve, rect, seconds, voices
from storylines import CONTENT, asset, bookmark, call, ref

SCENE = "CatchZorbit"
NEXT_SCENE = "TheEnd"

# The surround: panels PANEL_DISTANCE in front of the view, each 2.56 x 2.5 units scaled by PANEL_SCALE, their
# tops 3 units above the eye (the panorama's horizon row is at eye height). Above them the sky is the camera's colour; below them
# a flat layer of grass, carried in front of the camera below the horizon, fills the ground: both are cheaper to
# draw than a panel seen at a slant, which is drawn in perspective pixel by pixel.
PANELS = 16
PANEL_DISTANCE = 16.0
PANEL_SCALE = (2.5, 2.5)
PANEL_Y = 3.0 - 2.5 * 2.5 / 2
CLOUDS = [(20, 11.5, 3.2), (75, 13.0, 2.4), (130, 10.8, 2.8), (170, 12.4, 3.4), (220, 11.2, 2.6), (265, 13.4, 3.0),
          (310, 10.6, 2.5), (345, 12.8, 2.2)]  # yaw, height, scale at CLOUD_DISTANCE
CLOUD_DISTANCE = 30.0
# The pitch the view may take, up or down, in degrees; the grass layer's top stays above the panels' lower edge.
PITCH_LIMIT = 8
GROUND = {"position": [0, -3.4, 10], "scale": [125, 39, 1]}  # a 16-pixel square: 20 x 6.2 units
SKY = [112 / 255, 170 / 255, 236 / 255, 1]

# Zorbit's places: a ring around the player at RING units, PLACES of them, each at its own height.
RING = 9.0
PLACES = 12
HEIGHTS = [-0.4, 0.1, 0.5, -0.3, 0.3, -0.5, 0.4, -0.1, 0.5, -0.4, 0.1, -0.2]
# How high the handles stand above a path's ends. Low hops keep him (and the view that a grab turns to him) within
# a few degrees of the horizon, where the panels and the grass layer always meet.
HOP = 1.2
STOP_SECONDS = 2.5  # Zorbit's pause at every place

# The shake meter: MAX_SHAKES fill it; SHAKE_SECONDS to do it before Zorbit wriggles free.
MAX_SHAKES = 8
SHAKE_SECONDS = 5
HINT_SECONDS = 9.0

ARMS_IN = (1.25, -0.85, 3.0)
ARMS_OUT = (2.9, -2.7, 3.0)
ARM_SCALE = 0.45
ARM_ROBOTS = ["vessik", "tormund", "dorrin", "fizzwick", "nimbrel"]


def place(aIndex):
    """Where Zorbit's place aIndex is: clockwise from straight ahead (yaw 0)."""
    a = math.radians(aIndex * 360 / PLACES)
    return [round(RING * math.sin(a), 4), HEIGHTS[aIndex % PLACES], round(RING * math.cos(a), 4)]


def yaw_of(aIndex):
    return aIndex * 360 / PLACES


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Scene objects
# ----------------------------------------------------------------------------------------------------------------


def surround():
    objects = [{"id": "surround", "name": "Surround"}]
    for i in range(PANELS):
        yaw = (i + 0.5) * 360 / PANELS
        a = math.radians(yaw)
        objects.append({"id": f"panel{i}", "name": f"Panel{i:02d}", "parent": "surround", "transform": {
            "position": [round(PANEL_DISTANCE * math.sin(a), 4), PANEL_Y, round(PANEL_DISTANCE * math.cos(a), 4)],
            "rotation": [0, yaw, 0], "scale": [*PANEL_SCALE, 1]},
            "components": [{"type": "SpriteRenderer", "sprite": asset(f"Sprites/catch_pano_{i:02d}"),
                            "sortingOrder": -10}]})
    for i, (yaw, height, scale) in enumerate(CLOUDS):
        a = math.radians(yaw)
        objects.append({"id": f"cloud{i}", "name": f"Cloud{i}", "parent": "surround", "transform": {
            "position": [round(CLOUD_DISTANCE * math.sin(a), 4), height, round(CLOUD_DISTANCE * math.cos(a), 4)],
            "rotation": [0, yaw, 0], "scale": [scale, scale, 1]},
            "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/catch_cloud"), "sortingOrder": -5}]})
    return objects


def paths():
    """A path from every place to the next one clockwise: its start node A and its end node B. A right hop from a
    place ends at the next place's B node, a left hop at the previous place's A node."""
    objects = [{"id": "paths", "name": "EnemyPaths"}]
    for k in range(PLACES):
        nxt = (k + 1) % PLACES
        objects.append({"id": f"path{k}", "name": f"Path{k:02d}", "parent": "paths"})
        for end, at in (("a", k), ("b", nxt)):
            node = f"node{k}{end}"
            # Both ends of every hop are arrived at and left from above.
            objects.append({"id": node, "name": f"Node{k:02d}{end.upper()}", "parent": f"path{k}",
                            "transform": {"position": place(at)}, "components": [
                                {"type": "BezierPoint", "upTangent": ref(f"{node}u"), "downTangent": ref(f"{node}d")},
                                {"type": "BezierPointAccessor",
                                 "rightNode": ref(f"node{at}b", "BezierPoint"),
                                 "leftNode": ref(f"node{(at - 1) % PLACES}a", "BezierPoint")}]})
            for handle in ("u", "d"):
                objects.append({"id": f"{node}{handle}", "name": "Up" if handle == "u" else "Down", "parent": node,
                                "transform": {"position": [0, HOP, 0]}})
    return objects


def zorbit():
    return [
        {"id": "zorbit", "name": "Zorbit", "transform": {"position": place(0)}, "components": [
            {"type": "SphereCollider", "radius": 1.1},
            {"type": "EnemyScript"},
            {"type": "EnemyMovement", "enemyPaths": ref("paths"), "enemySprite": ref("zorbit_picture"), "speed": 0.5,
             "secondsToStop": STOP_SECONDS, "movesUntilDirectionSwitch": 3}]},
        # He faces the view, so the picture is turned about to show him as drawn.
        {"id": "zorbit_picture", "name": "ZorbitPicture", "parent": "zorbit", "transform": {"scale": [0.45, 0.45, 1]},
         "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/zorbit"), "flipX": True}]},
    ]


def view():
    """The player: the camera with the three steering components, the centre zone, the arrow reference nodes, the
    arms that close on Zorbit and the finish card."""
    objects = [
        {"id": "player", "name": "Player", "tag": "MainCamera", "components": [
            {"type": "Camera", "orthographic": False, "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 100,
             "backgroundColor": SKY},
            {"type": "AudioListener"},
            {"type": "TrackingController", "rotationSensitivity": 0.12, "buttonLeft": ref("turn_left"),
             "buttonRight": ref("turn_right"), "gyroOn": ref("gyro_on"), "gyroOff": ref("gyro_off")},
            {"type": "GyroHandler", "gyroDeadZone": 0.05, "gyroSensitivity": 57.3, "allowXAxisRotation": True,
             "maxXAxisRotationRate": PITCH_LIMIT, "toggleButton": ref("gyro_toggle")},
            {"type": "ButtonRotation", "buttonPressedRotation": 70}]},
        {"id": "ground", "name": "Grass", "parent": "player", "transform": GROUND,
         "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/catch_ground"), "sortingOrder": -20}]},
        # The centre zone reaches back past the near plane: a tap's ray starts inside it and so does not meet it.
        {"id": "centre", "name": "CentreZone", "parent": "player", "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 5, 30], "center": [0, 0, 15]},
            {"type": "CenterLockOnHandler"}]},
        {"id": "left_node", "name": "LeftPlayerNode", "parent": "player", "transform": {"position": [-3, 0, 0]}},
        {"id": "right_node", "name": "RightPlayerNode", "parent": "player", "transform": {"position": [3, 0, 0]}},
        {"id": "arrows", "name": "ArrowIndicator", "components": [
            {"type": "ArrowIndicator", "enemyObject": ref("zorbit_picture"), "leftArrow": ref("arrow_left"),
             "rightArrow": ref("arrow_right"), "leftPlayerNode": ref("left_node"),
             "rightPlayerNode": ref("right_node")}]},
    ]
    arms = {"type": "ArmSelection"}
    objects.append({"id": "arms", "name": "Arms", "parent": "player", "components": [
        {"type": "Animator", "controller": asset("Animations/CatchArms")}, arms]})
    for side, sign in (("Left", -1), ("Right", 1)):
        slot = f"arms_{side.lower()}"
        objects.append({"id": slot, "name": side, "parent": "arms", "transform": {
            "position": [sign * ARMS_OUT[0], ARMS_OUT[1], ARMS_OUT[2]]}})
        for robot in ARM_ROBOTS:
            arm = f"{robot}{side}"
            arms[arm] = ref(arm)
            objects.append({"id": arm, "name": f"{robot.capitalize()}{side}Arm", "parent": slot, "active": False,
                            "transform": {"scale": [ARM_SCALE, ARM_SCALE, 1]},
                            "components": [{"type": "SpriteRenderer",
                                            "sprite": asset(f"Sprites/catch_arm_{robot}_{side.lower()}"),
                                            "sortingOrder": 3}]})
    objects.append({"id": "finish", "name": "Finish", "parent": "player", "active": False,
                    "transform": {"position": [0, 0.45, 3], "scale": [0.36, 0.36, 1]},
                    "components": [{"type": "SpriteRenderer", "sprite": asset("Sprites/catch_finish"),
                                    "sortingOrder": 10},
                                   {"type": "StoryTimeActor"},
                                   {"type": "Animator", "controller": asset("Animations/CatchFinish")}]})
    return objects


def image(aSprite, aRaycast=True):
    out = {"type": "Image", "sprite": asset(f"Sprites/{aSprite}")}
    if not aRaycast:
        out["raycastTarget"] = False
    return out


def interface():
    turn = ref("player", "ButtonRotation")
    objects = [
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 0}]},
        {"id": "reticle", "name": "CentreRing", "parent": "canvas", "rect": rect((1024, 768), (400, 400)),
         "components": [image("catch_reticle", False)]},
        {"id": "arrow_left", "name": "ArrowLeft", "parent": "canvas", "active": False,
         "rect": rect((170, 900), (240, 240)), "components": [image("catch_arrow_left", False)]},
        {"id": "arrow_right", "name": "ArrowRight", "parent": "canvas", "active": False,
         "rect": rect((1878, 900), (240, 240)), "components": [image("catch_arrow_right", False)]},
        {"id": "turn_left", "name": "TurnLeft", "parent": "canvas", "rect": rect((180, 420), (250, 250)),
         "components": [image("catch_turn_left"), {
             "type": "EventTrigger", "onPointerDown": [call(turn, "OnPointerDownLeftButton")],
             "onPointerUp": [call(turn, "OnPointerUpLeftButton")]}]},
        {"id": "turn_right", "name": "TurnRight", "parent": "canvas", "rect": rect((1868, 420), (250, 250)),
         "components": [image("catch_turn_right"), {
             "type": "EventTrigger", "onPointerDown": [call(turn, "OnPointerDownRightButton")],
             "onPointerUp": [call(turn, "OnPointerUpRightButton")]}]},
        # The tilt toggle: "off" shows while tilting is on (it offers to switch it off), "on" the other way round.
        {"id": "gyro_toggle", "name": "TiltToggle", "parent": "canvas", "rect": rect((1900, 1400), (190, 190)),
         "components": [image("catch_gyro_off"),
                        {"type": "Button", "onClick": [call(ref("player", "TrackingController"), "ToggleGyro")]}]},
        {"id": "gyro_off", "name": "TiltOff", "parent": "gyro_toggle",
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [image("catch_gyro_off", False)]},
        {"id": "gyro_on", "name": "TiltOn", "parent": "gyro_toggle", "active": False,
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [image("catch_gyro_on", False)]},
        {"id": "captions", "prefab": "Prefabs/CaptionBar", "parent": "canvas"},
        # The shake meter has a canvas of its own, hidden outside the shake phase.
        {"id": "meter", "name": "ShakeMeter", "components": [
            {"type": "Canvas", "sortingOrder": 5},
            {"type": "ShakeHandler", "shakeAnimator": ref("prompt", "Animator"), "canvas": ref("meter", "Canvas"),
             "slider": ref("meter_bar", "Slider"), "timeToWait": SHAKE_SECONDS}]},
        {"id": "meter_bar", "name": "MeterBar", "parent": "meter", "rect": rect((1024, 1380), (800, 80)),
         "components": [image("race_meter_back", False),
                        {"type": "Slider", "maxValue": MAX_SHAKES, "wholeNumbers": True, "interactable": False,
                         "fillRect": ref("meter_fill", "RectTransform")}]},
        {"id": "meter_fill", "name": "Fill", "parent": "meter_bar",
         "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
         "components": [image("race_meter_fill", False)]},
        {"id": "prompt", "name": "ShakePrompt", "parent": "meter", "rect": rect((1024, 1160), (260, 260)),
         "components": [image("catch_shake", False), {"type": "Animator", "controller": asset("Animations/CatchShake")}]},
    ]
    return objects


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Story
# ----------------------------------------------------------------------------------------------------------------


def stories():
    story = Script(SCENE, "Hunt", "c4a7e201")
    story.log("CatchZorbit: Zorbit hides in the scrapyard park")
    story.say("vo_cz_01_narrator")
    story.wait(round(seconds("vo_cz_01_narrator") + 0.3, 2))
    story.say("vo_cz_02_jorvel")
    story.wait(round(seconds("vo_cz_02_jorvel") + 0.3, 2))
    story.add("PlayIntroGyroControls", {"channel": "vo", "loop": False, "volume": 1.0},
              gyroControls=("vo_cz_03_gyro_narrator", asset("Audio/vo_cz_03_gyro_narrator")),
              touchControls=("vo_cz_03_touch_narrator", asset("Audio/vo_cz_03_touch_narrator")))
    story.wait(round(max(seconds("vo_cz_03_gyro_narrator"), seconds("vo_cz_03_touch_narrator")) + 0.3, 2))
    story.add("CatchZorbitEnemyToggle")
    story.add("CatchZorbitIntroToggle", {"value": True})
    story.log("CatchZorbit: the hunt begins")
    story.wait_string("finished")
    story.log("CatchZorbit: three catches, Zorbit is worn out")
    story.say("vo_cz_06_narrator")
    story.wait(round(seconds("vo_cz_06_narrator") + 0.8, 2))
    story.log("CatchZorbit: on to the next scene")
    scripts = [story]
    for name, guid, string, clip_name in (("Taps", "c4a7e202", "OnTap", "vo_cz_04_narrator"),
                                          ("Releases", "c4a7e203", "OnRelease", "vo_cz_05_narrator")):
        s = Script(SCENE, name, guid)
        s.answer_each(string, f"CatchZorbit: {string}", lambda aScript: aScript.say(clip_name))
        scripts.append(s)
    for name, guid, string, category in (("SideHints", "c4a7e204", "OnSide", "side"),
                                         ("FindHints", "c4a7e205", "OnFind", "find")):
        s = Script(SCENE, name, guid)
        s.answer_each(string, f"CatchZorbit: hint {string}", lambda aScript: aScript.ancillary(category))
        scripts.append(s)
    return scripts


def scene():
    # The remote's handler of the menus (the first one made lives on, so in the story this copy removes itself);
    # the scene's controller switches it off, so that the arrow keys and Return, which steer and grab here, never
    # reach the buttons.
    objects = [{"id": "touch", "name": "TouchHandler", "components": [{"type": "StoryTimeTouchHandler"}]}, bookmark(),
               {"id": "remote", "name": "RemoteInput", "components": [{"type": "AppleTVInputHandler"}]}]
    objects += surround() + paths() + zorbit() + view() + interface()
    objects.append({"id": "music", "name": "Music", "components": [
        {"type": "AudioSource", "clip": asset("Audio/mus_catch_hunt"), "loop": True, "volume": 0.5,
         "playOnAwake": True}]})
    # The first category is the "look to the side" one: a hint after one of its lines is always another of them.
    objects.append(voices([("side", "side", True, 1), ("find", "find", True, 1)]))
    scripts = stories()
    for s in scripts:
        objects.append(s.sequence_object(f"seq_{s.object.lower()}"))
    objects.append(controller("director", "Director", SCENE, NEXT_SCENE, ["seq_hunt"]))
    for s in scripts[1:]:
        objects.append(controller(f"ctl_{s.object.lower()}", f"{s.object}Listener", f"Catch{s.object}", "",
                                  [f"seq_{s.object.lower()}"]))
    # After the story controllers, so that they are listening when the game sends its strings.
    objects.append({"id": "game", "name": "CatchGame", "components": [
        {"type": "CatchZorbitController", "maxDifficultyModifier": 1.0, "trackingDifficultyModifier": 0.75,
         "onComplete": ref("finish"), "normalMusic": asset("Audio/mus_catch_hunt"),
         "musPlayer": ref("music", "AudioSource"), "secondsTillVoCall": HINT_SECONDS,
         "botArms": ref("arms", "Animator"), "zorbitRenderer": ref("zorbit_picture", "SpriteRenderer"),
         "onTapController": ref("ctl_taps", "StoryTimeController"),
         "onReleaseController": ref("ctl_releases", "StoryTimeController"),
         "voFindCalls": ref("ctl_findhints", "StoryTimeController"),
         "voSideCalls": ref("ctl_sidehints", "StoryTimeController")},
        {"type": "PlayerInput", "musPlayer": ref("music", "AudioSource"), "fancyMusic": asset("Audio/mus_catch_shake"),
         "botArms": ref("arms", "Animator"), "enemyRenderer": ref("zorbit_picture", "SpriteRenderer")},
        {"type": "SceneControllerCatchZorbit"}]})
    return objects, scripts


# ----------------------------------------------------------------------------------------------------------------
# [SECTION] Animations
# ----------------------------------------------------------------------------------------------------------------


def arm_curves(aFrom, aTo, aTimes):
    """Both arm slots moving from aFrom to aTo (the left one mirrored) over the key times aTimes."""
    out = []
    for side, sign in (("Left", -1), ("Right", 1)):
        for axis, i in (("x", 0), ("y", 1)):
            keys = [(t, round(sign ** (1 - i) * (aFrom[i] + (aTo[i] - aFrom[i]) * f), 4)) for t, f in aTimes]
            out.append({**curve(f"localPosition.{axis}", keys), "path": side})
    return out


def animations():
    clip("CatchArmsAway", 1.0, arm_curves(ARMS_OUT, ARMS_OUT, [(0, 0), (1, 0)]))
    clip("CatchArmsGrab", 0.35, arm_curves(ARMS_OUT, ARMS_IN, [(0, 0), (0.25, 1.08), (0.35, 1)]))
    clip("CatchArmsDaze", 0.9, arm_curves(ARMS_IN, ARMS_OUT, [(0, 0), (0.15, -0.08), (0.3, 0.05), (0.9, 1)]))
    animator("CatchArms", [("Grab", "Trigger"), ("Daze", "Trigger")], "Away",
             [{"name": "Away", "clip": "Animations/CatchArmsAway", "loop": True},
              {"name": "Grab", "clip": "Animations/CatchArmsGrab"},
              {"name": "Daze", "clip": "Animations/CatchArmsDaze"}],
             [{"from": "Any", "to": "Grab", "conditions": [{"parameter": "Grab"}]},
              {"from": "Any", "to": "Daze", "conditions": [{"parameter": "Daze"}]},
              {"from": "Daze", "to": "Away", "exitTime": 1}])
    clip("CatchShakeIdle", 1.0, [curve("localScale.x", [(0, 1), (1, 1)]), curve("localScale.y", [(0, 1), (1, 1)])])
    clip("CatchShakePulse", 0.5, [curve("localEulerAngles.z", [(0, 0), (0.12, 14), (0.37, -14), (0.5, 0)]),
                                  curve("localScale.x", [(0, 1), (0.25, 1.12), (0.5, 1)]),
                                  curve("localScale.y", [(0, 1), (0.25, 1.12), (0.5, 1)])])
    animator("CatchShake", [("Shake-Enter", "Trigger")], "Idle",
             [{"name": "Idle", "clip": "Animations/CatchShakeIdle", "loop": True},
              {"name": "Pulse", "clip": "Animations/CatchShakePulse", "loop": True}],
             [{"from": "Any", "to": "Pulse", "conditions": [{"parameter": "Shake-Enter"}]}])
    # The finish card pops up, and a little later tells the story that the game is won.
    clip("CatchFinishPop", 1.5, [curve("localScale.x", [(0, 0), (0.3, 0.4), (0.5, 0.36)]),
                                 curve("localScale.y", [(0, 0), (0.3, 0.4), (0.5, 0.36)])],
         [(1.2, "TriggerString", "finished")])
    animator("CatchFinish", [], "Pop", [{"name": "Pop", "clip": "Animations/CatchFinishPop"}], [])


def main():
    animations()
    objects, scripts = scene()
    for s in scripts:
        s.write()
    path = CONTENT / "Scenes" / f"{SCENE}.scene.json"
    path.write_text('{"objects": [\n' + ",\n".join("  " + json.dumps(o, ensure_ascii=False) for o in objects)
                    + "\n]}\n", encoding="utf-8")
    print(f"{path.name}: {len(objects)} objects, {sum(len(s.events) for s in scripts)} story events")


if __name__ == "__main__":
    main()
