#!/usr/bin/env python3
"""Loads the built page in headless Chromium and waits for the title screen.

Usage: browser_test.py BUILD_WEB_DIR
Serves the folder on 127.0.0.1, drives Chromium through its DevTools protocol, taps the start
screen, and passes when the game reports its title screen (MainMenuScene) and a setting changed
there (the music button) is still there after the page is loaded again. The page's own console is
printed, and the times from navigation to the first frame and to the title screen.
"""
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

TITLE_SCREEN = "MainMenuScene"
# How long the page may take at most; a limit for a stuck run, not a measure of speed.
GIVE_UP_SECONDS = 300


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class DevTools:
    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=GIVE_UP_SECONDS)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
                self.console.append(text)
                print("page:", text)
            elif message.get("method") == "Runtime.exceptionThrown":
                text = message["params"]["exceptionDetails"].get("exception", {}).get("description", "?")
                self.console.append(text)
                print("page error:", text)
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")


def wait_for(devtools, expression, what):
    deadline = time.monotonic() + GIVE_UP_SECONDS
    while time.monotonic() < deadline:
        value = devtools.evaluate(expression)
        if value:
            return value
        time.sleep(0.25)
    raise SystemExit(f"FAIL: gave up waiting for {what}")


def tap(devtools, x, y):
    """One finger down and up at a point of the page."""
    devtools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    devtools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def settings_survive_a_reload(devtools):
    """The title's music button changes a setting; the page loaded again has the same settings file."""
    settings = "/data/CoralParlour.plist"
    size = devtools.evaluate("[innerWidth, innerHeight]")
    # The music button, right of the mermaid, a third of the way down a 3:4 page.
    tap(devtools, size[0] * 0.87, size[1] * 0.344)
    wait_for(devtools, "Module.coralStoredCount >= 1", "the settings to reach the browser's storage")
    before = devtools.evaluate(f"FS.readFile('{settings}', {{encoding: 'utf8'}})")
    devtools.evaluate("window.coralBeforeReload = true")
    devtools.call("Page.reload")
    wait_for(devtools, "!window.coralBeforeReload && document.body && document.body.dataset.firstFrameMs",
             "the first frame after the reload")
    after = devtools.evaluate(f"FS.analyzePath('{settings}').exists && FS.readFile('{settings}', {{encoding: 'utf8'}})")
    if after != before:
        raise SystemExit(f"FAIL: the settings after the reload differ:\n{before}\n---\n{after}")
    print("settings kept over a reload")


def tap_start(devtools):
    """A real tap (touch events) on the start button: the gesture that also starts the sound."""
    box = devtools.evaluate("(() => { const r = document.getElementById('play').getBoundingClientRect();"
                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
    for kind in ("touchStart", "touchEnd"):
        points = [{"x": box[0], "y": box[1]}] if kind == "touchStart" else []
        devtools.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
    devtools.call("Input.dispatchMouseEvent", type="mousePressed", x=box[0], y=box[1], button="left", clickCount=1)
    devtools.call("Input.dispatchMouseEvent", type="mouseReleased", x=box[0], y=box[1], button="left", clickCount=1)


def main():
    folder = sys.argv[1]
    port = free_port()
    handler = lambda *a, **k: QuietHandler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    profile = tempfile.mkdtemp(prefix="coral-web-test-")
    debug_port = free_port()
    chromium = subprocess.Popen(
        ["chromium", "--headless", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
         f"--remote-debugging-port={debug_port}", f"--user-data-dir={profile}",
         "--window-size=432,768", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 60
        pages = None
        while time.monotonic() < deadline:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{debug_port}/json") as reply:
                    pages = [t for t in json.load(reply) if t.get("type") == "page"]
                if pages:
                    break
            except OSError:
                pass
            time.sleep(0.25)
        if not pages:
            raise SystemExit("FAIL: Chromium did not start")
        devtools = DevTools(pages[0]["webSocketDebuggerUrl"])
        devtools.call("Runtime.enable")
        devtools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        devtools.call("Page.navigate", url=f"http://127.0.0.1:{port}/")

        first = wait_for(devtools, "document.body && document.body.dataset.firstFrameMs", "the first frame")
        tap_start(devtools)
        wait_for(devtools, "!document.getElementById('start')", "the start screen to go")
        wait_for(devtools, f"document.body.dataset.scene === '{TITLE_SCREEN}'", "the title screen")
        title = devtools.evaluate("Math.round(performance.now())")
        print(f"first frame {first} ms after navigation; title screen shown by {title} ms")
        shot = os.environ.get("CORAL_WEB_SHOT")
        if shot:
            time.sleep(2)  # the title's entrance animation settles; only for the picture
            import base64
            data = devtools.call("Page.captureScreenshot", format="png")["data"]
            with open(shot, "wb") as f:
                f.write(base64.b64decode(data))
            print("shot:", shot)
        settings_survive_a_reload(devtools)
        errors = [line for line in devtools.console if "Aborted" in line or "RuntimeError" in line]
        if errors:
            raise SystemExit("FAIL: the page reported errors:\n" + "\n".join(errors))
        print("PASS: the page reached the title screen")
    finally:
        chromium.terminate()
        chromium.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
