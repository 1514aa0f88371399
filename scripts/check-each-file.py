#!/usr/bin/env python3
"""Checks that every source file of a build compiles on its own: it includes what it uses.

    scripts/check-each-file.py [build folder]        (default: build)

A batched build includes several sources into one, so a file that forgets a header compiles there
when an earlier file of its batch brings it. Each source is parsed here alone, with the flags its
target gives it, by clang's syntax check. The framework and test headers that open a file are read
from a precompiled header shared by every file that opens the same way; it holds only headers the
file itself includes before any code of its own, so the check stays as strict as compiling the
file alone.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
COMPILER = "clang++"
# A precompiled header costs about as much as four of the files it serves.
SHARED_PREFIX_MIN_FILES = 4
# Module headers in the order they include one another.
MODULE_DEPENDENCIES = {
    "juce_core": [],
    "juce_events": ["juce_core"],
    "juce_data_structures": ["juce_events"],
    "juce_graphics": ["juce_events"],
    "juce_gui_basics": ["juce_graphics", "juce_data_structures"],
    "juce_gui_extra": ["juce_gui_basics"],
    "juce_audio_basics": ["juce_core"],
    "juce_audio_formats": ["juce_audio_basics"],
    "juce_audio_devices": ["juce_audio_basics", "juce_events"],
}
MODULE_ORDER = list(MODULE_DEPENDENCIES)
PREFIX_HEADERS = {f"{m}/{m}.h": m for m in MODULE_ORDER}
PREFIX_HEADERS["gtest/gtest.h"] = "gtest"

INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')
GUARD = re.compile(r"#\s*(ifndef|define)\s+(\w+)$")
UNITY_MEMBER = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


class Source:
    def __init__(self, path, flags, compiled_alone):
        self.path = path
        self.flags = flags
        # The build compiled it with nothing before it: the first file of a batch, or one the build
        # keeps out of batches.
        self.compiled_alone = compiled_alone
        self.prefix = ()


def compile_flags(entry):
    """The entry's flags for a syntax check: no output, no debug information, no code model."""
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    flags, skip = [], False
    for arg in args[1:]:
        if skip:
            skip = False
        elif arg in ("-o", "-c"):
            skip = True
        elif arg == entry["file"] or arg.startswith(("-g", "-W", "-fPIC", "-fPIE", "-fpic", "-fpie")):
            continue
        else:
            flags.append(arg)
    return flags


def sources_of(build_dir):
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    build_dir = os.path.realpath(build_dir)
    sources = []
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        flags = compile_flags(entry)
        if "/Unity/unity_" in path:
            with open(path) as f:
                members = UNITY_MEMBER.findall(f.read())
        else:
            members = [path]
        for index, member in enumerate(members):
            member = os.path.realpath(member)
            if member.startswith(ROOT + os.sep) and not member.startswith(build_dir + os.sep):
                sources.append(Source(member, flags, index == 0))
    return sources


def search_dirs(flags):
    dirs, take = [], False
    for arg in flags:
        if take:
            dirs.append(arg)
            take = False
        elif arg in ("-I", "-isystem", "-iquote"):
            take = True
        elif arg.startswith("-I"):
            dirs.append(arg[2:])
    return dirs


def resolve(name, quoted, including_dir, dirs):
    for d in ([including_dir] if quoted else []) + dirs:
        path = os.path.join(d, name)
        if os.path.isfile(path):
            return os.path.realpath(path)
    return None


def opening_headers(path, dirs, seen, found):
    """Walks the file's includes in order up to its first line of code; collects the shared
    headers met on the way. Returns False once code is met."""
    if path in seen:
        return True
    seen.add(path)
    with open(path, errors="replace") as f:
        text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), f.read(), flags=re.S)
    guard = None
    for line in text.splitlines():
        line = line.split("//", 1)[0].strip()
        if not line or line == "#pragma once":
            continue
        # An include guard: "#ifndef X" followed at once by "#define X".
        directive = GUARD.match(line)
        if directive and directive.group(1) == "ifndef" and guard is None:
            guard = directive.group(2)
            continue
        if directive and directive.group(1) == "define" and guard == directive.group(2):
            guard = ""
            continue
        if guard:
            return False
        include = INCLUDE.match(line)
        if not include:
            return False
        quoted, name = include.group(1) == '"', include.group(2)
        if name in PREFIX_HEADERS:
            found.add(PREFIX_HEADERS[name])
            continue
        header = resolve(name, quoted, os.path.dirname(path), dirs)
        if header and header.startswith(ROOT + os.sep):
            if not opening_headers(header, dirs, seen, found):
                return False
        elif name.startswith("juce_") or (quoted and header is None):
            # A part of a module, or a header nobody can see: only the plain parse is sure.
            return False
    return True


