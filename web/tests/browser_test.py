#!/usr/bin/env python3
"""The game's page in headless Chromium, played like a player plays it.

Usage: browser_test.py BUILD_WEB_DIR [--desktop PROGRAM --resources DIR] [--shots DIR] [CASE...]

Cases (all by default):
  settings     from an address with bad options, the mouse taps Play and the title's music button;
               the setting survives a reload
  back-hidden  the browser's back navigation and Escape open and close the title's dialog; a hidden
               tab stops the game's clock, and it goes on when the tab shows again
  touch-run    a phone (touch emulation, touch events only) plays the makeover script's first part:
               the title, the loading screen, the ocean clean-up, the character selection
  shots        the canvas, at twice the page's pixels, against the desktop program's headless shot
               of the same moment (the title and the spa); needs --desktop and --resources
  photos       the final stage's camera (the jigsaw solved first) and the spa's settings menu's
               give downloads named as the desktop's gallery names photos, or the share sheet
               where the browser has one
The page's console is printed. --shots keeps the canvas shots (the README's picture is one).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Failure, Server  # noqa: E402

TITLE_SCREEN = "MainMenuScene"
MAKEOVER_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e", "makeover",
                               "makeover.script")
PHOTO_NAME = re.compile(r"^CoralParlour \d{4}-\d\d-\d\d \d\d-\d\d-\d\d( \d+)?\.jpg$")


def check(condition, message):
    if not condition:
        raise Failure(message)


def start_on_title(page, server, touch_only=False, query=""):
    page.load(server.url(query))
    page.tap_start(touch_only)
    page.wait_for(f"document.body.dataset.scene === '{TITLE_SCREEN}'", "the title screen")


def pixel_difference(a, b, fuzz="6%"):
    """The share of pixels of two pictures (same size) that differ by more than `fuzz`."""
    reply = subprocess.run(["compare", "-metric", "AE", "-fuzz", fuzz, a, b, "null:"],
                           capture_output=True, text=True)
    if reply.returncode > 1:
        raise Failure(f"compare {a} {b}: {reply.stderr.strip()}")
    size = subprocess.run(["identify", "-format", "%w %h", a], capture_output=True, text=True, check=True)
    w, h = map(int, size.stdout.split())
    return float(reply.stderr.split()[0]) / (w * h)


def case_settings(server, work, options):
    browser = Browser(432, 768)
    try:
        page = browser.page
        # An address with options the game cannot use plays the game as without them, from its
        # first screen on the browser's clock, with a line for each.
        start_on_title(page, server, query="scene=Nope&frames=0")
        check(any("no screen named 'Nope'" in line for line in page.console), "the unknown screen was not told")
        check(any("--frames wants" in line for line in page.console), "the bad frame count was not told")
        settings = "/data/CoralParlour.plist"
        page.wait_game_time(page.status()["time"] + 1.5)  # the title's entrance
        page.click(575, 632)  # the music button, right of the mermaid
        page.wait_for(f"FS.analyzePath('{settings}').exists && FS.readFile('{settings}', {{encoding: 'utf8'}})"
                      ".includes('MfxOff') && !Module.coralSaveStorage.pending()",
                      "the music switch to reach the browser's storage")
        before = page.evaluate(f"FS.readFile('{settings}', {{encoding: 'utf8'}})")
        page.evaluate("window.coralBeforeReload = true")
        page.call("Page.reload")
        page.wait_for("!window.coralBeforeReload && document.body && document.body.dataset.firstFrameMs",
                      "the first frame after the reload")
        after = page.evaluate(f"FS.analyzePath('{settings}').exists && FS.readFile('{settings}', {{encoding: 'utf8'}})")
        check(after == before, f"the settings after the reload differ:\n{before}\n---\n{after}")
        return page
    finally:
        browser.close()


def case_back_hidden(server, work, options):
    browser = Browser(432, 768)
    try:
        page = browser.page
        start_on_title(page, server)
        page.wait_game_time(page.status()["time"] + 1.5)  # the title's entrance
        title, dialog, closed = (os.path.join(work, n + ".png") for n in ("title", "dialog", "closed"))
        page.screenshot(title)
        page.evaluate("history.back()")
        page.wait_game_time(page.status()["time"] + 1.0)  # the dialog pops up and settles
        page.screenshot(dialog)
        page.call("Input.dispatchKeyEvent", type="keyDown", key="Escape", code="Escape", windowsVirtualKeyCode=27)
        page.call("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape", windowsVirtualKeyCode=27)
        page.wait_game_time(page.status()["time"] + 1.0)
        page.screenshot(closed)
        opened, shut = pixel_difference(title, dialog), pixel_difference(title, closed)
        print(f"the back navigation changed {opened:.0%} of the pixels; after Escape {shut:.0%} differ from before")
        check(opened > 0.3, "the browser's back navigation opened no dialog")
        check(shut < opened / 2, "Escape did not close the dialog")
        check(page.scene() == TITLE_SCREEN, "the back key left the title screen")

        # Another tab in front hides this one.
        other = page.call("Target.createTarget", url="about:blank")["targetId"]
        page.wait_for("document.visibilityState === 'hidden'", "the tab to be hidden")
        hidden_at = page.status()["time"]
        time.sleep(1.0)
        check(page.status()["time"] == hidden_at, "the game's clock ran in a hidden tab")
        mine = [t["id"] for t in browser.targets() if t.get("type") == "page" and t["id"] != other]
        page.call("Target.activateTarget", targetId=mine[0])
        page.wait_for("document.visibilityState === 'visible'", "the tab to show again")
        page.wait_game_time(hidden_at + 0.5)
        print("the hidden tab held the game's clock; it went on when shown")
        return page
    finally:
        browser.close()


def script_part(path, first, last_shot):
    """The makeover script's commands from the first line starting with `first` (None: its start)
    up to its shot `last_shot`, as (command, numbers, name)."""
    commands = []
    with open(path) as f:
        for line in f:
            if first is not None and not commands and not line.startswith(first):
                continue
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            shot = words[0] == "shot"
            commands.append((words[0], [] if shot else [float(w) for w in words[1:]], words[1] if shot else None))
            if shot and words[1] == last_shot:
                return commands
    raise Failure(f"{path} has no part from '{first}' to the shot {last_shot}")


def play(page, commands, options, prefix, clock=None):
    """Plays script commands by touch, each wait counted from the game time the last command
    ended (the first from `clock`, by default now)."""
    clock = page.status()["time"] if clock is None else clock
    for command, numbers, name in commands:
        if command == "wait":
            clock += numbers[0]
            page.wait_game_time(clock)
            continue
        before = page.status()["time"]
        if command == "tap":
            page.tap(*numbers)
        elif command == "drag":
            page.drag(*numbers)
        elif command == "shot":
            print(f"{name}: {page.scene()} at {before:.2f} s")
            if options.shots:
                page.screenshot(os.path.join(options.shots, f"{prefix}-{name}.png"))
        else:
            raise Failure(f"the browser test plays no '{command}'")
        clock = page.status()["time"]
        if options.verbose and command != "shot":
            print(f"{command} {numbers} at {before:.3f}-{clock:.3f} s ({page.scene()})", flush=True)


def case_touch_run(server, work, options):
    # A phone in portrait at twice the pixels, 2:3, so the page's points are the script's.
    browser = Browser(320, 480, scale=2, touch=True)
    try:
        page = browser.page
        # The virtual clock (1/60 s a frame however long the browser takes to draw one), so the
        # taps land where the script's game times put them on a slow machine too.
        page.load(server.url("seed=5&frames=10000000"))
        page.tap_start(touch_only=True)
        # The script starts with the game, which starts behind the start screen.
        play(page, script_part(MAKEOVER_SCRIPT, None, "selection"), options, "touch", clock=0.0)
        # (A transition between two screens reports no name.)
        scenes = [line[len("scene: "):] for line in page.console if line.startswith("scene: ") and line != "scene: "]
        print("screens:", " ".join(scenes))
        wanted = ["MainMenuScene", "LoadingScene", "OceanCleanScene", "LoadingScene", "SelectionScene"]
        check(scenes[-len(wanted):] == wanted, f"the taps did not lead through {wanted}: {scenes}")
        return page
    finally:
        browser.close()


def desktop_shot(options, work, name, seconds, scene=None):
    script = os.path.join(work, f"{name}.script")
    with open(script, "w") as f:
        f.write(f"wait {seconds}\nshot {name}-desktop\nquit\n")
    out = os.path.join(work, f"{name}-desktop-run")
    data = tempfile.mkdtemp(prefix="coral-web-desktop-", dir=work)
    command = [options.desktop, "--headless", "--seed", "5", "--data-dir", data, "--resources", options.resources,
               "--script", script, "--out", out]
    if scene:
        command += ["--scene", scene]
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy"))
    return os.path.join(out, f"{name}-desktop.png")


def case_shots(server, work, options):
    if not options.desktop or not options.resources:
        raise Failure("the shots case needs --desktop and --resources")
    # The page is 320 by 480 CSS pixels at two device pixels each: the canvas's backing store is
    # the device's 640 by 960 pixels, the desktop's default size.
    browser = Browser(320, 480, scale=2)
    try:
        page = browser.page
        for name, seconds, scene in (("title", 6, None), ("spa", 3, "SpaScene")):
            frames = int(seconds * 60)
            query = f"seed=5&frames={frames}" + (f"&scene={scene}" if scene else "")
            page.load(server.url(query))
            backing = page.evaluate("[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]")
            check(backing == [640, 960, 320, 480], f"the canvas is not at the device's pixels: {backing}")
            page.tap_start(touch_only=False)
            page.wait_for(f"Module.coralStatus().frames >= {frames}", f"{frames} frames")
            web = os.path.join(options.shots or work, f"{name}-web.png")
            page.screenshot(web)
            desktop = desktop_shot(options, work, name, seconds, scene)
            share = pixel_difference(web, desktop)
            print(f"{name}: {share:.2%} of the pixels differ from the desktop's by more than 6 %")
            check(share < 0.02, f"the browser's {name} differs from the desktop's in {share:.1%} of the pixels")
        return page
    finally:
        browser.close()


def downloaded(folder, count):
    """The names of the first `count` finished downloads in `folder`."""
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        names = sorted(n for n in os.listdir(folder) if not n.endswith(".crdownload"))
        if len(names) >= count:
            return names
        time.sleep(0.1)
    raise Failure(f"{count} downloads did not arrive in {folder}: {os.listdir(folder)}")


def take_photo(page, count):
    """The spa's settings menu, its camera, and the message box's OK."""
    page.tap(50, 793)  # the settings button opens its drop-down
    page.wait_game_time(page.status()["time"] + 0.5)
    page.tap(50, 568)  # the camera, fourth below it
    page.wait_for(f"Module.coralPhotos && Module.coralPhotos.length >= {count}", f"photo {count} to be offered")
    page.wait_game_time(page.status()["time"] + 0.3)
    page.tap(320, 442)  # the message box's OK
    page.wait_game_time(page.status()["time"] + 0.3)
    page.tap(50, 793)  # the drop-down folds away


def case_photos(server, work, options):
    browser = Browser(320, 480, scale=2, touch=True)
    downloads = tempfile.mkdtemp(prefix="downloads-", dir=work)
    try:
        page = browser.page
        page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        # The final stage's camera: from the makeup screen's first page through its pages to
        # dress-up, then the makeover script's part from there to its first photo (the jigsaw
        # solved on the way), on the virtual clock.
        page.load(server.url("scene=MakeupScene&seed=7&frames=10000000"))
        page.tap_start(touch_only=True)
        page.wait_game_time(2.4)  # the bar slides in
        play(page, [("drag", [500, 20, 300, 20, 0.3], None), ("wait", [0.5], None)] * 7 + [("wait", [0.6], None)],
             options, "final")
        play(page, script_part(MAKEOVER_SCRIPT, "tap 596 800", "photo1"), options, "final")
        check(downloaded(downloads, 1), "the final stage's photo was not downloaded")

        # The spa's settings menu's camera, twice.
        page.load(server.url("scene=SpaScene&seed=3"))
        page.tap_start(touch_only=True)
        page.wait_game_time(1.6)  # the spa's bar slides in
        take_photo(page, 1)
        page.wait_game_time(page.status()["time"] + 0.5)
        take_photo(page, 2)
        names = downloaded(downloads, 3)
        print("downloads:", names)
        check(len(set(names)) == 3, f"three photos, not three names: {names}")
        for name in names:
            check(PHOTO_NAME.match(name), f"the photo's name is not the gallery's: {name}")
            with open(os.path.join(downloads, name), "rb") as f:
                check(f.read(3) == b"\xff\xd8\xff", f"{name} is not a JPEG")
            size = subprocess.run(["identify", "-format", "%w %h", os.path.join(downloads, name)],
                                  capture_output=True, text=True, check=True).stdout.split()
            check(int(size[1]) > int(size[0]) > 0, f"{name} is not a portrait picture: {size}")
        offered = page.evaluate("Module.coralPhotos")
        check([o["name"] for o in offered] == names[1:] and all(o["way"] == "download" for o in offered),
              f"the page's account of the photos: {offered}")

        # A browser that shares files (a phone's) gets the share sheet instead.
        page.call("Page.addScriptToEvaluateOnNewDocument", source="""
            navigator.canShare = d => !!(d && d.files && d.files.length);
            navigator.share = d => { window.coralShared = (window.coralShared || []).concat(
                d.files.map(f => ({name: f.name, size: f.size, type: f.type}))); return Promise.resolve(); };""")
        page.load(server.url("scene=SpaScene&seed=3"))
        page.tap_start(touch_only=True)
        page.wait_game_time(1.6)
        take_photo(page, 1)
        shared = page.wait_for("window.coralShared", "the share sheet")
        print("shared:", shared)
        check(len(shared) == 1 and PHOTO_NAME.match(shared[0]["name"]) and shared[0]["size"] > 1000
              and shared[0]["type"] == "image/jpeg", f"the shared file: {shared}")
        check(shared[0]["name"] not in names, "a later photo took an earlier photo's name")
        check(len(os.listdir(downloads)) == 3, "a shared photo was downloaded as well")
        return page
    finally:
        browser.close()


CASES = {"settings": case_settings, "back-hidden": case_back_hidden, "touch-run": case_touch_run,
         "shots": case_shots, "photos": case_photos}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--desktop", help="the desktop program, for the shots to compare with")
    parser.add_argument("--resources", help="its resources")
    parser.add_argument("--shots", help="keep the canvas shots here")
    parser.add_argument("--verbose", action="store_true", help="tell each tap's game time")
    parser.add_argument("cases", nargs="*", metavar="CASE")
    options = parser.parse_args()
    unknown = [c for c in options.cases if c not in CASES]
    if unknown:
        parser.error(f"no case {' '.join(unknown)}; the cases are {' '.join(CASES)}")
    if options.shots:
        os.makedirs(options.shots, exist_ok=True)
    server = Server(options.folder)
    failed = []
    try:
        for name in options.cases or list(CASES):
            work = tempfile.mkdtemp(prefix=f"coral-web-{name}-")
            print(f"--- {name}", flush=True)
            started = time.monotonic()
            try:
                page = CASES[name](server, work, options)
                errors = page.errors()
                check(not errors, "the page reported errors:\n" + "\n".join(errors))
                print(f"PASS {name} ({time.monotonic() - started:.0f} s)", flush=True)
            except Failure as failure:
                print(f"FAIL {name}: {failure}", flush=True)
                failed.append(name)
            finally:
                shutil.rmtree(work, ignore_errors=True)
    finally:
        server.close()
    if failed:
        raise SystemExit("browser tests failed: " + " ".join(failed))
    print("PASS: every browser test")


if __name__ == "__main__":
    main()
