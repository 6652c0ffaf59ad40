"""Reads a sound recipe (resources/**/*.sound): instruments and the notes they play.

A recipe is plain text, one statement a line; '#' at the start of a word starts a comment:

    tempo 96                  beats a minute; the default 60 makes a beat one second
    loop 32                   the file is a seamless loop of exactly 32 beats
    music                     background music: a loop of at least 20 s (the sound check holds it to it)
    length 0.5                an effect's length in beats (default: its last note's end plus the tail)
    tail 0.3                  seconds of reverb tail an effect keeps after its last note
    channels 2                1 (default for effects) or 2 (default for loops)
    level -3                  peak level of the finished sound in dBFS
    master reverb 40          sox effects run over the whole mix, in order
    instrument bell sine attack 0.005 release 0.9 shape l partials 1,2.76 weights 1,0.25 gain -14 pan -0.3
    play bell 0 2 C5 E5 *0.8  instrument, start beat, length in beats, pitches (all sound at once),
                              optionally '*g' to scale the loudness
    seq bell 4 0.5 0.45 C5 E5 - G5+B5 A5*0.6
                              instrument, start beat, step, note length, then one note a step:
                              '-' rests, 'x' strikes a noise, '+' joins a chord, '*g' scales the
                              loudness

A pitch is a note name (C4, F#5, Bb3), a frequency in Hz (440) or a glide between two of them
(C5:C6, 300:1200). Wave forms are sox's: sine, triangle, square, sawtooth, trapezium, exp, pluck,
whitenoise, pinknoise, brownnoise; a noise takes no pitch ('play hiss 0 1 x').
"""

import dataclasses
import re

WAVES = {"sine", "triangle", "square", "sawtooth", "trapezium", "exp", "pluck",
         "whitenoise", "pinknoise", "brownnoise"}
NOISES = {"whitenoise", "pinknoise", "brownnoise"}
FADE_SHAPES = {"q", "h", "t", "l", "p"}
COMMENT = re.compile(r"(^|\s)#.*")   # '#' after a space: F#4 is a note, not a comment
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


class RecipeError(Exception):
    pass


@dataclasses.dataclass
class Instrument:
    name: str
    wave: str
    attack: float = 0.01
    release: float = 0.1
    shape: str = "q"
    partials: list = dataclasses.field(default_factory=lambda: [1.0])
    weights: list = dataclasses.field(default_factory=lambda: [1.0])
    gain: float = -12.0
    pan: float = 0.0
    effects: list = dataclasses.field(default_factory=list)


@dataclasses.dataclass
class Note:
    instrument: str
    start: float          # beats
    length: float         # beats
    pitches: list         # (from_hz, to_hz) pairs; empty for a noise
    scale: float = 1.0    # loudness factor


@dataclasses.dataclass
class Recipe:
    tempo: float = 60.0
    loop: float = 0.0     # beats; 0 for a one-shot effect
    music: bool = False   # background music, not an effect that loops while a tool is held
    length: float = 0.0   # beats; 0 for "up to the last note"
    tail: float = 0.3
    channels: int = 0     # 0 for the default of the kind
    level: float = -3.0
    master: list = dataclasses.field(default_factory=list)
    instruments: dict = dataclasses.field(default_factory=dict)
    notes: list = dataclasses.field(default_factory=list)

    def seconds(self, beats):
        return beats * 60.0 / self.tempo

    def channel_count(self):
        return self.channels or (2 if self.loop else 1)


def note_frequency(text):
    """Frequency in Hz of a note name such as A4, C#5 or Eb3, or of a plain number."""
    if re.fullmatch(r"\d+(\.\d+)?", text):
        return float(text)
    match = re.fullmatch(r"([A-G])([#b]?)(-?\d)", text)
    if not match:
        raise RecipeError(f"not a pitch: {text!r}")
    letter, accidental, octave = match.groups()
    semitones = NOTE_STEPS[letter] + {"#": 1, "b": -1, "": 0}[accidental] + 12 * (int(octave) - 4)
    return 440.0 * 2.0 ** (semitones / 12.0)


def parse_pitch(text):
    parts = text.split(":")
    if len(parts) > 2:
        raise RecipeError(f"a glide joins two pitches: {text!r}")
    start = note_frequency(parts[0])
    return (start, note_frequency(parts[-1]))


def parse_number(text, what):
    try:
        return float(text)
    except ValueError:
        raise RecipeError(f"{what} must be a number, not {text!r}") from None


def parse_list(text, what):
    return [parse_number(item, what) for item in text.split(",")]


