"""Plays the client through its window as a person would, under a virtual X server.

    python3 scripts/playthrough.py SCREEN_DIR [--record | --record-all] [--only new|existing]

Run by scripts/playthrough.sh, which starts the X server with its screen dumped to SCREEN_DIR.
The client is started by scripts/run.sh, as a person starts it, and driven only by real X input
events (xdotool: pointer moves, clicks, wheel clicks, keys and typed text); nothing of the client's
own player or test hooks is used. What the client shows is followed by the lines it writes to its
log in every mode ("scene entered: NAME", "tutorial hand at X,Y (window pixels), step N") and by regions
of its window compared with reference pictures in tests/playthrough/. Tap points come from the
layouts (the layout-point tool places a layout's node in the window the way the client lays out
its screens) or from the logged hand target.

A region matches its reference when at most TOLERANCE of its pixels differ, a pixel differing
when one of its colour channels is more than CHANNEL_SLACK away. Each step waits for its region
(or log line) with a generous time-out instead of a fixed pause, so a loaded machine only makes
the run slower. The window of each step is kept in out/playthrough/ (NN-step.png), with the
region as it was last seen when a step fails (NAME-seen.png beside NAME-expected.png), and the
window as it was at the failure, before the client stops (failed.png).

A typed step types once, after the client logged that the field took the keyboard
("text field took the keyboard: NODE"), and compares the field's own box with its reference; a
reference that the empty field would match too fails the step, since it could not see typing
fail. Taps on buttons and dialogues may be repeated; typed text never is.

The window's size changes too: the home in a 1280 x 720 window, F11 without a window manager
(the window stays as it is and its edges with it), and under a window manager (openbox) F11 to
full screen on the 1920 x 1080 screen and F11 back. Each waits for the client's line "screens laid
out for a WxH window" and then for the screen to fill the window: no EDGE-pixel strip along an
edge with more than EDGE_CLEAR of it in the frame's clear colour, black.

The new player's road closes the window after chapter 1's boss and opens the game again: run.sh
runs with --runs 2, so only the client starts again and the local server keeps the progress; the
new login lands on chapter 2's first hand. From there the tutorial is followed by the step each
hand and dialogue line names, in the fixed order of ROAD_ON, to its last step; a refused target
("tutorial target refused") or a hand logged outside the window fails the road at once. Past the
tutorial a fixed list follows: the chapter list, home, the task list and its first task claimed,
the friends' window.

--record writes the references that are missing from what the window shows (after the region has
stayed the same for a moment), --record-all writes every one anew: look at each before committing.
"""

import json
import os
import re
import struct
import subprocess
import sys
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "out", "playthrough")
REFERENCES = os.path.join(ROOT, "tests", "playthrough")
CLIENT_LOG = os.path.join(ROOT, "out", "client.log")
# The line the connection logs for a reply with a number outside its declared range, after the
# log's level prefix: the local server in its ordinary configuration never sends one.
REFUSED_REPLY = re.compile(r"^\[\w+\] (refused reply: .*)$", re.M)


def refused_reply(log_text):
    """The first refusal line of `log_text` (without its level prefix), or None."""
    match = REFUSED_REPLY.search(log_text)
    return match.group(1) if match else None


TREE = os.environ.get("PET_RUN_TREE", "build/release")

TOLERANCE = 0.02      # share of a region's pixels that may differ
CHANNEL_SLACK = 40    # a channel this far off (of 255) still counts as the same
# The server's clock, fixed: Monday 5 January 2026, 12:00 UTC+8.
SERVER_CLOCK = "1767585600"
# The window's title is the application's name.
WINDOW_TITLE = subprocess.run([os.path.join(ROOT, "scripts", "app-name.sh")], check=True, capture_output=True,
                              text=True).stdout.strip()
# The new account's local server takes its battle seeds and draws from this seed, on which the
# tutorial's road wins every stage (tests/home/TutorialRoadTest.cpp plays the same road on it).
ROAD_SEED = "1"

EDGE = 8              # pixels of each edge strip of the window
EDGE_CLEAR = 0.05     # share of a strip that may be the frame's clear colour (black)

# Time-outs, in seconds: long, since a loaded machine may be slow; a passing run does not wait them.
START_TIMEOUT = 900   # run.sh may build first
STEP_TIMEOUT = 60


# The client's line for a start over from the launch scene inside a run (MyApp::restart).
START_OVER = re.compile(r"^\[info\] restart: the client starts over.*$", re.M)


class Failed(Exception):
    pass


def run(*command, check=True):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if check and result.returncode != 0:
        raise Failed(f"{' '.join(command)}: {result.stderr.strip()}")
    return result.stdout


# ---- pictures ----

def read_screen(path):
    """The X server's screen dump (XWD, 24 or 32 bits) as (width, height, rows of RGB bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    red_mask, ncolors = fields[14], fields[19]
    if bits_per_pixel != 32 or depth < 24 or red_mask != 0xFF0000 or fields[7] != 0:
        raise Failed(f"unsupported screen dump: depth {depth}, {bits_per_pixel} bits per pixel")
    pixels = data[header_size + 12 * ncolors:]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(bytes(rgb))
    return width, height, rows


def crop(rows, x, y, w, h):
    return [row[x * 3:(x + w) * 3] for row in rows[y:y + h]]


def write_png(path, rows):
    height, width = len(rows), len(rows[0]) // 3
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def read_png(path):
    """An 8-bit RGB or RGBA PNG as rows of RGB bytes."""
    with open(path, "rb") as f:
        data = f.read()
    pos, width, height, channels, idat = 8, 0, 0, 3, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, bit_depth, colour = struct.unpack(">IIBB", body[:10])
            if bit_depth != 8 or colour not in (2, 6):
                raise Failed(f"{path}: only 8-bit RGB or RGBA pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride) if kind else ():
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        previous = line
        if channels == 4:
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            rows.append(bytes(rgb))
        else:
            rows.append(bytes(line))
    return rows


def differing_share(seen, expected):
    """The share of pixels that differ by more than CHANNEL_SLACK in a channel (1 for other sizes)."""
    if len(seen) != len(expected) or any(len(a) != len(b) for a, b in zip(seen, expected)):
        return 1.0
    differing = total = 0
    for a, b in zip(seen, expected):
        total += len(a) // 3
        for i in range(0, len(a), 3):
            if (abs(a[i] - b[i]) > CHANNEL_SLACK or abs(a[i + 1] - b[i + 1]) > CHANNEL_SLACK or
                    abs(a[i + 2] - b[i + 2]) > CHANNEL_SLACK):
                differing += 1
    return differing / total if total else 0.0


def clear_share(rows):
    """The share of pixels in the frame's clear colour, (0, 0, 0)."""
    total = clear = 0
    for row in rows:
        total += len(row) // 3
        clear += sum(1 for i in range(0, len(row), 3) if row[i] == 0 and row[i + 1] == 0 and row[i + 2] == 0)
    return clear / total if total else 0.0


# ---- the window ----

