#!/usr/bin/env python3
"""Fails when a resource that the game's code or data names is missing from the built tree.

    check_resources.py --source REPO --resources BUILT_TREE

Where the names come from:
  - string literals in game/ and app/ (*.cpp, *.h) that end in a resource extension;
  - strings in the property lists under resources/ (item data, particle files);
  - resources/required.txt: the shared content every screen may rely on;
  - tools/content/resource-ranges.txt: declarations that belong to no one file.

A name built at run time from a format ("Fish/%i.png") is declared next to the code that builds it,
in a comment, with the values it takes (docs/content.md):

    // resources: "Fish/%i.png" 1-5
    // resources: "MakeupScene/Characters/%i/eyes%i.png" 1-2 1-3
    // resources: "%s%i.png" MakeupScene/Hair/Images/|MakeupScene/Lenses/Images/ 1-10
    // resources-not-loaded: "CoralParlour.jpg"        (written by the game, never loaded)
    // resources-fragment: ".png" "s.png"              (pieces joined to a declared base)

In a property list the same lines go in an XML comment (<!-- resources: ... -->); in the two text
files they stand alone, one a line. A format that no declaration covers is an error too, so a new
screen cannot slip a family of pictures past the check.
"""

import argparse
import dataclasses
import os
import plistlib
import re
import sys

EXTENSIONS = ("png", "jpg", "jpeg", "mp3", "wav", "ogg", "plist", "fsh", "vsh", "json", "ttf")
PATH_PATTERN = re.compile(r"\.(" + "|".join(EXTENSIONS) + r")$", re.IGNORECASE)
CONVERSION = re.compile(r"%(%|[-+ 0#]*\d*[dis])")
# A declaration opens its comment (or a line of a block comment), so prose that merely mentions
# resources ("needs no resources: it ...") is never read as one.
DIRECTIVE = re.compile(r"^\s*(?:<!--|\*)?\s*resources(-not-loaded|-fragment)?:\s*(.*)")
CODE_FOLDERS = ("game", "app")
CODE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc")
# Particle definitions name their texture relative to their own folder or to the resource root.
TEXTURE_KEYS = {"textureFileName"}


class DeclarationError(Exception):
    pass


@dataclasses.dataclass(frozen=True)
class Mention:
    path: str
    where: str            # file:line
    alternatives: tuple = ()   # other paths that satisfy it (a texture beside its particle file)


@dataclasses.dataclass
class Findings:
    mentions: list = dataclasses.field(default_factory=list)
    formats: list = dataclasses.field(default_factory=list)        # (format, where)
    declared: list = dataclasses.field(default_factory=list)       # (format, [ranges], where)
    not_loaded: set = dataclasses.field(default_factory=set)
    fragments: set = dataclasses.field(default_factory=set)
    errors: list = dataclasses.field(default_factory=list)


def looks_like_path(text):
    """A resource path ends in a resource extension. Text with a colon or a line break is a message
    or an address, and a name that starts with a dot (".png") is a suffix joined to something else."""
    if not PATH_PATTERN.search(text) or ":" in text or "\n" in text:
        return False
    return not text.rsplit("/", 1)[-1].startswith(".")


# --- C++ sources --------------------------------------------------------------------------------

def split_cpp(source):
    """Yields (kind, text, line) for each comment and string literal of a C++ source."""
    i, line, n = 0, 1, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            end = source.find("\n", i)
            end = n if end < 0 else end
            yield "comment", source[i + 2:end], line
            i = end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end
            for offset, text in enumerate(source[i + 2:end].split("\n")):
                yield "comment", text, line + offset
            line += source.count("\n", i, end)
            i = end + 2
        elif c == "R" and source.startswith('R"', i) and (i == 0 or not source[i - 1].isalnum()):
            delimiter_end = source.find("(", i + 2)
            delimiter = source[i + 2:delimiter_end]
            end = source.find(")" + delimiter + '"', delimiter_end)
            end = n if end < 0 else end
            yield "string", source[delimiter_end + 1:end], line
            line += source.count("\n", i, end)
            i = end + len(delimiter) + 2
        elif c == '"':
            j, text = i + 1, []
            while j < n and source[j] not in '"\n':
                if source[j] == "\\" and j + 1 < n:
                    text.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(source[j + 1], source[j + 1]))
                    j += 2
                else:
                    text.append(source[j])
                    j += 1
            yield "string", "".join(text), line
            i = j + 1
        elif c == "'":
            # A character literal; skip it so a '"' inside does not start a string.
            j = i + 1
            while j < n and source[j] not in "'\n":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        else:
            if c == "\n":
                line += 1
            i += 1


# --- declarations -------------------------------------------------------------------------------

def split_words(text):
    """Splits a declaration into words; a word in double quotes may hold spaces."""
    words, rest = [], text.strip()
    while rest:
        if rest.startswith('"'):
            end = rest.find('"', 1)
            if end < 0:
                raise DeclarationError(f"unclosed quote in {text!r}")
            words.append(rest[1:end])
            rest = rest[end + 1:].lstrip()
        else:
            word, _, rest = rest.partition(" ")
            words.append(word)
            rest = rest.lstrip()
    return words


