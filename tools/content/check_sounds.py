#!/usr/bin/env python3
"""Listens to the built sounds the way a player would notice faults.

    check_sounds.py --source RESOURCES_SOURCE --resources BUILT_TREE

- No sound clips: after decoding, every peak stays below full scale.
- Every loop (a recipe with a `loop` statement) joins itself without a click, and every music loop
  (one that also says `music`) lasts at least 20 s. A loop joins without a click when its first sample follows its last as smoothly as the music's samples follow each other
  around that point.

MP3s are decoded with `lame --decode`, which drops the encoder's delay and padding the way the
game's decoder does, so the samples checked are the samples played.
"""

import argparse
import array
import os
import subprocess
import sys
import tempfile
import wave

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import recipe as recipes  # noqa: E402

FULL_SCALE = 32767
CLIP_LEVEL = int(FULL_SCALE * 0.995)
MIN_LOOP_SECONDS = 20.0
SEAM_WINDOW = 2048      # samples on each side of the seam the join is compared with
SEAM_PERCENTILE = 0.99  # the music's usual surprise: larger than 99 of 100 around the seam
SEAM_ALLOWANCE = 3.0    # how much larger than that the seam's surprise may be
SEAM_FLOOR = 300        # about 1 % of full scale: the MP3 codec itself leaves errors this size at a file's edges


def decode(mp3, workdir):
    """Returns (rate, channels as lists of samples) of a decoded MP3."""
    wav = os.path.join(workdir, "decoded.wav")
    subprocess.run(["lame", "--silent", "--decode", mp3, wav], check=True)
    with wave.open(wav) as file:
        rate, count, width = file.getframerate(), file.getnchannels(), file.getsampwidth()
        if width != 2:
            raise ValueError(f"{mp3}: decoded to {8 * width}-bit samples, expected 16")
        frames = array.array("h", file.readframes(file.getnframes()))
    if sys.byteorder == "big":
        frames.byteswap()
    return rate, [frames[c::count] for c in range(count)]


def surprises(samples):
    """How far each sample lands from the straight line through the two before it.

    Smooth music is well predicted from one sample to the next; a click is a sudden surprise.
    """
    return [abs(samples[i] - (2 * samples[i - 1] - samples[i - 2])) for i in range(2, len(samples))]


def seam_problem(samples):
    """Why the loop of these samples clicks at its seam, or None when it joins smoothly.

    The surprise of the first sample after the last is compared with the surprises of the music just
    before and after the seam: a click is far larger than nearly all of them.
    """
    if len(samples) < 2 * SEAM_WINDOW + 2:
        return "too short to judge its seam"
    joined = list(samples[-SEAM_WINDOW:]) + list(samples[:SEAM_WINDOW])
    found = surprises(joined)
    seam = max(found[SEAM_WINDOW - 2], found[SEAM_WINDOW - 1])   # the first two samples after the join
    around = sorted(found[:SEAM_WINDOW - 2] + found[SEAM_WINDOW:])
    usual = around[int(len(around) * SEAM_PERCENTILE)]
    if seam > max(SEAM_ALLOWANCE * usual, SEAM_FLOOR):
        return f"the join is {seam} off the music's course, the music itself at most {usual} (99 in 100)"
    return None


def loop_recipes(source):
    """(built path, is music) of every recipe that loops."""
    for folder, subdirs, files in os.walk(source):
        subdirs.sort()
        for name in sorted(files):
            if name.endswith(".sound"):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as file:
                    try:
                        parsed = recipes.parse(file.read())
                    except recipes.RecipeError:
                        continue   # the build itself reports a broken recipe, with its line
                if parsed.loop:
                    yield os.path.relpath(path, source)[:-len(".sound")].replace(os.sep, "/") + ".mp3", parsed.music


def built_sounds(tree):
    for folder, subdirs, files in os.walk(tree):
        subdirs.sort()
        for name in sorted(files):
            if name.endswith(".mp3"):
                yield os.path.relpath(os.path.join(folder, name), tree).replace(os.sep, "/")


def check(source, tree):
    problems, loops = [], dict(loop_recipes(source))
    checked = 0
    with tempfile.TemporaryDirectory(prefix="coral-listen-") as workdir:
        for relative in built_sounds(tree):
            rate, channels = decode(os.path.join(tree, relative), workdir)
            checked += 1
            peak = max(max(channel, default=0) for channel in channels)
            trough = min(min(channel, default=0) for channel in channels)
            if max(peak, -trough) >= CLIP_LEVEL:
                problems.append(f"{relative}: clips (peak {max(peak, -trough)} of {FULL_SCALE})")
            if relative not in loops:
                continue
            seconds = len(channels[0]) / rate
            if loops[relative] and seconds < MIN_LOOP_SECONDS:
                problems.append(f"{relative}: a music loop of {seconds:.2f} s, shorter than {MIN_LOOP_SECONDS:.0f} s")
            for number, channel in enumerate(channels, start=1):
                why = seam_problem(channel)
                if why:
                    problems.append(f"{relative}: channel {number} clicks at the loop point: {why}")
        for relative in sorted(loops):
            if not os.path.isfile(os.path.join(tree, relative)):
                problems.append(f"{relative}: the loop was not built")
    return checked, len(loops), problems


def main(argv):
    parser = argparse.ArgumentParser(description="Checks levels and loop points of the built sounds.")
    parser.add_argument("--source", required=True, help="resources/ in the repository")
    parser.add_argument("--resources", required=True, help="the built resource tree")
    args = parser.parse_args(argv[1:])
    checked, loops, problems = check(args.source, args.resources)
    for line in problems:
        print(line)
    print(f"{checked} sounds checked, {loops} of them loops, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