class Window:
    """The client's window on the virtual X server, and the run of scripts/run.sh behind it."""

    def __init__(self, screen_dir, record):
        self.screen = os.path.join(screen_dir, "Xvfb_screen0")
        self.record = record
        self.name = ""
        self.process = None
        self.id = None
        self.x = self.y = 0
        self.width, self.height = 1024, 640
        self.log_pos = 0
        self.log_text = ""
        self.full_text = ""

    def start(self, name, run_args):
        self.name = name
        self.log_pos, self.log_text, self.full_text = 0, "", ""
        if os.path.exists(CLIENT_LOG):
            os.remove(CLIENT_LOG)
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.run_log = open(os.path.join(OUT, f"{name}-run.log"), "w")
        self.process = subprocess.Popen(["scripts/run.sh", "--fresh", *run_args, "--clock", SERVER_CLOCK], cwd=ROOT,
                                        stdout=self.run_log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                        env=env, start_new_session=True)
        self._wait_window(START_TIMEOUT)

    def _run_tail(self):
        self.run_log.flush()
        with open(self.run_log.name, errors="replace") as log:
            return "".join(log.readlines()[-15:])

    def _wait_window(self, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise Failed(f"scripts/run.sh ended (status {self.process.returncode}) before a window opened; "
                             f"the end of out/playthrough/{self.name}-run.log:\n{self._run_tail()}")
            found = run("xdotool", "search", "--name", f"^{WINDOW_TITLE}$", check=False).split()
            if found:
                self.id = found[0]
                break
            time.sleep(0.5)
        else:
            raise Failed("no window opened")
        self.read_geometry()
        # No window manager runs: the keyboard goes to the window it is given to.
        run("xdotool", "windowfocus", "--sync", self.id, check=False)
        print(f"playthrough: {self.name}: window {self.id} at {self.x},{self.y}, {self.width}x{self.height}", flush=True)

    def restart_client(self, width, height):
        """Closes the window as its person would and waits for the client to open again: run.sh,
        started with --runs, starts it once more against the same local server, whose progress
        is kept. The new window is given `width` x `height` (the size the play-through plays at)."""
        pid = run("xdotool", "getwindowpid", self.id, check=False).strip()
        if not pid:
            raise Failed("the client's window names no process")
        subprocess.run(["kill", "-TERM", pid])
        deadline = time.time() + STEP_TIMEOUT
        while os.path.exists(f"/proc/{pid}"):
            if time.time() > deadline:
                raise Failed("the client did not end after its window was closed")
            time.sleep(0.2)
        # run.sh names the start of the next client once it has moved the last one's log aside.
        while "run.sh: starting the client again" not in open(self.run_log.name, errors="replace").read():
            if self.process.poll() is not None:
                raise Failed(f"scripts/run.sh ended (status {self.process.returncode}) instead of starting the client "
                             f"again:\n{self._run_tail()}")
            if time.time() > deadline:
                raise Failed("scripts/run.sh did not start the client again")
            time.sleep(0.2)
        earlier = os.path.join(ROOT, "out", "client-1.log")
        if os.path.exists(earlier):
            os.replace(earlier, os.path.join(OUT, f"{self.name}-client-1.log"))
        self.log_pos, self.log_text, self.full_text = 0, "", ""
        self._wait_window(START_TIMEOUT)
        if (self.width, self.height) != (width, height):
            self.resize(width, height)

    def read_geometry(self):
        """Where the window's own area stands on the screen and its size, as the X server has them
        now (a window manager's frame around it is not counted)."""
        info = run("xwininfo", "-id", self.id)

        def field(name):
            return int(re.search(rf"^\s*{name}:\s*(-?\d+)", info, re.M).group(1))

        self.x, self.y = field("Absolute upper-left X"), field("Absolute upper-left Y")
        self.width, self.height = field("Width"), field("Height")

    def resize(self, width, height):
        """The window resized as a person drags its corner; returns once the client laid its
        screens out for the new size."""
        mark = self.mark()
        run("xdotool", "windowsize", "--sync", self.id, str(width), str(height))
        self.wait_laid_out(mark, width, height)

    def take_keyboard_from_window_manager(self):
        """Once a window manager runs: waits until it has taken the window in (framed it) and
        given it the keyboard. A key pressed before then goes to no window; on a busy machine
        the window manager may frame the window only seconds after it started."""
        deadline = time.time() + STEP_TIMEOUT
        while "= " not in run("xprop", "-id", self.id, "_NET_FRAME_EXTENTS", check=False):
            if time.time() > deadline:
                raise Failed("the window manager did not take the window in")
            time.sleep(0.2)
        while True:
            run("xdotool", "windowactivate", "--sync", self.id, check=False)
            focus = run("xdotool", "getwindowfocus", check=False).strip()
            if focus.isdigit() and int(focus) == int(self.id):
                break
            if time.time() > deadline:
                raise Failed(f"the window manager did not give the window the keyboard (it went to {focus or 'none'})")
            time.sleep(0.2)
        self.read_geometry()

    def wait_laid_out(self, mark, width, height):
        self.wait_since(mark, rf"^\[info\] screens laid out for a {width}x{height} window$")
        self.read_geometry()
        if (self.width, self.height) != (width, height):
            raise Failed(f"the window is {self.width}x{self.height}, not {width}x{height}")

    def failed(self):
        """Keeps the window as it is when a step fails, before the client is stopped."""
        try:
            self.keep("failed")
        except (Failed, OSError):
            pass

    def stop(self):
        """Closes the window as its person would (the desktop asks the program to quit)."""
        if self.process is None:
            return
        pid = run("xdotool", "getwindowpid", self.id, check=False).strip()
        if pid:
            subprocess.run(["kill", "-TERM", pid])
        try:
            status = self.process.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, 9)
            raise Failed("the run did not end after the window was closed")
        finally:
            self.run_log.close()
            if os.path.exists(CLIENT_LOG):
                os.replace(CLIENT_LOG, os.path.join(OUT, f"{self.name}-client.log"))
            self.process = None
        if status != 0:
            raise Failed(f"the run ended with status {status} after the window was closed")

    def kill(self):
        """Ends the run at once (a run.sh with client runs left would otherwise start the next)."""
        if self.process is not None:
            if self.process.poll() is None:
                os.killpg(self.process.pid, 9)
                self.process.wait()
            self.run_log.close()
            self.process = None

    # -- the log --

    def _read_log(self):
        if os.path.exists(CLIENT_LOG):
            with open(CLIENT_LOG, "rb") as f:
                f.seek(self.log_pos)
                chunk = f.read()
            # Whole lines only: the last one may still be being written.
            end = chunk.rfind(b"\n") + 1
            self.log_pos += end
            text = chunk[:end].decode("utf-8", "replace")
            self.log_text += text
            self.full_text += text
            refused = refused_reply(text)
            if refused:
                raise Failed(f"the client refused a reply of the local server: {refused}")
            self._check_tutorial(text)
            self._check_start_over(text)

    def _check_start_over(self, text):
        """No road of the play-through makes the client start over inside one run: a client that
        did (a box's OK after an error, a link lost too long) fails the step at once with the lines
        before it, instead of the step waiting out its time for a scene that cannot come."""
        start_over = START_OVER.search(text)
        if start_over:
            before = self.full_text[:len(self.full_text) - len(text) + start_over.start()].splitlines()[-6:]
            raise Failed("the client started over from the launch scene; the lines before it:\n" + "\n".join(before))

    def _check_tutorial(self, text):
        """A hand refused (its target hidden, disabled or off the screen) or logged outside the
        window stops the road where a person would be stuck: the play-through fails there."""
        refused = re.search(r"^\[warn(?:ing)?\] tutorial target refused: .*$", text, re.M)
        if refused:
            raise Failed(f"the client refused a tutorial hand: {refused.group(0)}")
        for hand in re.finditer(r"^\[info\] tutorial hand at (-?\d+),(-?\d+) \(window pixels\)", text, re.M):
            x, y = int(hand.group(1)), int(hand.group(2))
            if not (0 <= x <= self.width and 0 <= y <= self.height):
                raise Failed(f"the tutorial hand at {x},{y} lies outside the {self.width}x{self.height} window")

    def _wait_log(self, pattern, timeout, search):
        """`search(regex)` over what the log holds, read again until it finds a match."""
        regex = re.compile(pattern, re.M)
        deadline = time.time() + timeout
        while True:
            self._read_log()
            match = search(regex)
            if match:
                return match
            if time.time() > deadline:
                raise Failed(f"no log line /{pattern}/ within {timeout} s")
            if self.process.poll() is not None:
                raise Failed(f"the run ended while waiting for /{pattern}/")
            time.sleep(0.1)

    def wait_line(self, pattern, timeout=STEP_TIMEOUT):
        """The first line from here on that matches `pattern` (a regular expression); what comes
        before it is passed over."""
        match = self._wait_log(pattern, timeout, lambda regex: regex.search(self.log_text))
        self.log_text = self.log_text[match.end():]
        return match

    def expect_no_line(self, pattern, seconds):
        """No line matching `pattern` comes within `seconds` (what is awaited is an absence)."""
        regex = re.compile(pattern, re.M)
        deadline = time.time() + seconds
        while time.time() < deadline:
            self._read_log()
            match = regex.search(self.log_text)
            if match:
                raise Failed(f"a line came where none should: {match.group(0)}")
            time.sleep(0.2)

    def mark(self):
        """A place in the log, for a wait that looks at everything logged after it."""
        self._read_log()
        return len(self.full_text)

    def wait_since(self, mark, pattern, timeout=STEP_TIMEOUT):
        """A line matching `pattern` logged after `mark`, whether or not later lines were waited
        for already (a screen may show its tutorial before the engine logs its arrival)."""
        return self._wait_log(pattern, timeout, lambda regex: regex.search(self.full_text, mark))

    def wait_scene_since(self, mark, scene, timeout=STEP_TIMEOUT):
        return self.wait_since(mark, r"^\[info\] scene entered: " + re.escape(scene) + "$", timeout)

    def wait_scene(self, scene, timeout=STEP_TIMEOUT):
        self.wait_line(r"^\[info\] scene entered: " + re.escape(scene) + "$", timeout)

    def lines_since(self):
        self._read_log()
        return self.log_text

    # -- input --

    def tap(self, x, y):
        run("xdotool", "mousemove", "--window", self.id, str(x), str(y))
        run("xdotool", "mousedown", "1")
        time.sleep(0.05)
        run("xdotool", "mouseup", "1")

    def node(self, layout, node, popup=False, cell=False, at=None, box=False):
        """Where a layout's node lies in the window, the layout placed as its screen places it:
        a screen's layout at the corner, a popup's at the middle, a part at `at` (design points).
        The middle of its box, or with `box` the box itself (x, y, w, h)."""
        args = [os.path.join(ROOT, TREE, "bin", "layout-point"), "--resources", ROOT, "--window",
                f"{self.width}x{self.height}"]
        if cell or at:
            args.append("--cell")
        if popup:
            args.append("--popup")
        if at:
            args += ["--at", f"{at[0]},{at[1]}"]
        if box:
            args.append("--box")
        return tuple(int(v) for v in run(*args, layout, node).split())

    def tap_node(self, layout, node, **placement):
        self.tap(*self.node(layout, node, **placement))

    def wheel(self, x, y, notches):
        """Wheel clicks over a point: positive turns down (button 5), negative up (button 4)."""
        run("xdotool", "mousemove", "--window", self.id, str(x), str(y))
        for _ in range(abs(notches)):
            run("xdotool", "click", "5" if notches > 0 else "4")
            time.sleep(0.05)

    def key(self, *keys):
        run("xdotool", "key", *keys)

    def hold(self, key, seconds):
        run("xdotool", "keydown", key)
        time.sleep(seconds)
        run("xdotool", "keyup", key)

    def type(self, text, delay_ms=250):
        """Typed one character at a time, `delay_ms` apart, as the keyboard gives them."""
        run("xdotool", "type", "--delay", str(delay_ms), text)

    # -- what it shows --

    def capture(self):
        _, _, rows = read_screen(self.screen)
        return crop(rows, self.x, self.y, self.width, self.height)

    def keep(self, step):
        write_png(os.path.join(OUT, f"{step}.png"), self.capture())

    def edges(self):
        """The window's four edge strips, EDGE pixels deep."""
        rows = self.capture()
        w, h = self.width, self.height
        return {"top": crop(rows, 0, 0, w, EDGE), "bottom": crop(rows, 0, h - EDGE, w, EDGE),
                "left": crop(rows, 0, 0, EDGE, h), "right": crop(rows, w - EDGE, 0, EDGE, h)}

    def expect_edges(self, name, timeout=STEP_TIMEOUT):
        """Waits until no edge strip of the window shows more than EDGE_CLEAR of its pixels in the
        frame's clear colour, black: a frame that does not fill the window leaves such a band."""
        deadline = time.time() + timeout
        while True:
            self.read_geometry()  # a window manager may still be moving it
            shares = {edge: clear_share(strip) for edge, strip in self.edges().items()}
            bare = {edge: share for edge, share in shares.items() if share > EDGE_CLEAR}
            if not bare:
                return
            if time.time() > deadline:
                self.keep(f"{name}-seen")
                raise Failed(f"{name}: black along the window's edges: " +
                             ", ".join(f"{edge} {share:.0%}" for edge, share in bare.items()) +
                             f" (at most {EDGE_CLEAR:.0%}); see out/playthrough/{name}-seen.png")
            time.sleep(0.25)

    def expect(self, name, box, timeout=STEP_TIMEOUT):
        """Waits until the window's region `box` (x, y, w, h) matches tests/playthrough/NAME.png."""
        x, y, w, h = box
        reference = os.path.join(REFERENCES, name + ".png")
        if self.record == "all" or (self.record and not os.path.exists(reference)):
            return self._record(reference, box)
        expected = read_png(reference)
        deadline = time.time() + timeout
        while True:
            seen = crop(self.capture(), x, y, w, h)
            share = differing_share(seen, expected)
            if share <= TOLERANCE:
                return
            if time.time() > deadline:
                write_png(os.path.join(OUT, f"{name}-seen.png"), seen)
                write_png(os.path.join(OUT, f"{name}-expected.png"), expected)
                raise Failed(f"{name}: {share:.1%} of the region {box} differs from tests/playthrough/{name}.png "
                             f"(at most {TOLERANCE:.0%} may); see out/playthrough/{name}-seen.png")
            time.sleep(0.25)

    def _record(self, reference, box):
        x, y, w, h = box
        # Still for a second (the screen's opening effects are over), or as it is after 10 s.
        previous, still_since, give_up = None, time.time(), time.time() + 10
        while time.time() < give_up:
            seen = crop(self.capture(), x, y, w, h)
            if seen != previous:
                previous, still_since = seen, time.time()
            elif time.time() - still_since > 1.0:
                break
            time.sleep(0.2)
        write_png(reference, seen)
        print(f"playthrough: recorded {os.path.relpath(reference, ROOT)}", flush=True)


