"""Shared facts of the content scripts: where things live, how a story's lines file is read and how long a sound is."""

import json
import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
AUDIO = CONTENT / "Audio"
SPRITES = CONTENT / "Sprites"
RESOURCES = CONTENT / "Resources"
LINES_FILES = sorted((CONTENT / "Story").glob("*.lines.json"))

# The caption languages, in the order the caption files are written. English is also the fallback file "strings".
LANGUAGES = ["English", "French", "German", "Spanish", "Portuguese"]

# Every voice clip starts with this much silence and ends with TAIL_SECONDS of it; the caption timings
# place the lines inside the spoken part between the two.
LEAD_IN_SECONDS = 0.25
TAIL_SECONDS = 0.35


def load_lines():
    """Returns every clip of every lines file, in file order, after checking that each names all languages."""
    clips = []
    seen = set()
    for path in LINES_FILES:
        for clip in json.loads(path.read_text(encoding="utf-8")):
            missing = [lang for lang in LANGUAGES if not clip["text"].get(lang)]
            if missing:
                raise SystemExit(f"{path.name}: {clip['id']} has no text for {', '.join(missing)}")
            if clip["id"] in seen:
                raise SystemExit(f"{path.name}: {clip['id']} appears twice")
            seen.add(clip["id"])
            clips.append(clip)
    return clips


def sound_seconds(aPath):
    """The length of a sound file in seconds, as soxi measures it."""
    return float(subprocess.run(["soxi", "-D", str(aPath)], check=True, capture_output=True, text=True).stdout)


# ----------------------------------------------------------------------------------------------------------------
# Scene data: the reference, asset and persistent-call values the scene scripts write.


def ref(aId, aComponent=None):
    """An object in the same file, or its first component of that type."""
    return {"ref": aId, "component": aComponent} if aComponent else {"ref": aId}


def asset(aPath):
    return {"asset": aPath}


def reference(aName):
    """A story event's reference to the entry aName of its sequence's table (cachedObjects)."""
    return {"name": aName, "referenceType": "Reference", "dictionaryName": ""}


def bookmark(aEndOfStory=False):
    """The object that marks a scene of the story as the place the title menu continues from (the end of the
    story clears the mark instead)."""
    return {"id": "bookmark", "name": "StoryBookmark",
            "components": [{"type": "StoryBookmark", "endOfStory": aEndOfStory}]}


def call(aTarget, aMethod, aArg=None):
    """A persistent call: aMethod on the component aTarget, with aArg when given."""
    out = {"target": aTarget, "method": aMethod}
    if aArg is not None:
        out["arg"] = aArg
    return out
