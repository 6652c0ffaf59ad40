#!/usr/bin/env python3
"""Renders a sound recipe (see recipe.py) to MP3 with sox and lame.

    sound.py RECIPE.sound OUT.mp3

Every note becomes one short sox synth; the notes of an instrument are laid end to end on as few
tracks as keep them from overlapping, the tracks are mixed, the master effects run over the mix and
the result is normalised to the recipe's level.

A loop is rendered twice in a row and only the second pass is kept: its head already holds the
release and reverb tails of the first pass, exactly what its own end hands to the next repeat, so
the file joins itself without a click (as long as the tails are shorter than the loop).
"""

import math
import os
import sys
import tempfile

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio  # noqa: E402
import recipe as recipes  # noqa: E402


def samples(seconds):
    return int(round(seconds * audio.RATE))


def note_command(recipe, note, path, lead, trail):
    """The sox command that writes one note, with `lead` and `trail` samples of silence around it."""
    instrument = recipe.instruments[note.instrument]
    length = samples(recipe.seconds(note.length))
    attack = min(samples(instrument.attack), length // 2)
    release = min(samples(instrument.release), length - attack)
    amplitude = 10.0 ** (instrument.gain / 20.0) * note.scale
    tones, weights = [], []
    if note.pitches:
        amplitude /= math.sqrt(len(note.pitches))   # a chord about as loud as one of its notes
        for low, high in note.pitches:
            for partial, weight in zip(instrument.partials, instrument.weights):
                frequency = f"{low * partial:.3f}"
                if high != low:
                    frequency += f"/{high * partial:.3f}"
                tones += [instrument.wave, frequency]
                weights.append(weight)
    else:
        tones, weights = [instrument.wave], [1.0]
    total = sum(weights)
    mix = ",".join(f"{i + 1}v{amplitude * w / total:.6f}" for i, w in enumerate(weights))
    return ["-r", str(audio.RATE), "-c", str(len(weights)), "-n", *audio.FLOAT, "-c", "1", path,
            "synth", f"{length}s", *tones, "remix", mix,
            "fade", instrument.shape, f"{attack}s", f"{length}s", f"{release}s",
            *instrument.effects, "pad", f"{lead}s", f"{trail}s"]


def spread_on_tracks(recipe, notes):
    """Puts each instrument's notes on tracks in which no two notes overlap (first fit)."""
    tracks = []   # (instrument, [notes], end sample)
    for note in sorted(notes, key=lambda n: (n.instrument, n.start)):
        start = samples(recipe.seconds(note.start))
        end = start + samples(recipe.seconds(note.length))
        for index, (name, placed, track_end) in enumerate(tracks):
            if name == note.instrument and track_end <= start:
                tracks[index] = (name, placed + [note], end)
                break
        else:
            tracks.append((note.instrument, [note], end))
    return [(name, placed) for name, placed, _ in tracks]


def render_track(recipe, name, notes, workdir, index, channels):
    instrument = recipe.instruments[name]
    pieces, cursor = [], 0
    for number, note in enumerate(notes):
        start = samples(recipe.seconds(note.start))
        end = start + samples(recipe.seconds(note.length))
        following = notes[number + 1] if number + 1 < len(notes) else None
        next_start = samples(recipe.seconds(following.start)) if following else end
        piece = os.path.join(workdir, f"t{index}n{number}.wav")
        audio.sox(*note_command(recipe, note, piece, start - cursor, next_start - end))
        pieces.append(piece)
        cursor = next_start
    track = os.path.join(workdir, f"t{index}.wav")
    if channels == 2:
        left, right = math.cos((instrument.pan + 1) * math.pi / 4), math.sin((instrument.pan + 1) * math.pi / 4)
        pan = ["remix", f"1v{left:.6f}", f"1v{right:.6f}"]
    else:
        pan = []
    audio.sox(*pieces, *audio.FLOAT, "-c", str(channels), track, *pan)
    return track


def render(recipe, wav):
    """Writes the finished sound as a 16-bit WAV."""
    channels = recipe.channel_count()
    notes = list(recipe.notes)
    if recipe.loop:
        period = samples(recipe.seconds(recipe.loop))
        notes += [recipes.Note(n.instrument, n.start + recipe.loop, n.length, n.pitches, n.scale) for n in notes]
        keep = ["trim", f"{period}s", f"{period}s"]
        total = 2 * period
    else:
        last = max(samples(recipe.seconds(n.start + n.length)) for n in notes)
        total = samples(recipe.seconds(recipe.length)) if recipe.length else last + samples(recipe.tail)
        # A short fade closes the effect on silence whatever its reverb still holds.
        keep = ["trim", "0s", f"{total}s", "fade", "t", "0s", f"{total}s", f"{min(samples(0.02), total)}s"]
    with tempfile.TemporaryDirectory(prefix="coral-sound-") as workdir:
        tracks = [render_track(recipe, name, placed, workdir, index, channels)
                  for index, (name, placed) in enumerate(spread_on_tracks(recipe, notes))]
        mixed = os.path.join(workdir, "mix.wav")
        if len(tracks) == 1:
            inputs = tracks
        else:
            inputs = ["-m"] + [item for track in tracks for item in ("-v", "1", track)]
        # Pad every mix to the full length so the master effects' tails have room before the trim.
        audio.sox(*inputs, *audio.FLOAT, mixed, "pad", "0s", f"{total}s", "trim", "0s", f"{total}s")
        audio.sox(mixed, "-b", "16", wav, *recipe.master, *keep, "gain", "-n", f"{recipe.level}")


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    source, target = argv[1], argv[2]
    try:
        with open(source, encoding="utf-8") as file:
            recipe = recipes.parse(file.read())
        with tempfile.TemporaryDirectory(prefix="coral-mp3-") as workdir:
            wav = os.path.join(workdir, "sound.wav")
            render(recipe, wav)
            os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
            partial = target + ".part"
            audio.encode_mp3(wav, partial, recipe.channel_count())
            os.replace(partial, target)
    except (recipes.RecipeError, audio.AudioError, OSError) as error:
        print(f"{source}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