# ---- the play ----

# Regions compared, in window pixels (x, y, w, h); chosen free of random names, countdowns and
# animated pictures.
FULL = (0, 0, 1024, 640)


class Play:
    def __init__(self, window):
        self.w = window
        self.steps = 0

    def step(self, text):
        self.steps += 1
        self.current = f"{self.steps:02d}-{text}"
        print(f"playthrough: {self.w.name}: {text}", flush=True)

    def done(self):
        self.w.keep(re.sub(r"[^A-Za-z0-9_.-]+", "-", self.current))

    def type_into(self, field, text, name, clear=False):
        """Clicks a text field (layout, node, placement), waits until the client logs that this
        field took the keyboard, empties it with Backspace held when asked, types `text` one
        character at a time and presses Enter (the field lets go; a page raised above the phone's
        keyboard comes back down); then the field's own box must match reference `name`. Typed
        once: a field that missed keys is a failure. The reference must differ from the empty
        field by more than the tolerance, or the check could not see typing fail."""
        w = self.w
        layout, node, placement = field
        point = w.node(layout, node, **placement)
        box = w.node(layout, node, box=True, **placement)
        if w.record:
            time.sleep(2)  # nothing checks what is recorded: the screen's opening is surely over
        mark = w.mark()
        self.tap_until(point, lambda timeout: w.wait_since(
            mark, r"^\[info\] text field took the keyboard: " + re.escape(node) + "$", timeout), tries=3, wait=5)
        if clear:
            w.hold("BackSpace", 2.5)
        time.sleep(0.6)  # the caret's blink: the empty field as it shows with the caret on or off
        empty = crop(w.capture(), *box)
        w.type(text, 250)
        w.key("Return")
        w.expect(name, box)
        expected = read_png(os.path.join(REFERENCES, name + ".png"))
        if differing_share(empty, expected) <= TOLERANCE:
            write_png(os.path.join(OUT, f"{name}-empty.png"), empty)
            raise Failed(f"{name}: the reference differs from the empty field by at most {TOLERANCE:.0%}: "
                         f"a field that took no keys would pass (out/playthrough/{name}-empty.png)")

    def tap_until(self, point, check, tries=4, wait=10):
        """Taps until `check(timeout)` passes, as a person taps again when a screen still busy with
        its opening let the first tap go by."""
        for attempt in range(tries):
            self.w.tap(*point)
            try:
                return check(wait if attempt < tries - 1 else STEP_TIMEOUT)
            except Failed:
                if attempt == tries - 1:
                    raise

    def confirm_notice(self):
        """Taps the notice's confirm and checks that the tap landed: the client logs the update
        check it starts (NOTICE_LANDED), then enters the login screen. A tap that brought no check
        is said in the output and made once more (a first tap may go by a window that has just
        opened); a second one without a check, an update line of warning level, or no login screen
        after the check fails the step, naming what was awaited."""
        w = self.w
        point = w.node("LoginUIall/LoginUIView_announcement", "Button_confirm")
        for attempt in (1, 2):
            mark = w.mark()
            w.tap(*point)
            try:
                answer = w.wait_since(mark, f"{NOTICE_LANDED}|{UPDATE_WARNING}", NOTICE_TAP_WAIT)
            except Failed:
                if w.process.poll() is not None:
                    raise
                if attempt == 2:
                    raise Failed(f"the notice's confirm at {point[0]},{point[1]}, tapped twice, brought no line "
                                 f"/{NOTICE_LANDED}/ within {NOTICE_TAP_WAIT} s of either tap: the taps did not land")
                print(f"playthrough: {w.name}: the notice's confirm at {point[0]},{point[1]} brought no line "
                      f"/{NOTICE_LANDED}/ within {NOTICE_TAP_WAIT} s; tapping it again once", flush=True)
                continue
            if not re.match(NOTICE_LANDED, answer.group(0)):
                raise Failed(f"the notice's confirm at {point[0]},{point[1]} was answered by: {answer.group(0)}")
            break
        try:
            w.wait_scene("LoginScene", STEP_TIMEOUT)
        except Failed as failure:
            updates = "\n".join(re.findall(r"^\[\w+\] update.*$", w.full_text[mark:], re.M)) or "none"
            raise Failed(f"the update check began after the notice's confirm, but then: {failure}; "
                         f"the update lines since the tap:\n{updates}")

    # The start road, shared by both accounts: the notices, the account typed, the server.
    def login(self, account, again=False):
        """`again`: a later login on the same device, whose login screen may show the account
        last used: the field is emptied before it is typed."""
        w = self.w
        self.step("the client's first screen")
        w.wait_scene("LaunchScene", START_TIMEOUT)
        w.wait_scene("MainScene")
        self.step("the notice")
        w.expect("notice", (150, 80, 724, 480))
        self.done()
        self.confirm_notice()
        self.step("the account typed")
        self.type_into(("LoginUIall/LoginUIView", "TextField_accountInput", {}), account, "account-" + account,
                       clear=again)
        self.done()
        w.tap_node("LoginUIall/LoginUIView", "Button_login")
        self.step("the server screen")
        w.expect("server", (300, 452, 424, 152))
        self.done()
        w.tap_node("LoginUIall/LoginUIView_enter", "Button_enter", at=(512, 70))


