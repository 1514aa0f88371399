#!/usr/bin/env python3
"""Checks tests/hostsim/attested-host-members.txt against the host notes it is taken from.

    scripts/attested-host-members.py [folder of the notes]     (default: ../shared beside the repo)

Every name the notes attest must be accounted for by a line of the list (a member, type, plug-in
member, gap, or a word that names no member), and every line but those words must name something
the notes show (names compared without regard to case, as the host resolves them), so the list holds nothing on a guess. The names are taken from section 2.6 and
section 3 of host-language.md (backticked names; a name inside a member's parenthesis is one of its
constants) and from the rows of host-object-model.md whose source is public code. Exits 77 when
the notes are not there (the test then reports itself skipped), 1 naming each name unaccounted for.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
LIST = os.path.join(REPO, "tests", "hostsim", "attested-host-members.txt")
NAME = re.compile(r"[A-Za-z_]\w*(?:\.[A-Za-z_]\w*)*")


def backticked(line):
    return re.findall(r"`([^`]+)`", line)


def language_names(path):
    """(name, line) for each backticked name of 2.6 and section 3 of the language note."""
    names, on = [], False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("### 2.6"):
                on = True
            elif line.startswith("## 4."):
                on = False
            if not on:
                continue
            for span in backticked(line):
                span = span.strip().lstrip(".")
                if span[:1] in "'\"\\" or span.startswith("for each"):
                    continue
                match = NAME.match(span)
                if match:
                    names.append((match.group(0), number))
    return names


def object_model_names(path):
    """(name, line) for each name in the member column of a row whose source is public code."""
    names = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            cells = line.split("|")
            if len(cells) < 9 or not cells[1].strip().startswith("C") or "A" not in cells[6]:
                continue
            spans = backticked(cells[2])
            if spans:
                for span in spans:
                    # Argument lists name parameters, not members.
                    span = re.sub(r"\([^()]*\)", "", re.sub(r"\([^()]*\)", "", span))
                    names += [(n, number) for n in NAME.findall(span)]
            else:
                names += [(n, number) for n in re.findall(r"\b[A-Z]\w*", cells[2])]
    return names


def read_list():
    """The last name of each line that claims something, and the words that name no member."""
    claimed, words = {}, set()
    with open(LIST, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#")[0].strip()
            if not line:
                continue
            parts = line.split()
            if parts[0] == "not":
                words.add(parts[1].lower())
                continue
            name = parts[1] if parts[0] in ("type", "plugin", "gap") else parts[0]
            claimed[name.rstrip("()").split(".")[-1].lower()] = number
    return claimed, words


def main():
    notes = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(REPO), "shared")
    language = os.path.join(notes, "host-language.md")
    model = os.path.join(notes, "host-object-model.md")
    if not (os.path.isfile(language) and os.path.isfile(model)):
        print(f"the host notes are not in {notes}: nothing to check against")
        return 77
    found = [(n, "host-language.md", l) for n, l in language_names(language)]
    found += [(n, "host-object-model.md", l) for n, l in object_model_names(model)]
    claimed, words = read_list()
    shown = {n.split(".")[-1].lower() for n, _, _ in found}
    faults = []
    for name, where, line in found:
        last = name.split(".")[-1].lower()
        if last not in claimed and last not in words:
            faults.append(f"{where}:{line}: {name} is attested and not in the list (add it, a gap, or a word)")
    for name, line in claimed.items():
        if name not in shown:
            faults.append(f"attested-host-members.txt:{line}: {name} is not attested by the notes")
    for fault in dict.fromkeys(faults):
        print(fault)
    print(f"{len(shown)} names attested, {len(claimed)} lines of the list checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