def parse_instrument(words):
    if len(words) < 2 or words[1] not in WAVES:
        raise RecipeError("instrument NAME WAVE [options], WAVE one of " + ", ".join(sorted(WAVES)))
    instrument = Instrument(name=words[0], wave=words[1])
    rest = words[2:]
    while rest:
        key = rest.pop(0)
        if key == "effects":
            instrument.effects, rest = rest, []
            break
        if not rest:
            raise RecipeError(f"instrument option {key!r} has no value")
        value = rest.pop(0)
        if key in ("attack", "release", "gain", "pan"):
            setattr(instrument, key, parse_number(value, key))
        elif key == "shape":
            if value not in FADE_SHAPES:
                raise RecipeError(f"shape is one of {''.join(sorted(FADE_SHAPES))}, not {value!r}")
            instrument.shape = value
        elif key in ("partials", "weights"):
            setattr(instrument, key, parse_list(value, key))
        else:
            raise RecipeError(f"unknown instrument option {key!r}")
    if len(instrument.partials) != len(instrument.weights):
        if instrument.weights == [1.0]:
            instrument.weights = [1.0] * len(instrument.partials)
        else:
            raise RecipeError("partials and weights must have the same count")
    if not -1.0 <= instrument.pan <= 1.0:
        raise RecipeError("pan lies between -1 and 1")
    return instrument


def parse_note_token(token):
    """One step of a seq: '-' (rest), 'x' (a noise's hit) or pitches joined by '+', with an optional
    '*scale'."""
    if token == "-":
        return None
    scale = 1.0
    if "*" in token:
        token, scale_text = token.split("*", 1)
        scale = parse_number(scale_text, "a note's loudness")
    if token == "x":
        return [], scale
    return [parse_pitch(p) for p in token.split("+")], scale


def parse(text):
    recipe = Recipe()
    for number, raw in enumerate(text.splitlines(), start=1):
        words = COMMENT.sub("", raw).split()
        if not words:
            continue
        keyword, args = words[0], words[1:]
        try:
            parse_statement(recipe, keyword, args)
        except RecipeError as error:
            raise RecipeError(f"line {number}: {error}") from None
    check(recipe)
    return recipe


def parse_statement(recipe, keyword, args):
    if keyword in ("tempo", "loop", "length", "tail", "level"):
        if len(args) != 1:
            raise RecipeError(f"{keyword} takes one number")
        setattr(recipe, keyword, parse_number(args[0], keyword))
    elif keyword == "music":
        if args:
            raise RecipeError("music takes nothing")
        recipe.music = True
    elif keyword == "channels":
        if args not in (["1"], ["2"]):
            raise RecipeError("channels is 1 or 2")
        recipe.channels = int(args[0])
    elif keyword == "master":
        recipe.master.extend(args)
    elif keyword == "instrument":
        instrument = parse_instrument(args)
        recipe.instruments[instrument.name] = instrument
    elif keyword == "play":
        if len(args) < 3:
            raise RecipeError("play INSTRUMENT START LENGTH PITCHES...")
        name, start, length = args[0], parse_number(args[1], "start"), parse_number(args[2], "length")
        pitches, scale = [], 1.0
        for word in args[3:]:
            if word.startswith("*"):
                scale = parse_number(word[1:], "a note's loudness")
            elif word not in ("-", "x"):     # a noise takes no pitch: '-' or 'x' stands for it
                pitches.append(parse_pitch(word))
        recipe.notes.append(Note(name, start, length, pitches, scale))
    elif keyword == "seq":
        if len(args) < 5:
            raise RecipeError("seq INSTRUMENT START STEP LENGTH NOTES...")
        name = args[0]
        start, step, length = (parse_number(v, w) for v, w in zip(args[1:4], ("start", "step", "length")))
        for index, token in enumerate(args[4:]):
            parsed = parse_note_token(token)
            if parsed:
                recipe.notes.append(Note(name, start + index * step, length, parsed[0], parsed[1]))
    else:
        raise RecipeError(f"unknown statement {keyword!r}")


def check(recipe):
    if recipe.tempo <= 0:
        raise RecipeError("tempo must be positive")
    if not recipe.notes:
        raise RecipeError("a recipe plays at least one note")
    if recipe.music and not recipe.loop:
        raise RecipeError("music loops: give its length with loop BEATS")
    for note in recipe.notes:
        instrument = recipe.instruments.get(note.instrument)
        if instrument is None:
            raise RecipeError(f"note for unknown instrument {note.instrument!r}")
        if note.length <= 0 or note.start < 0:
            raise RecipeError(f"{note.instrument} note at beat {note.start}: bad start or length")
        if (instrument.wave in NOISES) != (not note.pitches):
            raise RecipeError(f"{note.instrument} note at beat {note.start}: noises take no pitch, tones do")
        if recipe.loop and note.start >= recipe.loop:
            raise RecipeError(f"{note.instrument} note at beat {note.start} starts after the loop's end")
        if recipe.loop and note.length >= recipe.loop:
            raise RecipeError(f"{note.instrument} note at beat {note.start} is longer than the loop")
