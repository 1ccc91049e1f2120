"""The grown-ups' side of the title menu, written into TitleMenu.scene.json by make_menus.py: the parental gate,
the settings page with its switches, links and pages (feedback, privacy, credits, how to play), the more-apps
panel and the back key.

The title scene's navigation menus, by index (the grown-ups' screens select them by number):
  0 Title, 1 Parental Gate, 2 Settings, 3 Feedback, 4 Privacy, 5 Credits, then the others by name.
"""

from make_menus import ANIMATIONS, INK, WHITE, asset, button, call, canvas, curve, label, menu, obj, rect, ref, write_json

GATE_DIGITS = "1234567890"
SWITCHES = [("Narration", "narration"), ("Music", "music"), ("Effects", "effects"), ("Captions", "captions")]
SWITCH_LABELS = {"Narration": "Narration", "Music": "Music", "Effects": "Sound Effects", "Captions": "Captions"}
NAV = ref("nav", "NavigationController")
SETTINGS = ref("parents", "Settings")


def plain_text(aId, aParent, aText, aSize, aColour=WHITE, aRect=None):
    return obj(aId, "Text", [{"type": "Text", "text": aText, "fontSize": aSize, "color": aColour,
                              "raycastTarget": False}], aParent, aRect or rect(aStretch=True))


def dim(aId, aParent):
    """Darkens the title menu behind a page and keeps presses from reaching it."""
    return obj(aId, "Dim", [{"type": "Image", "color": [0, 0, 0, 0.6]}], aParent, rect(aStretch=True))


def frame(aId, aParent, aSize=(1500, 1100)):
    return obj(aId, "Panel", [{"type": "Image", "sprite": asset("Sprites/ui_panel"), "raycastTarget": False}],
               aParent, rect((0, 0), aSize))


def close_button(aId, aParent, aClicks, aNode):
    name = "".join(part.capitalize() for part in aId.split("_")) + "Button"  # e.g. GateCloseButton
    return button(aId, name, aParent, "ui_close_button", rect((-30, -30), (130, 130), (1, 1)), aClicks,
                  aNode)


def gate():
    """The gate: the question, the year typed so far, ten digits, check and close."""
    out = [
        canvas("gate", "ParentalGate", 60, aActive=False, aExtra=[
            {"type": "AgeGate", "inputYear": ref("gate_year_text", "Text"), "verifyDelay": 0.75,
             "settings": SETTINGS}]),
        dim("gate_dim", "gate"),
        frame("gate_frame", "gate", (1300, 980)),
        label("gate_question", "gate_frame", "What year were you born?", 72, INK, rect((0, -110), (1100, 110), (0.5, 1))),
        obj("gate_year", "YearBox", [{"type": "Image", "sprite": asset("Sprites/ui_year_box"), "raycastTarget": False}],
            "gate_frame", rect((-90, 170), (560, 150))),
        plain_text("gate_year_text", "gate_year", "", 96, INK),
        button("gate_check", "CheckButton", "gate_frame", "ui_check_button", rect((300, 170), (170, 170)),
               [call(ref("gate", "AgeGate"), "ActivateAgeCheck")], (3, 4)),
        close_button("gate_close", "gate_frame", [call(ref("gate", "AgeGate"), "XButton")], (4, 5)),
    ]
    nodes = []
    for i, digit in enumerate(GATE_DIGITS):
        row, column = (2, i) if i < 5 else (1, i - 5)
        node_id = f"gate_digit_{digit}"
        out.append(button(node_id, f"Digit{digit}", "gate_frame", "ui_digit_button",
                          rect((-360 + column * 180, -90 - (2 - row) * 190), (150, 150)),
                          [call(ref("gate", "AgeGate"), "AppendNumber", digit)], (row, column)))
        out.append(plain_text(f"{node_id}_text", node_id, digit, 72))
        nodes.append(node_id)
    return out, menu("Parental Gate", nodes + ["gate_check", "gate_close"], (2, 0))