def parse_range(text, conversion):
    """The values one conversion takes: '1-5,8' for %i and %d, 'a|b' for %s."""
    if conversion.endswith("s"):
        return text.split("|")
    values = []
    for part in text.split(","):
        match = re.fullmatch(r"(-?\d+)(?:-(-?\d+))?", part)
        if not match:
            raise DeclarationError(f"{text!r} is not a range of integers such as 1-5 or 1-3,7")
        low = int(match.group(1))
        high = int(match.group(2)) if match.group(2) else low
        if high < low:
            raise DeclarationError(f"range {part!r} runs backwards")
        values.extend(range(low, high + 1))
    return values


def conversions(format_text):
    return [c for c in CONVERSION.findall(format_text) if c != "%"]


def expand(format_text, ranges):
    """Every path a format gives over the declared ranges, in order."""
    wanted = conversions(format_text)
    if len(wanted) != len(ranges):
        raise DeclarationError(f"{format_text!r} has {len(wanted)} conversions but {len(ranges)} ranges")
    combos = [[]]
    for text, conversion in zip(ranges, wanted):
        combos = [combo + [choice] for combo in combos for choice in parse_range(text, conversion)]
    return [format_text % tuple(combo) for combo in combos]


def read_declaration(kind, text, where, findings):
    try:
        words = split_words(text)
        if not words:
            raise DeclarationError("empty declaration")
        if kind == "-not-loaded":
            findings.not_loaded.update(words)
        elif kind == "-fragment":
            findings.fragments.update(words)
        else:
            format_text, ranges = words[0], words[1:]
            for path in expand(format_text, ranges):
                findings.mentions.append(Mention(path, where))
            findings.declared.append((format_text, ranges, where))
    except DeclarationError as error:
        findings.errors.append(f"{where}: {error}")


def read_declarations_in(text, where_prefix, findings, line_offset=1):
    for number, line in enumerate(text.splitlines(), start=line_offset):
        match = DIRECTIVE.search(line)
        if match:
            body = match.group(2).split("-->")[0]
            read_declaration(match.group(1) or "", body, f"{where_prefix}:{number}", findings)


def read_string(text, where, findings, alternatives=(), system_paths_allowed=False):
    if not looks_like_path(text):
        return
    if system_paths_allowed and text.startswith("/"):
        return   # code may name a system file (a font); a resource path is never absolute
    if conversions(text):
        findings.formats.append((text, where))
    else:
        findings.mentions.append(Mention(text, where, tuple(alternatives)))


# --- the sources ----------------------------------------------------------------------------------

def scan_cpp(path, shown, findings):
    with open(path, encoding="utf-8", errors="replace") as file:
        source = file.read()
    for kind, text, line in split_cpp(source):
        where = f"{shown}:{line}"
        if kind == "comment":
            match = DIRECTIVE.search(text)
            if match:
                read_declaration(match.group(1) or "", match.group(2), where, findings)
        else:
            read_string(text, where, findings, system_paths_allowed=True)


def plist_strings(value, key=None):
    if isinstance(value, dict):
        for k, v in value.items():
            yield from plist_strings(v, k)
    elif isinstance(value, list):
        for item in value:
            yield from plist_strings(item, key)
    elif isinstance(value, str):
        yield key, value


def scan_plist(path, relative, findings):
    with open(path, "rb") as file:
        data = file.read()
    read_declarations_in(data.decode("utf-8", errors="replace"), f"resources/{relative}", findings)
    try:
        root = plistlib.loads(data)
    except Exception as error:  # plistlib raises several kinds for a broken file
        findings.errors.append(f"resources/{relative}: not a readable property list ({error})")
        return
    folder = os.path.dirname(relative)
    for key, text in plist_strings(root):
        alternatives = [f"{folder}/{text}"] if key in TEXTURE_KEYS and folder else []
        shown = f"resources/{relative} ({key})" if key else f"resources/{relative}"
        read_string(text, shown, findings, alternatives)


# --- the makeup items -----------------------------------------------------------------------------

ITEM_FILE = "MakeupData.plist"
FACE_CODE, MASCARA_CODE = 101, 110
# Style folders of the mascara's variants 2 and up ("%s%i/%i.png" with the "Mascara" setting): the
# data ships these looks; the setting picks one and reads 1 when absent.
MASCARA_STYLES = (1, 2)
# Choosing variant n of the face item saves "Caharacter" = n; every screen that reads it then loads
# this mermaid's own pictures, and the face choice itself gives her lenses, hair and brows.
CHARACTER_PICTURES = ["MakeupScene/Characters/{n}/" + name + ".png" for name in
                      ("body", "face", "eyes", "eyes1", "eyes2", "eyes3", "eyesclosed", "eyebrows", "hair",
                       "full body{n}")] + ["MakeupScene/Lenses/Images/{n}.png", "MakeupScene/Body/Hair/{n}.png",
                                           "MakeupScene/Eyebrows/{n}.png"]