# The client's line for the update check that the notice's confirm starts, the first sign that
# the tap landed; a warning of the update check (refused, asked while busy, a failed download).
NOTICE_LANDED = r"^\[info\] update: checking the version at "
UPDATE_WARNING = r"^\[warn(?:ing)?\] update.*$"
NOTICE_TAP_WAIT = 15

HOME = "MainUIView"
# The home screen where it stands still: the chat button, left of where the pets walk, below the
# snow, with no red point that a visit could change.
HOME_REGION = (10, 478, 80, 74)
MIDDLE = (212, 120, 600, 400)
TOP_BACK = ("CoinDiamondPowerUIView", "Button_back")

# A tap on the first-recharge window away from its button, in window pixels.
FIRST_RECHARGE_AWAY = (60, 600)

# Each home button: the scene it enters (None: a window over home), the region that shows it, and
# how a person goes back: the top bar's back button, or the window's own close button (layout,
# node; placed as a popup).
HOME_BUTTONS = [
    ("Button_fuben", "TollgateScene", MIDDLE, TOP_BACK),
    ("Button_maoxian", "OtherPKScene", MIDDLE, TOP_BACK),
    ("Button_huizhang", "BadgeScene", MIDDLE, TOP_BACK),
    ("Button_shangcheng", "ShopScene", MIDDLE, TOP_BACK),
    ("Button_beibao", "BagScene", MIDDLE, TOP_BACK),
    ("Button_zhenxing", "TeamScene", MIDDLE, TOP_BACK),
    ("Button_yingling", "BagPetScene", MIDDLE, TOP_BACK),
    ("Buttonbaoju", "BagBaoJuScene", MIDDLE, TOP_BACK),
    ("Button_equip", "BagEquipScene", MIDDLE, TOP_BACK),
    ("Button_fenjieqi1", "DecompositionScene", MIDDLE, TOP_BACK),
    ("Button_rank", "RankingListScene", MIDDLE, TOP_BACK, lambda play: scroll_ranking(play)),
    ("Button_niudan", "TwistedEggScene", MIDDLE, TOP_BACK),
    ("Button_juexing", "AwakenChestScene", MIDDLE, TOP_BACK),
    ("Button_103", None, MIDDLE, ("Chat/ChatUIView", "Button_switch"), lambda play: chat_line(play)),
    ("Button_message", None, MIDDLE, ("Haoyou/xiaoxi", "Button_close")),
    ("Button_renwu", None, MIDDLE, ("renwu_vip_paihang/renwu", "Button_close")),
    ("Button_friend", None, MIDDLE, ("Haoyou/haoyou", "Button_close")),
    ("Button_tujian", None, MIDDLE, ("handbook/Handbook_main", "Button_back")),
    ("Button_chongzhi", None, MIDDLE, ("renwu_vip_paihang/Node_ground", "Button_close")),
    ("Button_vip", None, MIDDLE, ("renwu_vip_paihang/Node_ground", "Button_close")),
    # The first-recharge gift closes on a tap anywhere but its button.
    ("Button_shouchong", None, MIDDLE, FIRST_RECHARGE_AWAY),
    # The top row's second line, which the screen fills at run time (the deluxe sign-in once the
    # activities have come in).
    ("Button_sign", None, MIDDLE, TOP_BACK),
    ("Button_seven_day", None, MIDDLE, TOP_BACK),
    ("Button_xianshi", None, MIDDLE, TOP_BACK),
    ("Button_lianmeng", None, MIDDLE, TOP_BACK),
    ("Button_huodong_day", None, MIDDLE, TOP_BACK),
]