def settings_page():
    """The parent's page: four switches on the left, the links and pages on the right."""
    out = [
        canvas("settings_page", "SettingsPage", 50, aActive=False),
        dim("settings_dim", "settings_page"),
        frame("settings_frame", "settings_page"),
        label("settings_title", "settings_frame", "Parent's Page", 80, INK, rect((0, -100), (1100, 120), (0.5, 1))),
        close_button("settings_close", "settings_frame", [call(SETTINGS, "Close")], (7, 1)),
    ]
    nodes = []
    for i, (key, picture) in enumerate(SWITCHES):
        y = 230 - i * 150
        row_id = f"switch_{picture}"
        out += [
            obj(f"{row_id}_icon", "Icon", [{"type": "Image", "sprite": asset(f"Sprites/ui_icon_{picture}"),
                                            "raycastTarget": False}], "settings_frame", rect((-620, y), (120, 120))),
            label(f"{row_id}_label", "settings_frame", SWITCH_LABELS[key], 50, INK, rect((-400, y), (320, 110)),
                  aName=f"{key}Label"),
            button(row_id, f"{key}Switch", "settings_frame", "ui_switch_on", rect((-130, y), (220, 110)),
                   [call(ref(row_id, "SoundSwitchButton"), "Toggle")], (6 - i, 0),
                   aExtra=[{"type": "SoundSwitchButton", "switchName": key, "stateImage": ref(row_id, "Image"),
                            "onSprite": asset("Sprites/ui_switch_on"), "offSprite": asset("Sprites/ui_switch_off")}]),
        ]
        nodes.append(row_id)
    links = [
        ("link_contact", "Keep in Touch", [call(SETTINGS, "KeepInTouch")]),
        ("link_feedback", "Give Feedback", [call(SETTINGS, "GiveFeedback")]),
        ("link_privacy", "Privacy Policy", [call(SETTINGS, "OpenPrivacyPolicy")]),
        ("link_moreapps", "More Apps", [call(SETTINGS, "MoreApps")]),
        ("link_credits", "Credits", [call(SETTINGS, "StartCredits")]),
        ("link_howto", "How to Play", [call(ref("howto", "HowToPlay"), "Show"), call(NAV, "SelectMenuNamed",
                                                                                       "How to Play")]),
    ]
    for i, (node_id, key, clicks) in enumerate(links):
        out += [button(node_id, key.replace(" ", ""), "settings_frame", "ui_link_button",
                       rect((360, 300 - i * 150), (560, 130)), clicks, (6 - i, 1)),
                label(f"{node_id}_text", node_id, key, 46, INK)]
        nodes.append(node_id)
    return out, menu("Settings", nodes + ["settings_close"], (6, 0))


def small_page(aId, aName, aText, aTextKey, aButtons, aClose, aExtra=()):
    """A page over the settings: a text, its buttons and a close button."""
    out = [
        canvas(aId, aName, 55, aActive=False, aExtra=aExtra),
        dim(f"{aId}_dim", aId),
        frame(f"{aId}_frame", aId, (1300, 900)),
        label(f"{aId}_title", f"{aId}_frame", aTextKey, 72, INK, rect((0, -100), (1000, 110), (0.5, 1))),
        label(f"{aId}_text", f"{aId}_frame", aText, 50, INK, rect((0, 40), (1050, 420))),
        close_button(f"{aId}_close", f"{aId}_frame", aClose, (1, 1)),
    ]
    return out + aButtons