def integer_of(value):
    """An item file's number as the item code reads it (absent or not a number: 0)."""
    if isinstance(value, bool):
        return int(value)
    if isinstance(value, (int, float)):
        return int(value)
    match = re.match(r"\s*([-+]?\d+)", value) if isinstance(value, str) else None
    return int(match.group(1)) if match else 0


def truth_of(value):
    if isinstance(value, str):
        return value not in ("0", "false")
    return bool(value)


def item_names(item):
    """Every picture one item of the item file names by a prefix and a number: its variants, its
    thumbnails, its appliers when they follow the choice, the mascara's style folders, and for the
    face item the pictures of each mermaid its variants choose."""
    code = integer_of(item.get("Item Code", 0))
    count = integer_of(item.get("Subitems Count", 0))
    prefix = item.get("Subitems Name Prefix", "") if isinstance(item.get("Subitems Name Prefix"), str) else ""
    thumbs = item.get("Thumbnails Name Prefix", "") if isinstance(item.get("Thumbnails Name Prefix"), str) else ""
    names = []
    for n in range(1, count + 1):
        if prefix and (code != MASCARA_CODE or n == 1):
            names.append(f"{prefix}{n}.png")
        if prefix and code == MASCARA_CODE and n >= 2:
            names += [f"{prefix}{style}/{n - 1}.png" for style in MASCARA_STYLES]
        if thumbs:
            names.append(f"{thumbs}{n}.png")
            if truth_of(item.get("Is Applier Changable", False)):
                names.append(f"{thumbs}Applier/{n}.png")
        if code == FACE_CODE:
            names += [name.format(n=n) for name in CHARACTER_PICTURES]
    return code, names


def scan_items(path, findings):
    with open(path, "rb") as file:
        try:
            root = plistlib.load(file)
        except Exception:  # reported by scan_plist already
            return
    for index, item in enumerate(root if isinstance(root, list) else []):
        if not isinstance(item, dict):
            continue
        code, names = item_names(item)
        where = f"resources/{ITEM_FILE} (item {code or index + 1})"
        findings.mentions.extend(Mention(name, where) for name in names)


def scan_list_file(path, shown, findings):
    """required.txt and resource-ranges.txt: plain paths and declarations, one a line."""
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as file:
        for number, raw in enumerate(file, start=1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            where = f"{shown}:{number}"
            match = DIRECTIVE.match(line)
            if match:
                read_declaration(match.group(1) or "", match.group(2), where, findings)
            elif conversions(line):
                findings.errors.append(f"{where}: a format needs its ranges: resources: \"{line}\" RANGES")
            else:
                findings.mentions.append(Mention(line, where))


def scan(source_root):
    findings = Findings()
    for folder in CODE_FOLDERS:
        base = os.path.join(source_root, folder)
        for directory, subdirs, files in os.walk(base):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(CODE_SUFFIXES):
                    path = os.path.join(directory, name)
                    scan_cpp(path, os.path.relpath(path, source_root), findings)
    resources = os.path.join(source_root, "resources")
    for directory, subdirs, files in os.walk(resources):
        subdirs.sort()
        for name in sorted(files):
            if name.endswith(".plist"):
                path = os.path.join(directory, name)
                scan_plist(path, os.path.relpath(path, resources).replace(os.sep, "/"), findings)
    if os.path.exists(os.path.join(resources, ITEM_FILE)):
        scan_items(os.path.join(resources, ITEM_FILE), findings)
    scan_list_file(os.path.join(resources, "required.txt"), "resources/required.txt", findings)
    scan_list_file(os.path.join(source_root, "tools", "content", "resource-ranges.txt"),
                   "tools/content/resource-ranges.txt", findings)
    return findings


def problems(findings, exists):
    """Everything wrong, one line each: broken declarations, undeclared formats, missing files."""
    found = list(findings.errors)
    declared_formats = {format_text for format_text, _, _ in findings.declared}
    for format_text, where in findings.formats:
        if format_text not in declared_formats and format_text not in findings.fragments:
            found.append(f"{where}: format \"{format_text}\" has no declared range "
                         f"(add: // resources: \"{format_text}\" RANGES)")
    skipped = findings.not_loaded | findings.fragments
    for mention in findings.mentions:
        if mention.path in skipped:
            continue
        if mention.path.startswith("/") or ".." in mention.path.split("/"):
            found.append(f"{mention.where}: \"{mention.path}\" leaves the resource folder")
        elif not any(exists(p) for p in (mention.path, *mention.alternatives)):
            found.append(f"{mention.where}: missing \"{mention.path}\"")
    return found


def main(argv):
    parser = argparse.ArgumentParser(description="Checks that every named resource is built.")
    parser.add_argument("--source", required=True, help="the repository")
    parser.add_argument("--resources", required=True, help="the built resource tree")
    args = parser.parse_args(argv[1:])
    findings = scan(args.source)
    found = problems(findings, lambda p: os.path.isfile(os.path.join(args.resources, p)))
    names = {m.path for m in findings.mentions} - findings.not_loaded - findings.fragments
    for line in found:
        print(line)
    print(f"{len(names)} resource paths named, {len(findings.declared)} formats declared, "
          f"{len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