# The ranking list, three notches of the wheel down: later places come up.
RANK_LIST = (230, 70, 760, 530)
# The chat's lines, above its input row.
CHAT_LINES = (212, 120, 600, 400)
CHAT_LINE = "大家好"


def scroll_ranking(play):
    w = play.w
    play.step("the ranking list scrolled by the wheel")
    w.wheel(*w.node("RankUIall/RankUIView", "ScrollView_rankList"), 3)
    w.expect("rank-scrolled", RANK_LIST)
    play.done()


def chat_line(play):
    w = play.w
    play.step("a chat line typed and sent")
    play.type_into(("Chat/ChatUIView", "TextField_typeIn", {"popup": True}), CHAT_LINE, "chat-typed")
    w.tap_node("Chat/ChatUIView", "Button_send", popup=True)
    w.expect("chat-sent", CHAT_LINES)
    play.done()


# The sample player's top row, in the order the home screen shows it: the capsule machines
# first, then each shown button one place further left (90 design points; six to a row, the
# next row 91 lower). The screen places them at run time, after the rules of what shows, so a
# button's place is the rule's, not its layout's.
TOP_ROW = ["Button_niudan", "Button_dan", "Button_tujian", "Button_huodong_day", "Button_juexing",
           "Button_shouchong", "Button_sign", "Button_seven_day", "Button_xianshi", "Button_league_war"]
# The top row itself, where it stands unfolded (snow falls over it: only a few flakes).
TOP_ROW_REGION = (410, 70, 540, 170)


def top_row_point(w, button):
    n = TOP_ROW.index(button)
    x, y = w.node(HOME, "Button_niudan")
    return x - 90 * (n % 6), y + 91 * (n // 6)


def home_point(w, button):
    return top_row_point(w, button) if button in TOP_ROW else w.node(HOME, button)


def fold_top_row(play):
    """The toggle left of the top row folds it away and brings it back. The screen puts the
    toggle one place left of the row's last place (the layout has it beside the first), and the
    folded toggle one place right of the layout's, where the row began."""
    w = play.w
    x, y = w.node(HOME, "CheckBox_button_top")
    play.step("home: the top row folded")
    play.tap_until((x - 90 * (min(len(TOP_ROW), 6) - 1), y),
                   lambda timeout: w.expect("top-row-folded", TOP_ROW_REGION, timeout))
    play.done()
    play.step("home: the top row unfolded")
    play.tap_until((x + 90, y), lambda timeout: w.expect("top-row-unfolded", TOP_ROW_REGION, timeout))
    play.done()


class WindowManager:
    """A window manager on the virtual X server for a while, as a desktop has one: it gives a
    window the whole screen when the window asks for full screen."""

    def __enter__(self):
        self.process = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        stdin=subprocess.DEVNULL)
        deadline = time.time() + STEP_TIMEOUT
        while "window id" not in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False):
            if time.time() > deadline or self.process.poll() is not None:
                raise Failed("the window manager did not start")
            time.sleep(0.2)
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait(timeout=STEP_TIMEOUT)


def window_sizes(play):
    """The home in a 1280 x 720 window, then F11: without a window manager the window stays as it
    is; with one it covers the 1920 x 1080 screen, and a second F11 gives back the window. The
    screen fills the window each time (no black band along an edge)."""
    w = play.w
    play.step("home in a 1280 x 720 window")
    w.resize(1280, 720)
    w.expect_edges("home-1280x720")
    play.done()
    play.step("F11 without a window manager: the window stays as it is")
    mark = w.mark()
    w.key("F11")
    w.wait_since(mark, r"full screen needs a window manager")
    w.read_geometry()
    if (w.width, w.height) != (1280, 720):
        raise Failed(f"F11 without a window manager made the window {w.width}x{w.height}")
    # The frame still fills the window. (Its edges are not compared with the ones before: the
    # pets walking and the weather falling cross them.)
    w.expect_edges("f11-alone")
    play.done()
    with WindowManager():
        w.take_keyboard_from_window_manager()
        for text, size, name in (("F11 with a window manager: full screen", (1920, 1080), "home-full-screen"),
                                 ("F11 again: the window as it was", (1280, 720), "home-after-full-screen")):
            play.step(text)
            mark = w.mark()
            w.key("F11")
            w.wait_laid_out(mark, *size)
            w.expect_edges(name)
            play.done()
    # The rest of the road in the window's first size, the keyboard given to it again.
    w.read_geometry()
    run("xdotool", "windowfocus", "--sync", w.id, check=False)
    w.resize(1024, 640)
    w.expect("home", HOME_REGION)


def home_buttons(play):
    w = play.w
    for button, scene, region, back, *while_open in HOME_BUTTONS:
        play.step(f"home: {button}")

        # A scene is known to be there by its log line, a window over home by its picture; the
        # picture of a scene is compared once it is there (taps go on only while nothing came).
        def opened(timeout):
            if scene:
                w.wait_scene(scene, timeout)
            else:
                w.expect("opened-" + button, region, timeout)

        def home_again(timeout):
            if scene:
                w.wait_scene("HomeScene", timeout)
            else:
                w.expect("home", HOME_REGION, timeout)

        play.tap_until(home_point(w, button), opened)
        if scene:
            w.expect("opened-" + button, region)
        play.done()
        for act in while_open:
            act(play)
        point = back if back == FIRST_RECHARGE_AWAY else w.node(*back, popup=back != TOP_BACK)
        play.tap_until(point, home_again)
        w.expect("home", HOME_REGION)


def existing_account(w):
    play = Play(w)
    w.start("existing", ["--existing"])
    try:
        play.login("alice")
        w.wait_scene("HomeScene")
        play.step("home")
        w.expect("home", HOME_REGION)
        play.done()
        home_buttons(play)
        fold_top_row(play)
        window_sizes(play)
        play.step("Escape on home: the exit prompt")
        w.key("Escape")
        w.expect("exit-prompt", (252, 292, 520, 56))
        play.done()
    except Failed:
        w.failed()
        raise
    finally:
        w.stop()
    return play.steps