def pages():
    feedback = small_page("feedback", "FeedbackPage",
                          "We would love to hear from you! Send your ideas and questions to support@lumetto.example",
                          "Give Feedback",
                          [button("feedback_mail", "MailButton", "feedback_frame", "ui_icon_mail",
                                  rect((0, 120), (150, 150), (0.5, 0)), [call(SETTINGS, "SendFeedback")], (0, 0))],
                          [call(SETTINGS, "CloseGiveFeedback")])
    privacy = small_page("privacy", "PrivacyPage", "This app collects nothing about your child.", "Privacy Policy",
                         [button("privacy_web", "PolicyButton", "privacy_frame", "ui_link_button",
                                 rect((0, 120), (560, 130), (0.5, 0)), [call(SETTINGS, "PrivacyPolicy")], (0, 0)),
                          label("privacy_web_text", "privacy_web", "Privacy Policy", 46, INK)],
                         [call(SETTINGS, "ClosePrivacyPolicy")])
    credits = small_page("credits", "CreditsPage", "The Gearlings team", "Credits", [],
                         [call(ref("credits", "Credits"), "EndCredits")], aExtra=[{"type": "Credits"}])
    roles = ["Story By:", "Programming:", "Art and Animations:", "Voice and Narration:"]
    for i, role in enumerate(roles):
        credits.append(label(f"credits_role_{i}", "credits_frame", role, 44, INK,
                             rect((-260, 220 - i * 95), (520, 90)), aName="Role"))
        credits.append(label(f"credits_name_{i}", "credits_frame", "The Gearlings team", 44, INK,
                             rect((280, 220 - i * 95), (520, 90)), aName="Name"))
    credits = [o for o in credits if o["id"] != "credits_text"]
    howto = small_page("howto", "HowToPlay", "Listen to the story, tap the arrow to go on, and help the Gearlings!",
                       "How to Play",
                       [button("howto_continue", "ContinueButton", "howto_frame", "ui_button_orange",
                               rect((0, 120), (560, 150), (0.5, 0)),
                               [call(ref("howto", "HowToPlay"), "Continue"), call(NAV, "SelectMenu", 2)], (0, 0)),
                        label("howto_continue_text", "howto_continue", "Continue", 56, WHITE)],
                       [call(ref("howto", "HowToPlay"), "CloseHowToPlay"), call(NAV, "SelectMenu", 2)],
                       aExtra=[{"type": "CanvasGroup"}, {"type": "Animator", "controller": asset("Animations/HowToPlay")},
                               {"type": "HowToPlay", "buttonSFX": asset("Audio/sfx_tap")}])
    menus = [menu("Feedback", ["feedback_mail", "feedback_close"], (0, 0)),
             menu("Privacy", ["privacy_web", "privacy_close"], (0, 0)),
             menu("Credits", ["credits_close"], (1, 1)),
             menu("How to Play", ["howto_continue", "howto_close"], (0, 0))]
    return feedback + privacy + credits + howto, menus


def more_apps():
    """The more-apps panel: rows copied from the template once the catalogue is in, shown when every picture is."""
    panel = ref("moreapps", "MoreApps")
    out = [
        canvas("moreapps", "MoreAppsPanel", 45, aActive=False, aExtra=[
            {"type": "MoreApps", "moreAppsContainer": ref("moreapps_rows"), "moreAppsButton": ref("moreapps_row"),
             "moreAppsPanel": ref("moreapps_group", "CanvasGroup"), "loading": ref("moreapps_loading"),
             "failed": ref("moreapps_failed"), "ageGate": ref("gate", "AgeGate")}]),
        dim("moreapps_dim", "moreapps"),
        frame("moreapps_frame", "moreapps", (1500, 1300)),
        label("moreapps_title", "moreapps_frame", "More Apps", 80, INK, rect((0, -90), (1000, 110), (0.5, 1))),
        close_button("moreapps_close", "moreapps_frame",
                     [call(panel, "CancelMoreApps"), call(ref("moreapps"), "SetActive", False),
                      call(NAV, "SelectMenu", 0)], (1, 1)),
        label("moreapps_loading", "moreapps_frame", "Loading More Apps...", 64, INK, rect((0, 0), (1200, 200))),
        label("moreapps_failed", "moreapps_frame",
              "We are having trouble connecting to our app gallery. Make sure you are connected to the internet and "
              "try again.", 56, INK, rect((0, 0), (1200, 400))),
        obj("moreapps_group", "Rows", [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}],
            "moreapps_frame", rect((0, -60), (1300, 1020))),
        obj("moreapps_view", "List", [{"type": "ScrollRect", "content": ref("moreapps_rows")},
                                      {"type": "NavigationScrollRectOverride"}],
            "moreapps_group", rect(aStretch=True)),
        obj("moreapps_rows", "Content", [{"type": "VerticalLayoutGroup", "spacing": 24, "paddingTop": 10}],
            "moreapps_view", rect((0, 0), (1260, 100), (0.5, 1), (0.5, 1))),
        # The row template, copied once per entry of the catalogue.
        obj("moreapps_row", "AppRow", [{"type": "Image", "sprite": asset("Sprites/ui_moreapps_row"),
                                        "raycastTarget": False},
                                       {"type": "MoreAppsEntry", "image": ref("moreapps_row_picture", "Image"),
                                        "storeButton": ref("moreapps_row_store", "Button"),
                                        "trailerButton": ref("moreapps_row_trailer", "Button")}],
            "moreapps", rect((0, 0), (1240, 270)), aActive=False),
        obj("moreapps_row_picture", "Picture", [{"type": "Image", "color": [0.92, 0.92, 0.96, 1],
                                                 "raycastTarget": False}],
            "moreapps_row", rect((-220, 0), (720, 240))),
        button("moreapps_row_store", "StoreButton", "moreapps_row", "ui_store_button", rect((300, 0), (150, 150)),
               [call(SETTINGS, "OpenAgeGateMoreApps")]),
        button("moreapps_row_trailer", "TrailerButton", "moreapps_row", "ui_trailer_button",
               rect((480, 0), (150, 150)), [call(SETTINGS, "OpenAgeGateMoreApps")]),
    ]
    return out, menu("More Apps", ["moreapps_close"], (1, 1))


