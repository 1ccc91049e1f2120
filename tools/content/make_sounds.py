#!/usr/bin/python3
"""Synthesises the chapter's sound effects with sox into content/Audio/ (OGG Vorbis, mono 22050 Hz).

  sfx_alarm     the Firehouse alarm: a soft two-tone siren, about 3 s
  sfx_tap       the pop of a button under a finger
  sfx_whoosh    the Gearlings zooming off
  mus_the_end   a bright little jingle for the end of the story

Run: tools/setup --content && /usr/bin/python3 tools/content/make_sounds.py
"""

import subprocess
import tempfile

import sounds_catch
import sounds_race
from storylines import AUDIO

RATE = ["-r", "22050"]
# sox plucks only at 44.1 kHz or more; encode() resamples to RATE.
SYNTH_RATE = ["-r", "44100"]


def synth(aOut, aSeconds, aTones, *aEffects):
    """Writes a mono WAV of aSeconds holding the tones (sox synth arguments) mixed together."""
    channels = str(len(aTones))
    tones = [arg for tone in aTones for arg in tone]
    # The rate and channel count go before "-n" so synth makes them directly; "remix -" then mixes to mono.
    subprocess.run(["sox", *SYNTH_RATE, "-c", channels, "-n", aOut, "synth", str(aSeconds), *tones, "remix", "-",
                    "gain", "-3", *aEffects], check=True)
    return aOut


def encode(aInputs, aName, *aEffects):
    """Joins the inputs end to end, applies the effects, normalises and writes Audio/<aName>.ogg."""
    out = AUDIO / f"{aName}.ogg"
    subprocess.run(["sox", *aInputs, "-C", "3", *RATE, "-c", "1", str(out), *aEffects, "norm", "-3"], check=True)
    print(out.name)


def main():
    AUDIO.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        # Siren: four rises and falls of a triangle wave; the short fades keep the turns free of clicks.
        up = synth(f"{work}/up.wav", 0.38, [["triangle", "620-880"]], "fade", "0.02", "0.38", "0.01")
        down = synth(f"{work}/down.wav", 0.38, [["triangle", "880-620"]], "fade", "0.01", "0.38", "0.02")
        # The fade-out names its stop time: sox misreads an end-relative one once reverb and rate are in the chain.
        encode([up, down] * 4, "sfx_alarm", "tremolo", "9", "25", "fade", "0", "3.04", "0.3", "gain", "-4",
               "reverb", "20")

        # Tap: a quick rising blip with a soft tail.
        tap = synth(f"{work}/tap.wav", 0.12, [["sine", "700-1300"]], "fade", "0.005", "0.12", "0.09")
        encode([tap], "sfx_tap")

        # Whoosh: brown noise swelling and fading, high-passed so it sounds like air rushing by.
        whoosh = synth(f"{work}/whoosh.wav", 0.9, [["brownnoise"]], "highpass", "400", "lowpass", "3000",
                       "fade", "q", "0.45", "0.9", "0.45")
        encode([whoosh], "sfx_whoosh")

        # Jingle: a plucked rising arpeggio, C E G C, landing on a C major chord.
        notes = [synth(f"{work}/n{i}.wav", 0.16, [["pluck", note]]) for i, note in enumerate(["C5", "E5", "G5", "C6"])]
        chord = synth(f"{work}/chord.wav", 1.3, [["pluck", "C5"], ["pluck", "E5"], ["pluck", "G5"], ["pluck", "C6"]],
                      "fade", "0", "1.3", "0.6")
        encode([*notes, chord], "mus_the_end", "gain", "-4", "reverb", "35")

        sounds_race.make(work, synth, encode)
        sounds_catch.make(work, synth, encode)


if __name__ == "__main__":
    main()