NAME_PAGE = "GeneralUIall/GeneralUIView_setName_0"
# The second account's name: the local server gives it to no other player.
TAKEN_NAME = "晨光旅人"
NEW_NAME = "星河旅者"
# The story's skip button: the battle's opening places it itself (no layout has it), in design
# points from the bottom-left corner: half the width plus 450, 500 up.
STORY_SKIP = (512 + 450, 640 - 500)
WINDOW_MIDDLE = (512, 320)
DIALOGUE = r"^\[info\] tutorial dialogue: .*$"
HAND = r"^\[info\] tutorial hand at (\d+),(\d+) \(window pixels\), step ([\d.]+)$"
BATTLE_ENTERED = r"^\[info\] scene entered: BattleScene$"


def step_of(line):
    """The tutorial step a hand or dialogue line names."""
    return float(re.search(r"step ([\d.]+)$", line.group(0)).group(1))


# The tutorial after the name, as a person plays it: a tap where the logged hand points, a tap
# anywhere on a dialogue once it shows, and taps on a popup that waits for one (a victory, a
# level-up, a pet's reveal) until the next hand or dialogue comes. Each stop is checked by the
# scene it enters (given only where the stop enters one) and a region of the window free of the
# hand's own movement. It runs from the name through the first chapter: its first stage, the
# capsule machines, the lineup, the second stage and its chest, the pet's level-up and
# breakthrough, the third and fourth stages and the chapter's boss, whose win opens the second
# chapter.
TUTORIAL_DIALOGUE_PANEL = (135, 385, 755, 150)
# The text bubble of a hand that says something, where the tutorial puts it (one step has it
# higher, above the button the hand points at).
HAND_BUBBLE = (40, 395, 330, 120)
HAND_BUBBLE_HIGH = (40, 225, 330, 120)
BATTLE_HUD = (5, 8, 80, 45)  # the pause button
STAGE_DIALOG = (212, 80, 600, 250)  # a stage dialog's title, costs and drops
# The map's star counts under its three chests (the chests glow once reached, the counts do not),
# and its left column, for a hand that points near the counts.
MAP_STARS = (690, 78, 250, 28)
MAP_LEFT = (0, 120, 140, 160)
LEADER_STATS = (260, 440, 360, 180)  # the lineup's level, attack, defence and life of the chosen pet
BAG_PET = (40, 120, 310, 260)  # the pet bag's chosen pet: its head, name and levels
TUTORIAL = [
    # (what the player meets, the reference picture, its region, the scene it enters)
    ("dialogue", "tutorial-127", TUTORIAL_DIALOGUE_PANEL, None),
    ("hand", "tutorial-10", (360, 15, 600, 95), None),  # the chapter's name and star chests
    ("hand", "tutorial-11", STAGE_DIALOG, None),
    ("battle", "tutorial-12", BATTLE_HUD, "BattleScene"),
    ("popup", None, None, None),
    ("dialogue", "tutorial-13", TUTORIAL_DIALOGUE_PANEL, None),
    ("dialogue", "tutorial-14", TUTORIAL_DIALOGUE_PANEL, None),
    ("hand", "tutorial-15", HOME_REGION, "HomeScene"),
    ("hand", "tutorial-16", (27, 110, 300, 440), "TwistedEggScene"),  # the normal machine, open
    ("hand", "tutorial-17", (362, 110, 300, 250), None),  # the high machine, open on its free draw
    ("popup", None, None, None),
    ("hand", "tutorial-19", (330, 80, 360, 80), None),  # the result's title (which pet comes is drawn)
    ("hand", "tutorial-20", HOME_REGION, "HomeScene"),
    # The lineup: the pet just drawn into the free slot.
    ("hand", "tutorial-21", LEADER_STATS, "TeamScene"),
    ("hand", "tutorial-22", HAND_BUBBLE, None),
    ("popup", None, None, None),
    ("dialogue", "tutorial-24", TUTORIAL_DIALOGUE_PANEL, None),
    ("dialogue", "tutorial-25", TUTORIAL_DIALOGUE_PANEL, None),
    # The second stage and its chest.
    ("hand", "tutorial-27", HAND_BUBBLE, "HomeScene"),
    ("hand", "tutorial-28", MAP_STARS, "TollgateScene"),
    ("hand", "tutorial-29", STAGE_DIALOG, None),
    ("battle", "tutorial-12", BATTLE_HUD, "BattleScene"),
    ("popup", None, None, None),
    ("hand", "tutorial-32", MAP_STARS, None),
    ("dialogue", "tutorial-33", TUTORIAL_DIALOGUE_PANEL, None),
    ("dialogue", "tutorial-34", TUTORIAL_DIALOGUE_PANEL, "HomeScene"),
    ("dialogue", "tutorial-35", TUTORIAL_DIALOGUE_PANEL, None),
    ("dialogue", "tutorial-36", TUTORIAL_DIALOGUE_PANEL, None),
    # A pet's level-up, fed another pet.
    ("hand", "tutorial-37", HAND_BUBBLE, None),
    ("hand", "tutorial-38", BAG_PET, "BagPetScene"),
    ("hand", "tutorial-39", HAND_BUBBLE_HIGH, None),
    ("hand", "tutorial-40", HAND_BUBBLE, "StrengthenPetScene"),
    ("hand", "tutorial-41", HAND_BUBBLE, None),
    ("hand", "tutorial-42", HAND_BUBBLE, None),
    ("hand", "tutorial-43", HAND_BUBBLE, None),
    ("dialogue", "tutorial-44", TUTORIAL_DIALOGUE_PANEL, None),
    ("dialogue", "tutorial-45", TUTORIAL_DIALOGUE_PANEL, None),
    # The third stage and the chapter's first star chest.
    ("hand", "tutorial-46", HAND_BUBBLE, "HomeScene"),
    ("hand", "tutorial-47", MAP_STARS, "TollgateScene"),
    ("hand", "tutorial-48", STAGE_DIALOG, None),
    ("battle", "tutorial-12", BATTLE_HUD, "BattleScene"),
    ("popup", None, None, None),
    ("dialogue", "tutorial-50", TUTORIAL_DIALOGUE_PANEL, None),
    ("hand", "tutorial-51", MAP_LEFT, None),
    ("popup", None, None, None),
    ("dialogue", "tutorial-53", TUTORIAL_DIALOGUE_PANEL, None),
    ("dialogue", "tutorial-54", TUTORIAL_DIALOGUE_PANEL, None),
    ("dialogue", "tutorial-55", TUTORIAL_DIALOGUE_PANEL, None),
    # The pet's breakthrough.
    ("hand", "tutorial-56", MAP_STARS, None),
    ("hand", "tutorial-57", HAND_BUBBLE, "HomeScene"),
    ("hand", "tutorial-58", BAG_PET, "BagPetScene"),
    ("hand", "tutorial-59", BAG_PET, None),
    ("hand", "tutorial-60", HAND_BUBBLE, "StrengthenPetScene"),
    ("popup", None, None, None),
    ("dialogue", "tutorial-62", TUTORIAL_DIALOGUE_PANEL, "HomeScene"),
    ("dialogue", "tutorial-63", TUTORIAL_DIALOGUE_PANEL, None),
    ("dialogue", "tutorial-128", TUTORIAL_DIALOGUE_PANEL, None),
    # The fourth stage, then the chapter's boss: its win gives the chapter's last three stars.
    ("hand", "tutorial-64", HAND_BUBBLE, None),
    ("hand", "tutorial-65", MAP_LEFT, "TollgateScene"),
    ("hand", "tutorial-66", STAGE_DIALOG, None),
    ("battle", "tutorial-12", BATTLE_HUD, "BattleScene"),
    ("popup", None, None, None),
    ("hand", "tutorial-67", MAP_STARS, None),
    ("hand", "tutorial-68", STAGE_DIALOG, None),
    ("battle", "tutorial-12", BATTLE_HUD, "BattleScene"),
    # The chapter-cleared popup tapped away, the cleared chapter's stars under the hand on the
    # next-chapter button; then chapter 2's map with the hand on its first stage.
    ("popup", None, None, None),
    ("hand", "tutorial-boss-won", MAP_STARS, None),
]
TUTORIAL_NEXT = DIALOGUE + "|" + HAND
# Low on the window, below a popup's content: a tap anywhere closes the popups of the road, while
# one on a result's item cell would open that item's information instead.
BESIDE_CONTENT = (512, 610)
# The claim button of the task list's first row (its task, three stage wins, is done by then).
TASK_CLAIM = (MIDDLE[0] + 570, MIDDLE[1] + 70)
FIGHT_HUD = "FightUIall/FightUIView"


