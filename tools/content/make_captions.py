#!/usr/bin/python3
"""Writes the caption files content/Resources/strings.xml (English) and strings_<Language>.xml.

One "string" element per clip of content/Story/*.lines.json: "id" is the clip name, "pID" the speaker, the
text the caption lines separated by line feeds, and "timings" the start of every line after the first. The
lines share the clip's spoken part (its real length, read with soxi, less the padding make_voices.py adds) in
proportion to their length, so a long line stays up longer. Run make_voices.py first.

Run: /usr/bin/python3 tools/content/make_captions.py
"""

from xml.sax.saxutils import escape, quoteattr

from storylines import AUDIO, LANGUAGES, LEAD_IN_SECONDS, RESOURCES, TAIL_SECONDS, load_lines, sound_seconds

MAX_LINE_CHARS = 40
MAX_WORDS_PER_MINUTE = 180


def clip_seconds(aId):
    path = AUDIO / f"{aId}.ogg"
    if not path.exists():
        raise SystemExit(f"{path} is missing: run make_voices.py first")
    return sound_seconds(path)


def line_starts(aLines, aSeconds):
    """Start time of each line: 0 for the first, the rest spread over the spoken part by character count."""
    spoken = max(aSeconds - LEAD_IN_SECONDS - TAIL_SECONDS, 0.1)
    total = sum(len(line) for line in aLines)
    starts, before = [0.0], 0
    for line in aLines[:-1]:
        before += len(line)
        starts.append(LEAD_IN_SECONDS + spoken * before / total)
    return starts


def reading_warnings(aId, aLanguage, aLines, aStarts, aSeconds):
    warnings = []
    ends = aStarts[1:] + [aSeconds]
    for line, start, end in zip(aLines, aStarts, ends):
        if len(line) > MAX_LINE_CHARS:
            warnings.append(f"{aLanguage} {aId}: {len(line)} characters: {line}")
        words = [token for token in line.split() if any(ch.isalnum() for ch in token)]
        wpm = len(words) * 60.0 / max(end - start, 0.01)
        if wpm > MAX_WORDS_PER_MINUTE:
            warnings.append(f"{aLanguage} {aId}: {wpm:.0f} words a minute: {line}")
    return warnings


def caption_file(aLanguage, aClips, aSeconds):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<resources>"]
    warnings = []
    for clip in aClips:
        lines = clip["text"][aLanguage]
        starts = line_starts(lines, aSeconds[clip["id"]])
        warnings += reading_warnings(clip["id"], aLanguage, lines, starts, aSeconds[clip["id"]])
        attrs = f"id={quoteattr(clip['id'])}"
        if clip["speaker"]:
            attrs += f" pID={quoteattr(clip['speaker'])}"
        if len(starts) > 1:
            attrs += f' timings="{" ".join(f"{t:.2f}" for t in starts[1:])}"'
        # The text must follow the start tag directly and is read unchanged, so no indentation inside it.
        out.append(f"  <string {attrs}>{escape(chr(10).join(lines))}</string>")
    out.append("</resources>")
    return "\n".join(out) + "\n", warnings


def main():
    clips = load_lines()
    seconds = {clip["id"]: clip_seconds(clip["id"]) for clip in clips}
    RESOURCES.mkdir(parents=True, exist_ok=True)
    for language in LANGUAGES:
        name = "strings.xml" if language == "English" else f"strings_{language}.xml"
        text, warnings = caption_file(language, clips, seconds)
        (RESOURCES / name).write_text(text, encoding="utf-8")
        print(f"{name}: {len(clips)} clips")
        for warning in warnings:
            print(f"  warning: {warning}")


if __name__ == "__main__":
    main()
