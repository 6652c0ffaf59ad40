#!/usr/bin/env python3
"""Speaks a voice recipe (resources/**/*.voice) with espeak-ng and encodes it to MP3.

    voice.py RECIPE.voice OUT.mp3

The recipe's text is what is said; a recipe with no text says its own file name ("Voice
overs/Spa/cool.voice" says "cool"). Lines starting with '@' set how it is said:

    @voice en-us+f4      espeak-ng voice and variant (default en-us+f4, a bright female voice)
    @pitch 70            0 to 99 (default 70)
    @speed 150           words a minute (default 150)
    @effects pitch 200 reverb 20
                         sox effects after the speech, before normalising
    @level -3            peak level in dBFS (default -3)
"""

import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio  # noqa: E402

DEFAULTS = {"voice": "en-us+f4", "pitch": "70", "speed": "150", "effects": "", "level": "-3"}


class VoiceError(Exception):
    pass


def parse(text, source_name):
    """Returns (settings, words to say) for a recipe's text."""
    settings, said = dict(DEFAULTS), []
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("@"):
            key, _, value = line[1:].partition(" ")
            if key not in DEFAULTS:
                raise VoiceError(f"unknown setting @{key}")
            settings[key] = value.strip()
        elif line:
            said.append(line)
    for key in ("pitch", "speed", "level"):
        if not re.fullmatch(r"-?\d+(\.\d+)?", settings[key]):
            raise VoiceError(f"@{key} must be a number")
    if not re.fullmatch(r"[A-Za-z0-9_+-]+", settings["voice"]):
        raise VoiceError("@voice is an espeak-ng voice name such as en-us+f4")
    words = " ".join(said) or os.path.splitext(os.path.basename(source_name))[0]
    return settings, words


def speak(settings, words, wav, workdir):
    spoken = os.path.join(workdir, "spoken.wav")
    # The text goes on standard input, so no word of it is ever read as an option.
    result = subprocess.run(["espeak-ng", "-v", settings["voice"], "-p", settings["pitch"],
                             "-s", settings["speed"], "-w", spoken, "--stdin"],
                            input=words, capture_output=True, text=True)
    if result.returncode != 0:
        raise VoiceError(result.stderr.strip())
    audio.sox(spoken, "-r", str(audio.RATE), "-c", "1", "-b", "16", wav, *settings["effects"].split(),
              "pad", "0", "0.1", "gain", "-n", settings["level"])


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    source, target = argv[1], argv[2]
    try:
        with open(source, encoding="utf-8") as file:
            settings, words = parse(file.read(), source)
        with tempfile.TemporaryDirectory(prefix="coral-voice-") as workdir:
            wav = os.path.join(workdir, "voice.wav")
            speak(settings, words, wav, workdir)
            os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
            partial = target + ".part"
            audio.encode_mp3(wav, partial, 1)
            os.replace(partial, target)
    except (VoiceError, audio.AudioError, OSError) as error:
        print(f"{source}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
