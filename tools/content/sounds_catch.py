"""The catch game's music, made with make_sounds' synth and encode helpers.

  mus_catch_hunt   a bouncy, sneaky loop (4 bars of plucked notes over a soft bass) while Zorbit hides
  mus_catch_shake  a fast, rising fanfare while the child shakes him in the Gearling's arms

Run alone: /usr/bin/python3 tools/content/sounds_catch.py (make_sounds.py also makes these).
"""

HUNT = ["C4", "E4", "G4", "E4", "A3", "C4", "E4", "C4", "F3", "A3", "C4", "A3", "G3", "B3", "D4", "G4"]
SHAKE = ["C5", "D5", "E5", "G5", "E5", "G5", "A5", "C6"]


def make(aWork, aSynth, aEncode):
    hunt = [aSynth(f"{aWork}/hunt{i}.wav", 0.25, [["pluck", note], ["sine", note, "vol", "0.2"]], "fade", "0", "0.25",
                   "0.12") for i, note in enumerate(HUNT)]
    aEncode(hunt, "mus_catch_hunt", "gain", "-6", "reverb", "25")
    shake = [aSynth(f"{aWork}/shake{i}.wav", 0.16, [["square", note], ["pluck", note]], "fade", "0", "0.16", "0.06")
             for i, note in enumerate(SHAKE)]
    ending = aSynth(f"{aWork}/shake_end.wav", 0.9, [["pluck", "C5"], ["pluck", "E5"], ["pluck", "G5"], ["pluck", "C6"]],
                    "fade", "0", "0.9", "0.5")
    aEncode([*shake, *shake, ending], "mus_catch_shake", "gain", "-8", "reverb", "20")


if __name__ == "__main__":
    import tempfile

    import make_sounds

    with tempfile.TemporaryDirectory() as work:
        make(work, make_sounds.synth, make_sounds.encode)