def title_objects():
    """Every object of the grown-ups' side, and the navigation menus 1 to 5 followed by its other menus."""
    gate_objects, gate_menu = gate()
    settings_objects, settings_menu = settings_page()
    page_objects, (feedback_menu, privacy_menu, credits_menu, howto_menu) = pages()
    moreapps_objects, moreapps_menu = more_apps()
    objects = [
        obj("parents", "Settings", [{"type": "Settings", "ageGateCanvas": ref("gate"),
                                     "settingsCanvas": ref("settings_page"), "giveFeedbackCanvas": ref("feedback"),
                                     "privacyPolicyCanvas": ref("privacy"), "creditsCanvas": ref("credits")}]),
        obj("back", "BackButton", [{"type": "BackButtonController", "exitGame": True, "ageGateObject": ref("gate"),
                                    "settingsObject": ref("settings_page"), "privacyObject": ref("privacy"),
                                    "feedbackObject": ref("feedback"), "creditsObject": ref("credits"),
                                    "activitiesMenu": ref("act_panel"), "moreApps": ref("moreapps", "MoreApps")}]),
        *gate_objects, *settings_objects, *page_objects, *moreapps_objects,
    ]
    numbered = [gate_menu, settings_menu, feedback_menu, privacy_menu, credits_menu]
    return objects, numbered, [howto_menu, moreapps_menu]


# The title menu's own buttons into the grown-ups' side.
SETTINGS_BUTTON_CLICKS = [call(SETTINGS, "OpenAgeGate")]
MOREAPPS_CLICKS = [call(ref("moreapps", "MoreApps"), "Activate"), call(NAV, "SelectMenuNamed", "More Apps")]


def animations():
    """The how-to-play panel pops in on "Open" and shrinks away on "Close", whose end calls HowToPlayClosed."""
    pop = [(0, 0.6), (0.2, 1.05), (0.3, 1.0)]
    shrink = [(0, 1.0), (0.25, 0.6)]
    write_json(ANIMATIONS / "HowToPlayHidden.anim.json", {
        "length": 0.1, "curves": [curve("alpha", [(0, 0)], aType="CanvasGroup")]})
    write_json(ANIMATIONS / "HowToPlayOpen.anim.json", {
        "length": 0.3, "curves": [curve("alpha", [(0, 0), (0.15, 1)], aType="CanvasGroup"),
                                  curve("localScale.x", pop, "Panel"),
                                  curve("localScale.y", pop, "Panel")]})
    write_json(ANIMATIONS / "HowToPlayClose.anim.json", {
        "length": 0.25, "curves": [curve("alpha", [(0, 1), (0.25, 0)], aType="CanvasGroup"),
                                   curve("localScale.x", shrink, "Panel"),
                                   curve("localScale.y", shrink, "Panel")],
        "events": [{"time": 0.24, "function": "HowToPlayClosed"}]})
    write_json(ANIMATIONS / "HowToPlay.controller.json", {
        "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"}],
        "defaultState": "Hidden",
        "states": [{"name": "Hidden", "clip": "Animations/HowToPlayHidden"},
                   {"name": "Shown", "clip": "Animations/HowToPlayOpen"},
                   {"name": "Closing", "clip": "Animations/HowToPlayClose"}],
        "transitions": [{"from": "Any", "to": "Shown", "conditions": [{"parameter": "Open"}]},
                        {"from": "Any", "to": "Closing", "conditions": [{"parameter": "Close"}]}]})


def overlay_back_key():
    """The back key in a story scene: closes the chapter overlay when it is open, else opens it (which pauses)."""
    return obj("back", "BackButton", [{"type": "BackButtonController", "sSelect": ref("root", "SceneSelection"),
                                       "sMenu": ref("panel", "SceneSelectionMenu")}], "root")