def with_dependencies(modules):
    result, stack = set(), list(modules)
    while stack:
        module = stack.pop()
        if module not in result:
            result.add(module)
            stack += MODULE_DEPENDENCIES.get(module, [])
    return result


def prefix_of(source):
    found = set()
    opening_headers(source.path, search_dirs(source.flags), set(), found)
    modules = with_dependencies(found - {"gtest"})
    return tuple(m for m in MODULE_ORDER if m in modules) + (("gtest",) if "gtest" in found else ())


def shared_flags(sources):
    """The first file's flags, with only the macros every file of the group defines alike, so that
    no macro differs between the header and a file that reads it."""
    common = set(sources[0].flags)
    for source in sources[1:]:
        common &= set(source.flags)
    return [a for a in sources[0].flags if not a.startswith(("-D", "-U")) or a in common]


def run(args):
    result = subprocess.run(args, capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def build_prefix(out_dir, prefix, sources):
    name = hashlib.sha1(repr(prefix).encode()).hexdigest()[:12]
    header = os.path.join(out_dir, f"prefix-{name}.h")
    with open(header, "w") as f:
        f.writelines(f"#include <{m}/{m}.h>\n" if m != "gtest" else "#include <gtest/gtest.h>\n" for m in prefix)
    # The framework's templates that its own headers use are instantiated once, in the header,
    # instead of again at the end of every file that reads it: a file parses four to five times
    # faster, and its own code is read just as before.
    code, output = run([COMPILER, *shared_flags(sources), "-fpch-instantiate-templates", "-w", "-x", "c++-header",
                        header, "-o", header + ".pch"])
    return (header + ".pch") if code == 0 else None, output


def build_shared_prefixes(pool, out_dir, sources):
    """A precompiled header for each opening that enough files share, by opening."""
    groups = {}
    for source in sources:
        groups.setdefault(source.prefix, []).append(source)
    shared = {p: g for p, g in groups.items() if p and len(g) >= SHARED_PREFIX_MIN_FILES}
    built = {}
    for prefix, (pch, output) in zip(shared, pool.map(lambda p: build_prefix(out_dir, p, shared[p]), shared)):
        if pch is None:
            print(f"check-each-file: the shared header of {', '.join(prefix)} was not built; "
                  f"its files are parsed whole\n{output}", file=sys.stderr)
        else:
            built[prefix] = pch
    return built


def main():
    build_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    sources = sources_of(build_dir)
    if not sources:
        print(f"check-each-file: {build_dir} lists no sources (configure it first)", file=sys.stderr)
        return 2
    out_dir = os.path.join(build_dir, "each-file")
    os.makedirs(out_dir, exist_ok=True)
    to_parse = [source for source in sources if not source.compiled_alone]
    for source in to_parse:
        source.prefix = prefix_of(source)

    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        pchs = build_shared_prefixes(pool, out_dir, to_parse)

        def check(source):
            pch = pchs.get(source.prefix)
            return run([COMPILER, *(["-include-pch", pch] if pch else []), *source.flags,
                        "-w", "-fsyntax-only", source.path])

        failures = 0
        for source, (code, output) in zip(to_parse, pool.map(check, to_parse)):
            if code != 0:
                failures += 1
                print(f"check-each-file: {os.path.relpath(source.path, ROOT)} does not compile on its own:\n{output}")
    if failures:
        print(f"check-each-file: {failures} of {len(sources)} files do not compile on their own", file=sys.stderr)
        return 1
    print(f"check-each-file: all {len(sources)} files compile on their own: "
          f"{len(sources) - len(to_parse)} were compiled alone by the build, {len(to_parse)} parsed alone here "
          f"({len(pchs)} shared opening headers)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
