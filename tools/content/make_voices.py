#!/usr/bin/python3
"""Voices every clip of content/Story/*.lines.json with espeak-ng into content/Audio/<id>.ogg.

The app plays one voice track for every language (only the captions follow the language), so every clip is
spoken from its English lines. Each speaker has a voice of their own; sox trims the synthesiser's silence,
turns the speech into mono 22050 Hz, normalises it, pads it with LEAD_IN_SECONDS / TAIL_SECONDS of silence
and writes OGG Vorbis.

Run: tools/setup --content && /usr/bin/python3 tools/content/make_voices.py [CLIP_ID ...]
"""

import subprocess
import sys
import tempfile

from storylines import AUDIO, LEAD_IN_SECONDS, TAIL_SECONDS, load_lines, sound_seconds

# Speaker -> (espeak-ng voice with variant, pitch 0..99, words per minute, extra sox effects).
# Speeds stay well under 180 words a minute so a young child can follow the captions.
VOICES = {
    "Narrator": ("en-gb+m3", 42, 124, []),
    "Jorvel": ("en-gb-x-rp+m1", 28, 128, ["gain", "-4", "bass", "+4"]),
    "Vessik": ("en-us+m2", 58, 145, []),
    "Fizzwick": ("en-us+f4", 82, 150, []),
    "Dorrin": ("en-gb+f2", 62, 138, []),
    "Tormund": ("en-gb-scotland+m7", 18, 125, ["gain", "-5", "bass", "+5"]),
    "Crankel": ("en-us+robosoft", 50, 122, ["chorus", "0.7", "0.8", "40", "0.3", "0.25", "2", "-s"]),
    "Nimbrel": ("en-gb+f5", 90, 145, []),
    "Harrow": ("en-gb-x-gbcwmd+m4", 36, 135, []),
}


def voice_clip(aClip, aWorkDir):
    voice, pitch, speed, effects = VOICES.get(aClip["speaker"], VOICES["Narrator"])
    text = " ".join(aClip["text"]["English"])
    raw = f"{aWorkDir}/{aClip['id']}.wav"
    # espeak-ng gets the text as one argument: nothing is ever handed to a shell.
    subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-g", "2", "-w", raw, text],
                   check=True)
    out = AUDIO / f"{aClip['id']}.ogg"
    # Order: trim the synthesiser's leading and trailing silence, colour the voice, resample to mono 22050 Hz,
    # normalise, and only then pad, so the padding is true silence of the length the captions assume.
    subprocess.run(["sox", raw, "-C", "3", "-c", "1", "-r", "22050", str(out),
                    "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                    *effects, "norm", "-1", "pad", str(LEAD_IN_SECONDS), str(TAIL_SECONDS)], check=True)
    return out


def main(aIds):
    AUDIO.mkdir(parents=True, exist_ok=True)
    clips = [c for c in load_lines() if not aIds or c["id"] in aIds]
    with tempfile.TemporaryDirectory() as work:
        for clip in clips:
            out = voice_clip(clip, work)
            print(f"{out.name}: {sound_seconds(out):.2f} s ({clip['speaker']})")


if __name__ == "__main__":
    main(set(sys.argv[1:]))
