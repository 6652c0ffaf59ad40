"""Runs sox and lame the one way the content build uses them: repeatable, loud about clipping."""

import subprocess

RATE = 44100
# Float intermediates keep headroom between the steps; only the last step dithers to 16 bits.
FLOAT = ["-e", "floating-point", "-b", "32"]


class AudioError(Exception):
    pass


def run(command):
    """Runs a tool; fails on a non-zero exit and on any clipping sox reports."""
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise AudioError(f"{' '.join(command)}\n{result.stderr.strip()}")
    if "clipped" in result.stderr:
        raise AudioError(f"clipping in {' '.join(command)}\n{result.stderr.strip()}")
    return result.stdout


def sox(*args):
    # -R: the same input gives the same output (sox otherwise seeds its dither from the clock).
    return run(["sox", "-R", "-V2", *args])


def peak_db(path):
    """The highest sample's level in dBFS."""
    stats = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, text=True, check=True).stderr
    for line in stats.splitlines():
        if line.startswith("Pk lev dB"):
            return float(line.split()[3])
    raise AudioError(f"sox stats gave no peak for {path}")


def encode_mp3(wav, mp3, channels):
    """Encodes to MP3 at a constant rate with no tags that could vary from one build to the next.

    lame's own header carries the encoder delay and padding, so players that decode gaplessly
    (mpg123, which SDL_mixer uses) give back exactly the samples of the WAV: loops stay seamless.
    """
    bitrate = "128" if channels == 2 else "96"
    run(["lame", "--silent", "--noreplaygain", "-q", "2", "--cbr", "-b", bitrate, wav, mp3])
