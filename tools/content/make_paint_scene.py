"""Writes content/Scenes/paint.scene.json, the colouring book: the chooser of six pages, the colouring screen with
its two picture layers, the crayon box of twelve crayons, the screen's buttons, the saving sign and the failure
message, with remote navigation over the chooser and over the crayons and buttons.

Layout in the canvas's 2048 x 1536 units (y up): the crayon box and the buttons lie in the bottom band the saved
picture leaves out (236 rows); the page (1600 x 1200 pixels at 100 a unit) sits above it, centred.
"""

import json

from art_paint import CRAYONS, PAGES
from storylines import CONTENT

CRAYON_SPACING = 100
CRAYON_REST, CRAYON_UP = -40, 20
PAGE_CORNER = [-8.0, -4.82, 0]


def rect(aPos, aSize, aAnchor=(0, 0), aPivot=(0.5, 0.5)):
    return {"anchorMin": list(aAnchor), "anchorMax": list(aAnchor), "pivot": list(aPivot),
            "anchoredPosition": list(aPos), "sizeDelta": list(aSize)}


def call(aTarget, aMethod, aArg=None, aComponent="Coloring"):
    c = {"target": {"ref": aTarget, "component": aComponent}, "method": aMethod}
    if aArg is not None:
        c["arg"] = aArg
    return c


def button(aId, aName, aParent, aRect, aSprite, aCalls, aNode=None, aColor=None, aActive=True):
    image = {"type": "Image", "sprite": {"asset": "Sprites/" + aSprite}}
    if aColor:
        image["color"] = aColor
    components = [image, {"type": "Button", "onClick": aCalls}]
    if aNode:
        components.append({"type": "NavigationNode", "row": aNode[0], "column": aNode[1]})
    obj = {"id": aId, "name": aName, "parent": aParent, "rect": aRect, "components": components}
    if not aActive:
        obj["active"] = False
    return obj


def image(aId, aName, aParent, aRect, aSprite):
    return {"id": aId, "name": aName, "parent": aParent, "rect": aRect,
            "components": [{"type": "Image", "sprite": {"asset": "Sprites/" + aSprite}, "raycastTarget": False}]}