def tutorial(play, mark):
    """`mark`: the log before the tap that led into the tutorial."""
    w = play.w
    pending = None  # the hand or dialogue line a popup's taps brought, not yet acted on
    sped_up = False
    for number, (meets, reference, region, scene) in enumerate(TUTORIAL, 1):
        play.step(f"the tutorial, stop {number}: {meets}" + (f" ({reference})" if reference else ""))
        if scene:
            w.wait_scene_since(mark, scene)
        if meets == "battle":
            w.expect(reference, region)
            play.done()
            if not sped_up:
                # The battle's speed, x1, pressed once to x2: it stays for the battles after.
                play.step("the battle played at speed x2")
                speed = w.node(FIGHT_HUD, "Button_speedX1", box=True)
                play.tap_until(w.node(FIGHT_HUD, "Button_speedX1"), lambda timeout: w.expect("battle-speed-x2", speed, timeout))
                play.done()
                sped_up = True
            w.tap_node(FIGHT_HUD, "Button_autoFight")
            # Played out by itself; the victory takes a tap once it is shown.
            mark = w.mark()
            play.tap_until(WINDOW_MIDDLE, lambda timeout: w.wait_scene_since(mark, "TollgateScene", timeout), tries=60, wait=3)
            continue
        if meets == "popup":
            pending = play.tap_until(BESIDE_CONTENT, lambda timeout: w.wait_line(TUTORIAL_NEXT, timeout), tries=20, wait=3)
            play.done()
            continue
        line = pending or w.wait_line(TUTORIAL_NEXT)
        pending = None
        if meets == "hand" and not line.group(0).startswith("[info] tutorial hand"):
            raise Failed(f"a hand was to come, not: {line.group(0)}")
        if meets == "dialogue" and line.group(0).startswith("[info] tutorial hand"):
            raise Failed(f"a dialogue was to come, not: {line.group(0)}")
        w.expect(reference, region)
        play.done()
        mark = w.mark()
        if meets == "hand":
            w.tap(int(line.group(1)), int(line.group(2)))
        else:
            play.tap_until(WINDOW_MIDDLE, lambda timeout: w.wait_since(mark, TUTORIAL_NEXT + "|scene entered", timeout),
                           tries=12, wait=2.5)


# The rest of the road, from chapter 2's first stage (step 74) to the tutorial's last step, 212,
# whose challenge ends it: the steps in the order the road meets them (a battle after each
# challenge), each checked by its reference tutorial-N and a region of the window; a step out of
# this order fails the road where it stands. A dialogue shows its speech panel; a hand with words
# its bubble (where the tutorial puts it for that step); a hand on a stage, the map's star counts,
# which each win raises; a hand on a challenge, the stage dialog's title, costs and drops; a hand
# in the pet bag, the chosen pet.
ROAD_ON = [74, 129, 130, 75, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 90, 91, 94, 95, 96, 97, 98, 99, 101, 102,
           131, 132, 133, 103, 104, 105, 107, 108, 110, 111, 115, 116, 117, 118, 119, 134, 135, 136, 138, 139,
           141, 208, 209, 210, 211, 212]
LAST_STEP = 212
# The hands whose tap opens a popup that waits for a tap: the star chests' rewards (90, 107, and
# the claim of all at 139), the rank-up's result (99), the composed pet's reveal (136).
POPUP_AFTER = {90, 99, 107, 136, 139}
CHALLENGES = {75, 88, 91, 105, 108, 111, 208, 210, 212}
IN_THE_PET_BAG = {135, 137}
# The bubble of a hand with words, by where the tutorial places it (the screen's width less 300,
# mirrored, for the steps whose target lies left).
BUBBLE_RIGHT = (559, 395, 330, 120)
BUBBLE_PLACES = {39: HAND_BUBBLE_HIGH, 180: HAND_BUBBLE_HIGH, 119: BUBBLE_RIGHT, 139: BUBBLE_RIGHT,
                 145: BUBBLE_RIGHT}
REFERENCE_NAMES = {74: "tutorial-chapter-2"}


def guide_rows():
    with open(os.path.join(ROOT, "res", "data", "st_guide.json"), encoding="utf-8") as f:
        return {row["config_id"]: row for row in json.load(f)}


def step_region(step, dialogue, rows):
    # A dialogue row speaks from the panel; a hand's row shown with no target (133) keeps its bubble.
    if dialogue and rows[step]["type"] in (1, 2):
        return TUTORIAL_DIALOGUE_PANEL
    if step in CHALLENGES:
        return STAGE_DIALOG
    if step in IN_THE_PET_BAG:
        return BAG_PET
    if str(rows[step]["content"]) not in ("", "0"):
        return BUBBLE_PLACES.get(step, HAND_BUBBLE)
    return MAP_STARS


def play_battle(play, after):
    """A battle the tutorial led into: shown, played out by itself, its victory tapped away."""
    w = play.w
    play.step(f"the tutorial after step {after}: the battle")
    w.expect("tutorial-12", BATTLE_HUD)
    play.done()
    w.tap_node(FIGHT_HUD, "Button_autoFight")
    mark = w.mark()
    play.tap_until(WINDOW_MIDDLE, lambda timeout: w.wait_since(mark, r"^\[info\] scene entered: (?!BattleScene$)\w+$",
                                                               timeout), tries=60, wait=3)


def next_stop(play):
    """The next hand, dialogue or battle after a battle or a hand that opens a popup: what comes by itself, or else after taps
    beside the content of the popups that wait for one (a victory's rewards, a level-up)."""
    w = play.w
    pattern = TUTORIAL_NEXT + "|" + BATTLE_ENTERED
    try:
        return w.wait_line(pattern, 4)
    except Failed:
        return play.tap_until(BESIDE_CONTENT, lambda timeout: w.wait_line(pattern, timeout), tries=20, wait=3)


