#!/usr/bin/env python3
"""Figures of the browser build, beside the desktop program's on the same machine.

Usage: measure.py BUILD_WEB_DIR DESKTOP_PROGRAM RESOURCES [--seconds S]

- the download: the page's files, each as sent plain and compressed (gzip -9, as a web server
  compresses them);
- the page load in headless Chromium: navigation to the game's first frame, and to the title screen
  (which follows the splash's 4.5 s and its 1 s fade);
- frame time of the title and the spa at 640 by 960 device pixels: in Chromium (SwiftShader) the
  mean time between the game's frames and the mean time spent inside them, at the display's 60 Hz
  and with the frame rate unlimited; on the desktop, headless
  (llvmpipe), the wall and CPU time a frame of a longer run adds over a shorter one.
Timings are measured, never asserted: this is not a test.
"""
import argparse
import gzip
import os
import resource
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402

SCREENS = (("title", "MainMenuScene"), ("spa", "SpaScene"))


def download_sizes(folder):
    total_plain = total_packed = 0
    for name in ("index.html", "coral-parlour.js", "coral-parlour.wasm", "coral-parlour.data"):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, compresslevel=9))
        total_plain += len(data)
        total_packed += packed
        print(f"{name:22} {len(data) / 1e6:7.2f} MB, compressed {packed / 1e6:7.2f} MB")
    print(f"{'total':22} {total_plain / 1e6:7.2f} MB, compressed {total_packed / 1e6:7.2f} MB")


def page_load(server):
    browser = Browser(320, 480, scale=2)
    try:
        page = browser.page
        first = page.load(server.url())
        page.wait_for("document.body.dataset.scene === 'MainMenuScene'", "the title screen", poll=0.01)
        title = page.evaluate("Math.round(performance.now())")
        print(f"page load: first frame {first} ms after navigation, the title screen by {title} ms "
              f"(of which 5500 ms are the splash and its fade)")
    finally:
        browser.close()


def browser_frames(server, scene, seconds, unlimited):
    # Unlimited: animation frames as fast as Chromium draws them, not at the display's 60 Hz.
    flags = ("--disable-gpu-vsync", "--disable-frame-rate-limit") if unlimited else ()
    browser = Browser(320, 480, scale=2, flags=flags)
    try:
        page = browser.page
        page.load(server.url(f"seed=5&scene={scene}"))
        page.tap_start(touch_only=False)
        page.wait_game_time(2.0)  # the screen's entrance
        before, started = page.status(), time.monotonic()
        time.sleep(seconds)
        after, ended = page.status(), time.monotonic()
        frames = after["frames"] - before["frames"]
        return (ended - started) * 1000 / frames, (after["frameMs"] - before["frameMs"]) / frames
    finally:
        browser.close()


def desktop_run(program, resources, scene, seconds):
    """Wall and CPU seconds of a headless run of `seconds` of game time on `scene`."""
    work = tempfile.mkdtemp(prefix="coral-measure-")
    script = os.path.join(work, "run.script")
    with open(script, "w") as f:
        f.write(f"wait {seconds}\nquit\n")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    started = time.monotonic()
    subprocess.run([program, "--headless", "--seed", "5", "--scene", scene, "--resources", resources,
                    "--data-dir", os.path.join(work, "data"), "--script", script],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))
    wall = time.monotonic() - started
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def desktop_frames(program, resources, scene, seconds):
    short_wall, short_cpu = desktop_run(program, resources, scene, 2)
    long_wall, long_cpu = desktop_run(program, resources, scene, 2 + seconds)
    frames = seconds * 60
    return (long_wall - short_wall) * 1000 / frames, (long_cpu - short_cpu) * 1000 / frames


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("desktop")
    parser.add_argument("resources")
    parser.add_argument("--seconds", type=float, default=5)
    options = parser.parse_args()
    download_sizes(options.folder)
    server = Server(options.folder)
    try:
        page_load(server)
        for name, scene in SCREENS:
            paced = browser_frames(server, scene, options.seconds, unlimited=False)
            interval, inside = browser_frames(server, scene, options.seconds, unlimited=True)
            wall, cpu = desktop_frames(options.desktop, options.resources, scene, options.seconds)
            print(f"{name}: Chromium at 60 Hz {paced[0]:.1f} ms between frames ({paced[1]:.1f} ms inside them), "
                  f"unlimited {interval:.1f} ms ({inside:.1f} ms inside); desktop headless {wall:.1f} ms wall, "
                  f"{cpu:.1f} ms CPU a frame; ratio {interval / wall:.2f} (Chromium unlimited / desktop wall)")
    finally:
        server.close()


if __name__ == "__main__":
    main()
