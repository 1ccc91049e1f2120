"""The race's sound effects, made with make_sounds' synth and encode helpers.

  sfx_race_crash   a bump and a rattle when the robot hits something
  sfx_race_pickup  a rising chime for a power cube
  sfx_race_gear    a bright clink for a gear that fills the gauge
  sfx_race_boost   a rising rush of air for a boost
  sfx_race_pop     the pop of the challenge's buttons appearing
  sfx_hurt_NAME    a short "oof" boing for each of the six Gearlings, each at its own pitch
"""

# Each robot's "oof": a sine sliding down from the first pitch to the second (Hz).
HURT_PITCHES = {"vessik": (520, 300), "fizzwick": (900, 520), "dorrin": (760, 440), "tormund": (300, 160),
                "crankel": (440, 240), "nimbrel": (1000, 620)}


def make(aWork, aSynth, aEncode):
    thud = aSynth(f"{aWork}/thud.wav", 0.35, [["sine", "140-50"], ["brownnoise"]], "fade", "0", "0.35", "0.3")
    aEncode([thud], "sfx_race_crash", "lowpass", "1800")
    chime = aSynth(f"{aWork}/chime.wav", 0.45, [["sine", "660-1320"], ["sine", "990-1980"]], "fade", "0", "0.45",
                   "0.3")
    aEncode([chime], "sfx_race_pickup")
    clink = aSynth(f"{aWork}/clink.wav", 0.25, [["pluck", "E6"], ["pluck", "B6"]], "fade", "0", "0.25", "0.2")
    aEncode([clink], "sfx_race_gear")
    rush = aSynth(f"{aWork}/rush.wav", 0.8, [["pinknoise"], ["sine", "200-900"]], "highpass", "300", "fade", "q",
                  "0.3", "0.8", "0.4")
    aEncode([rush], "sfx_race_boost")
    pop = aSynth(f"{aWork}/pop.wav", 0.1, [["sine", "300-900"]], "fade", "0", "0.1", "0.08")
    aEncode([pop], "sfx_race_pop")
    for name, (high, low) in HURT_PITCHES.items():
        oof = aSynth(f"{aWork}/oof_{name}.wav", 0.3, [["sine", f"{high}-{low}"]], "tremolo", "30", "40", "fade", "0",
                     "0.3", "0.15")
        aEncode([oof], f"sfx_hurt_{name}")
