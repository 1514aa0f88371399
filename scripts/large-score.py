#!/usr/bin/env python3
"""Writes a large score file for the host stand-in: every staff full of eighth notes, all selected.

    scripts/large-score.py OUT.json [--bars 400] [--staves 30]

The default, 400 bars of 30 staves, is 96,000 notes: the score the large-score measurements use.
The stand-in refuses a score past its budgets (hostsim/README.md: 100000 objects, so at most 416
bars of 30 staves here) rather than open part of it."""
import argparse, json

NOTES_PER_BAR = 8
EIGHTH = 128


def staff(number, bars):
    objects = [{"bar": bar, "type": "NoteRest", "position": i * EIGHTH, "duration": EIGHTH,
                "notes": [{"pitch": 48 + (number * 5 + bar + i * 3) % 36}]}
               for bar in range(1, bars + 1) for i in range(NOTES_PER_BAR)]
    return {"fullName": f"Violin {number}", "shortName": f"Vln. {number}",
            "instrumentStyleId": "instrument.strings.violin.1", "instrument": number,
            "clef": "clef.treble", "soundSet": "NotePerformer", "objects": objects}


def score(bars, staves):
    return {"format": "hostsim-score", "version": 1, "fileName": "/scores/large.sib", "title": "Large",
            "otherInformation": "", "redraw": True, "bars": [1024] * bars,
            "staves": [staff(n, bars) for n in range(1, staves + 1)],
            "system": [{"bar": 1, "type": "TimeSignature", "numerator": 4, "denominator": 4},
                       {"bar": 1, "type": "SystemTextItem", "text": "\\B\\Allegro\\b\\ q=120",
                        "styleId": "text.system.tempo"}],
            "selection": {"staves": list(range(1, staves + 1)), "system": False, "firstBar": 1,
                          "lastBar": bars, "startPos": 0, "endPos": -1},
            "hitPoints": [], "playback": {"bar": 1, "position": 0}}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--bars", type=int, default=400)
    parser.add_argument("--staves", type=int, default=30)
    args = parser.parse_args()
    with open(args.out, "w") as f:
        json.dump(score(args.bars, args.staves), f)


main()