def scene():
    objects = [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 7.68,
                         "backgroundColor": [0.67, 0.84, 0.93, 1]},
                        {"type": "AudioListener"}, {"type": "ScreenshotHandler"}]},
        {"id": "remote", "name": "RemoteInput", "components": [{"type": "AppleTVInputHandler"}]},
        # The narrator welcomes the child and, at each picture chosen, says how to colour.
        {"id": "guide", "name": "Guide", "components": [{
            "type": "StoryTimeSequence", "assetGUID": "7c21a0de", "gameObjectName": "Guide", "activeSceneName": "paint",
            "cachedObjects": {"keyList": ["p01-welcome", "p03-how-to"], "valueList": [
                {"keyList": ["vo_paint_01_narrator"], "valueList": [{"asset": "Audio/vo_paint_01_narrator"}]},
                {"keyList": ["vo_paint_02_narrator"], "valueList": [{"asset": "Audio/vo_paint_02_narrator"}]}]}}]},
        {"id": "director", "name": "Director", "components": [
            {"type": "StoryTimeController", "identifier": "paint",
             "allSequences": [{"sequence": {"ref": "guide", "component": "StoryTimeSequence"}}]},
            {"type": "StoryTimeActor"}]},
        {"id": "desk", "name": "Desk", "transform": {"position": [0, 0, 5]},
         "components": [{"type": "SpriteRenderer", "sprite": {"asset": "Sprites/bg_paint_desk"}, "sortingOrder": -10},
                        {"type": "ColorBackgroundController"}]},
        {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}]},
        # Captions along the top edge, clear of the crayon box.
        {"id": "caption_row", "name": "CaptionRow", "parent": "canvas",
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 1300], "sizeDelta": [0, 0]}},
        {"id": "captions", "prefab": "Prefabs/CaptionBar", "parent": "caption_row"},
        # The chooser.
        {"id": "chooser", "name": "Chooser", "parent": "canvas",
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "CanvasGroup"}]},
        image("banner", "Banner", "chooser", rect([1024, 1180], [900, 220]), "ui_paint_banner"),
        button("chooser_home", "ChooserHome", "chooser", rect([90, 118], [140, 140]), "ui_paint_home",
               [call("paint", "Buttonpressed", "Home")], (0, 0)),
    ]
    for i, _ in enumerate(PAGES):
        column, row = i % 3, 2 - i // 3
        x, y = 524 + column * 500, 860 if row == 2 else 430
        objects.append(image(f"frame_{i}", f"Frame{i}", "chooser", rect([x, y], [460, 360]), "ui_paint_frame"))
        objects.append(button(f"thumb_{i}", f"Thumb{i}", f"frame_{i}", rect([0, 6], [400, 300], (0.5, 0.5)),
                              f"paint_thumb_{i}", [call("paint", "SelectionButton", i),
                                                   call("director", "TriggerString", "PictureChosen", "StoryTimeActor")],
                              (row, column)))
    # The colouring screen: the two picture layers, then its own canvas with the crayons and buttons.
    objects += [
        {"id": "screen", "name": "ColoringScreen", "active": False},
        {"id": "outer", "name": "PictureOuter", "parent": "screen", "transform": {"position": PAGE_CORNER},
         "components": [{"type": "SpriteRenderer", "sortingOrder": 0}]},
        {"id": "inner", "name": "PictureInner", "parent": "screen", "transform": {"position": PAGE_CORNER},
         "components": [{"type": "SpriteRenderer", "sortingOrder": 1}]},
        {"id": "screen_canvas", "name": "ScreenCanvas", "parent": "screen",
         "components": [{"type": "Canvas", "sortingOrder": 1}]},
        button("back", "BackButton", "screen_canvas", rect([90, 118], [140, 140]), "ui_paint_back",
               [call("paint", "Buttonpressed", "Back")], (1, 0)),
        button("home", "HomeButton", "screen_canvas", rect([230, 118], [140, 140]), "ui_paint_home",
               [call("paint", "Buttonpressed", "Home")], (1, 1)),
        button("reset", "ResetButton", "screen_canvas", rect([1820, 118], [140, 140]), "ui_paint_reset",
               [call("paint", "Buttonpressed", "Reset")], (1, 14)),
        button("save", "SaveButton", "screen_canvas", rect([1960, 118], [140, 140]), "ui_paint_save",
               [call("paint", "Buttonpressed", "SavePic")], (1, 15)),
        {"id": "crayons", "name": "CrayonBox", "parent": "screen_canvas",
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "CrayonsController"}]},
    ]
    for i, (r, g, b) in enumerate(CRAYONS):
        x = 1024 + (i - (len(CRAYONS) - 1) / 2) * CRAYON_SPACING
        crayon = button(f"crayon_{i}", f"Crayon{i}", "crayons", rect([x, CRAYON_REST], [96, 260], (0, 0), (0.5, 0)),
                        "paint_crayon", [call("crayons", "ColorSelect", {"ref": f"crayon_{i}", "component":
                                                                          "CrayonColor"}, "CrayonsController")],
                        (1, 2 + i), [r, g, b, 1])
        crayon["components"].append({"type": "CrayonColor", "colour": [r, g, b, 1], "yPos": CRAYON_UP})
        objects.append(crayon)
    objects += [
        image("tray", "CrayonTray", "crayons", rect([1024, 0], [1400, 150], (0, 0), (0.5, 0)), "paint_crayon_box"),
        image("saving", "SavingIndicator", "canvas", rect([1024, 800], [360, 360]), "ui_paint_saving"),
        {"id": "failed", "name": "SaveFailedMessage", "parent": "canvas", "active": False,
         "rect": rect([1024, 800], [900, 300]),
         "components": [{"type": "Image", "sprite": {"asset": "Sprites/ui_paint_save_failed"}, "raycastTarget": False}]},
        {"id": "failed_text", "name": "SaveFailedText", "parent": "failed",
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [130, 0],
                  "sizeDelta": [-320, -60]},
         "components": [{"type": "Text", "text": "The picture could not be saved.\nIs the device's storage full?",
                         "fontSize": 44, "color": [0.17, 0.13, 0.27, 1], "raycastTarget": False}]},
    ]
    pictures = [{"outer_image": {"asset": f"Sprites/{name}"}, "inner_image": {"asset": f"Sprites/{name}_details"}}
                for name, _, _ in PAGES]
    chooser_nodes = [{"ref": "chooser_home", "component": "NavigationNode"}] + [
        {"ref": f"thumb_{i}", "component": "NavigationNode"} for i in range(len(PAGES))]
    screen_nodes = [{"ref": n, "component": "NavigationNode"} for n in ("back", "home", "reset", "save")] + [
        {"ref": f"crayon_{i}", "component": "NavigationNode"} for i in range(len(CRAYONS))]
    objects += [
        {"id": "paint", "name": "Paint", "components": [{
            "type": "Coloring", "imagesToColor": pictures,
            "_spriteRendererOuter": {"ref": "outer", "component": "SpriteRenderer"},
            "_spriteRendererInner": {"ref": "inner", "component": "SpriteRenderer"},
            "detailsColor": [0.4, 0.4, 0.4, 1],
            "selectionpanel": {"ref": "chooser", "component": "CanvasGroup"},
            "coloringScreen": {"ref": "screen"}, "caryonsBox": {"ref": "crayons"},
            "savingIndicator": {"ref": "saving"}, "saveFailedMessage": {"ref": "failed"},
            "chooserMenu": "Paint Pictures", "colouringMenu": "Paint Crayons"}]},
        {"id": "navigation", "name": "Navigation", "components": [{
            "type": "NavigationController", "definedMenus": [
                {"menuName": "Paint Pictures", "menuButtons": chooser_nodes, "startingRow": 2, "startingColumn": 0},
                {"menuName": "Paint Crayons", "menuButtons": screen_nodes, "startingRow": 1, "startingColumn": 2}]}]},
    ]
    return {"objects": objects}


def main():
    path = CONTENT / "Scenes" / "paint.scene.json"
    lines = ",\n  ".join(json.dumps(o) for o in scene()["objects"])
    path.write_text('{"objects": [\n  ' + lines + "\n]}\n", encoding="utf-8")
    print(f"{path.name}: {len(scene()['objects'])} objects")


if __name__ == "__main__":
    main()
