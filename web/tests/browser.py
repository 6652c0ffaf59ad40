"""Headless Chromium driving the game's page through the DevTools protocol (Debian's python3-websocket).

The page is served from 127.0.0.1; each Browser is a fresh Chromium with a profile of its own
(deleted afterwards), rendering WebGL with SwiftShader. Points of the game are design points of
its 640 by 960 layout, origin at the bottom left, as in the desktop's scripts.
"""
import base64
import http.server
import json
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

# How long anything may take at most; a limit for a stuck run, not a measure of speed.
GIVE_UP_SECONDS = 300
DESIGN_WIDTH, DESIGN_HEIGHT = 640, 960


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """The built page's folder on 127.0.0.1, on a port of its own."""

    def __init__(self, folder):
        self.port = free_port()
        handler = lambda *a, **k: QuietHandler(*a, directory=folder, **k)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/" + (f"?{query}" if query else "")

    def close(self):
        self.httpd.shutdown()


class Page:
    """One tab: calls, the page's console, and its events."""

    def __init__(self, websocket_url):
        self.ws = websocket.create_connection(websocket_url, timeout=GIVE_UP_SECONDS)
        self.next_id = 0
        self.console = []
        self.events = []

    def _take(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            self.console.append(text)
            print("page:", text, flush=True)
        elif method == "Runtime.exceptionThrown":
            text = message["params"]["exceptionDetails"].get("exception", {}).get("description", "?")
            self.console.append(text)
            print("page error:", text, flush=True)
        elif method:
            self.events.append(message)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            self._take(message)
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def wait_for(self, expression, what, seconds=GIVE_UP_SECONDS, poll=0.05):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except Failure as failure:
                # A page being loaded again answers nothing until its new document is there.
                if "navigated or closed" not in str(failure):
                    raise
                value = None
            if value:
                return value
            time.sleep(poll)
        raise Failure(f"gave up waiting for {what}")

    # The game's side (web/WebApp.h): {scene, time, frames, frameMs}.
    def status(self):
        return self.evaluate("typeof Module !== 'undefined' && Module._coral_status ? Module.coralStatus() : null")

    def wait_game_time(self, seconds):
        """Until the game's clock reaches `seconds`."""
        # Looked at often: a tap after a wait lands within a frame or so of its game time.
        self.wait_for(f"Module.coralStatus().time >= {seconds}", f"game time {seconds:.2f} s", poll=0.002)

    def wait_frames(self, count):
        start = self.status()["frames"]
        self.wait_for(f"Module.coralStatus().frames >= {start + count}", f"{count} frames", poll=0.002)

    def scene(self):
        return self.evaluate("document.body.dataset.scene || ''")

    def css_point(self, x, y):
        """A design point of the 640 by 960 layout as a point of the page (the canvas fills it)."""
        w, h = self.evaluate("[innerWidth, innerHeight]")
        return x * w / DESIGN_WIDTH, (DESIGN_HEIGHT - y) * h / DESIGN_HEIGHT

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [dict(zip(("x", "y"), self.css_point(x, y)))]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        """A finger down, a frame, up, a frame: the desktop script's tap, by touch."""
        self.touch("touchStart", x, y)
        self.wait_frames(1)
        self.touch("touchEnd", x, y)
        self.wait_frames(1)

    def drag(self, x1, y1, x2, y2, seconds):
        """Down, a move every frame for `seconds` of game time, up: the desktop script's drag."""
        self.touch("touchStart", x1, y1)
        start = self.status()["time"]
        while True:
            self.wait_frames(1)
            done = min(1.0, (self.status()["time"] - start) / seconds)
            self.touch("touchMove", x1 + (x2 - x1) * done, y1 + (y2 - y1) * done)
            if done >= 1.0:
                break
        self.touch("touchEnd", x2, y2)
        self.wait_frames(1)

    def click(self, x, y):
        """The same with the mouse."""
        cx, cy = self.css_point(x, y)
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=cx, y=cy)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=cx, y=cy, button="left", clickCount=1)
        self.wait_frames(1)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=cx, y=cy, button="left", clickCount=1)
        self.wait_frames(1)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def load(self, url, touch_only=False):
        """Opens the page and waits for the game's first frame behind the start screen; the time
        from navigation to it in ms."""
        self.call("Page.navigate", url=url)
        return self.wait_for("document.body && document.body.dataset.firstFrameMs", "the first frame")

    def tap_start(self, touch_only):
        """The start screen's Play: a touch tap (with touch emulation the browser adds its click),
        or the mouse. The gesture that also lets the page play sound."""
        box = self.evaluate("(() => { const r = document.getElementById('play').getBoundingClientRect();"
                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        if touch_only:
            self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": box[0], "y": box[1]}])
            self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            for kind in ("mousePressed", "mouseReleased"):
                self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)
        self.wait_for("!document.getElementById('start')", "the start screen to go")

    def errors(self):
        return [line for line in self.console if "Aborted" in line or "RuntimeError" in line or "exception" in line]


class Browser:
    """A fresh headless Chromium and its first tab, on a page of `width` by `height` CSS pixels at
    `scale` device pixels each; `touch` makes it a touch screen (a phone); `flags` go to Chromium."""

    def __init__(self, width=432, height=768, scale=1, touch=False, flags=()):
        self.profile = tempfile.mkdtemp(prefix="coral-web-test-")
        self.debug_port = free_port()
        self.process = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required", "--mute-audio",
             f"--remote-debugging-port={self.debug_port}", f"--user-data-dir={self.profile}",
             f"--window-size={width},{height}", *flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            targets = self._wait_for_targets()
            self.page = Page(targets[0]["webSocketDebuggerUrl"])
            self.page.call("Runtime.enable")
            self.page.call("Page.enable")
            self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                           deviceScaleFactor=scale, mobile=touch)
            if touch:
                self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        except BaseException:
            self.close()
            raise

    def _wait_for_targets(self):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            try:
                pages = [t for t in self.targets() if t.get("type") == "page"]
                if pages:
                    return pages
            except OSError:
                pass
            time.sleep(0.25)
        raise Failure("Chromium did not start")

    def targets(self):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.debug_port}/json") as reply:
            return json.load(reply)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