def tutorial_to_its_end(play, line):
    """From `line`, step 74's hand, by whatever the tutorial shows next, to the battle of its last
    step; then the map shows no tutorial any more."""
    w = play.w
    rows = guide_rows()
    road = []
    while True:
        if re.match(BATTLE_ENTERED, line.group(0)):
            play_battle(play, road[-1])
            if road[-1] == LAST_STEP:
                break
            line = next_stop(play)
            continue
        dialogue = line.group(0).startswith("[info] tutorial dialogue")
        step = int(step_of(line))
        road.append(step)
        if road != ROAD_ON[:len(road)]:
            raise Failed(f"the tutorial's road went {road}, not {ROAD_ON[:len(road)]}")
        name = REFERENCE_NAMES.get(step, f"tutorial-{step}")
        play.step(f"the tutorial, step {step}: {'dialogue' if dialogue else 'hand'} ({name})")
        w.expect(name, step_region(step, dialogue, rows))
        play.done()
        mark = w.mark()
        if dialogue:
            play.tap_until(WINDOW_MIDDLE, lambda timeout: w.wait_since(mark, TUTORIAL_NEXT + "|scene entered", timeout),
                           tries=12, wait=2.5)
            line = w.wait_line(TUTORIAL_NEXT + "|" + BATTLE_ENTERED)
        else:
            w.tap(int(line.group(1)), int(line.group(2)))
            line = next_stop(play) if step in POPUP_AFTER else w.wait_line(TUTORIAL_NEXT + "|" + BATTLE_ENTERED)
    if road != ROAD_ON:
        raise Failed(f"the tutorial's road went {road}, not {ROAD_ON}")
    play.step("the tutorial over: the map, with no hand or dialogue")
    w.wait_scene("TollgateScene")
    w.expect_no_line(TUTORIAL_NEXT, 6)
    w.expect("tutorial-over", MAP_STARS)
    play.done()


def login_after_the_boss(play):
    """The window closed on chapter 2's first hand and the game opened again: the new login lands
    on the same hand, on screen."""
    w = play.w
    play.step("the game closed after the boss's win and opened again")
    w.restart_client(1024, 640)
    play.login("newcomer", again=True)
    w.wait_scene("TollgateScene")
    line = w.wait_line(HAND)
    if step_of(line) != 74:
        raise Failed(f"the login after the boss's win landed on step {step_of(line)}, not 74")
    return line


def past_the_tutorial(play):
    """A fixed list past the tutorial: the chapter list from the map, home, one task of the task
    list, the friends' window, home."""
    w = play.w
    play.step("past the tutorial: the chapter list")
    play.tap_until(w.node("TollgateUIall/Tollgate_main", "Button_chapter_select"),
                   lambda timeout: w.wait_scene("ChapterScene", timeout))
    w.expect("chapter-list", MIDDLE)
    play.done()
    play.step("past the tutorial: home")
    play.tap_until(w.node(*TOP_BACK), lambda timeout: w.wait_scene("HomeScene", timeout))
    w.expect("home-after-tutorial", HOME_REGION)
    play.done()
    play.step("past the tutorial: the task list")
    play.tap_until(home_point(w, "Button_renwu"), lambda timeout: w.expect("task-list", MIDDLE, timeout))
    play.done()
    play.step("past the tutorial: one task claimed")
    # The claimed row leaves the list and the day's points bar fills further.
    play.tap_until(TASK_CLAIM, lambda timeout: w.expect("task-claimed", MIDDLE, timeout))
    play.done()
    play.tap_until(w.node("renwu_vip_paihang/renwu", "Button_close", popup=True),
                   lambda timeout: w.expect("home-after-tutorial", HOME_REGION, timeout))
    play.step("past the tutorial: the friends' window")
    play.tap_until(home_point(w, "Button_friend"), lambda timeout: w.expect("friends", MIDDLE, timeout))
    play.done()
    play.step("past the tutorial: home again")
    play.tap_until(w.node("Haoyou/haoyou", "Button_close", popup=True),
                   lambda timeout: w.expect("home-after-tutorial", HOME_REGION, timeout))
    play.done()


def new_account(w):
    play = Play(w)
    # Two client runs: the game is closed and opened again after the boss's win.
    w.start("new", ["--seed", ROAD_SEED, "--runs", "2"])
    try:
        play.login("newcomer")
        w.wait_scene("BattleScene")
        play.step("the story")
        w.expect("story-skip", (900, 112, 125, 55))
        play.done()
        play.step("the first battle")
        play.tap_until(STORY_SKIP, lambda timeout: w.expect("battle", (5, 8, 80, 45), timeout))
        play.done()
        play.tap_until(w.node("FightUIall/FightUIView", "Button_autoFight"), lambda timeout: w.wait_line(DIALOGUE, timeout))
        play.step("the battle's closing dialogues, tapped away")
        w.expect("dialogue-first", (135, 385, 755, 150))
        play.done()
        # A dialogue takes its tap once its text is typed out: taps go on until the next comes.
        for _ in range(12):
            line = play.tap_until(WINDOW_MIDDLE, lambda timeout: w.wait_line(
                DIALOGUE + "|^\\[info\\] scene entered: SpaceScene$", timeout), tries=12, wait=2.5)
            if "SpaceScene" in line.group(0):
                break
        play.step("the gender")
        w.expect("gender", (320, 430, 400, 110))
        play.done()
        w.tap_node("GeneralUIall/GeneralUIView_setName", "Button_confirm")
        play.step("the name page, with a random name")
        w.expect("name-page", (480, 185, 190, 50))
        play.done()
        play.step("a name another player holds: refused, the field keeps it")
        field = (NAME_PAGE, "TextField_input", {})
        play.type_into(field, TAKEN_NAME, "name-taken-typed", clear=True)
        w.tap_node(NAME_PAGE, "Button_confirm")
        w.expect("name-refused", (290, 180, 445, 280))
        play.done()
        w.tap_node("GeneralUIall/AlertNode", "Button_OK", cell=True, popup=True)
        w.expect("name-taken-typed", w.node(NAME_PAGE, "TextField_input", box=True))
        play.step("a Chinese name typed and accepted")
        play.type_into(field, NEW_NAME, "name-typed", clear=True)
        play.done()
        mark = w.mark()
        w.tap_node(NAME_PAGE, "Button_confirm")
        # The name taken, the tutorial goes on on the campaign map.
        w.wait_scene_since(mark, "TollgateScene")
        tutorial(play, mark)
        play.step("chapter 2's map, the hand on its first stage")
        line = w.wait_line(HAND)
        if step_of(line) != 74:
            raise Failed(f"chapter 2's map came with step {step_of(line)}, not 74")
        w.expect("tutorial-chapter-2", MAP_STARS)
        play.done()
        line = login_after_the_boss(play)
        tutorial_to_its_end(play, line)
        past_the_tutorial(play)
    except Failed:
        w.failed()
        w.kill()
        raise
    finally:
        w.stop()
    return play.steps


def main():
    if len(sys.argv) < 2:
        raise SystemExit("usage: playthrough.py SCREEN_DIR [--record]")
    screen_dir = sys.argv[1]
    record = "all" if "--record-all" in sys.argv[2:] else "missing" if "--record" in sys.argv[2:] else ""
    # --only new|existing plays one account's road (both by default).
    only = sys.argv[sys.argv.index("--only") + 1] if "--only" in sys.argv[2:-1] else ""

    os.makedirs(OUT, exist_ok=True)
    os.makedirs(REFERENCES, exist_ok=True)
    started = time.time()
    window = Window(screen_dir, record)
    steps = 0
    try:
        roads = [road for road in (existing_account, new_account)
                 if not only or road.__name__ == f"{only}_account"]
        for road in roads:
            steps += road(window)
    except Failed as failure:
        window.kill()
        print(f"playthrough: FAILED: {failure}", file=sys.stderr, flush=True)
        return 1
    finally:
        window.kill()
    print(f"playthrough: {steps} steps passed in {time.time() - started:.0f} s; screenshots in out/playthrough/",
          flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
