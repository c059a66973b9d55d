#!/usr/bin/env python3
"""Measures the demo's test beep as ALSA's file plugin kept it (demo_sound_e2e.sh).

    demo_sound_check.py differing SHOT.gray
        The number of the shot's pixels that differ from the empty stage picture.
    demo_sound_check.py record SHOTS.txt BEFORE AFTER SHOT.gray CENTRE_X CENTRE_Y
        Adds a shot to SHOTS.txt (one line per shot: the capture's size in bytes just before
        and just after it, and the bee's angle or "none") and prints how far the bee has turned
        clockwise over the shots so far, in radians. The angle comes from the screenshot of
        the stage (its difference from the empty stage picture, 8-bit grey, 340 x 340): where
        the speakers stacked on the bee stand against the stage's centre (CENTRE_X, CENTRE_Y in
        the shot); "none" when they do not show.
    demo_sound_check.py turn TURN.raw SHOTS.txt [swapped|mono]
        The bee circling with no room: the sound's left/right energy ratio in 100 ms windows
        must follow the side that the shots' angles give. "swapped" and "mono" measure the
        capture with its channels swapped or mixed (as a swapped output or a bypassed sound
        core would give it), which must fail.
    demo_sound_check.py tail NONE.raw ROOM.raw
        The first play of the bee with no room and with a room: after the bee's last frame the
        room rings on, without one the sound stops.

Captures are 16-bit little-endian stereo at 44.1 kHz (the test's ALSA configuration converts
to that). Angles are in radians anticlockwise from the stage's right-hand horizontal, straight
ahead pi/2, as the panel's speaker stage has them; the bee turns clockwise on screen.
"""
import array
import math
import sys

RATE = 44100
FRAME_BYTES = 4
SHOT_SIZE = 340
DIFFERS = 48  # grey difference of a pixel that differs from the empty stage picture
# The bee's sound: bee.wav (1.5 s) as the demo plays it, at 44.1 kHz.
CLIP_FRAMES = 66150


def fail(message):
    print("FAIL " + message)
    sys.exit(1)


def read_capture(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // FRAME_BYTES * FRAME_BYTES])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples[0::2], samples[1::2]


def energy(channel, start, end):
    return sum(float(v) * v for v in channel[start:end])


def read_shot(shot_path):
    with open(shot_path, "rb") as f:
        grey = f.read()
    if len(grey) != SHOT_SIZE * SHOT_SIZE:
        fail("%s is no %d x %d grey picture" % (shot_path, SHOT_SIZE, SHOT_SIZE))
    return grey


def bee_angle(shot_path, centre_x, centre_y):
    """The angle of the stacked speakers' centroid about the stage's centre, or None."""
    grey = read_shot(shot_path)
    sx = sy = count = 0
    for i, v in enumerate(grey):
        if v > DIFFERS:
            sx += i % SHOT_SIZE
            sy += i // SHOT_SIZE
            count += 1
    if count < 100:  # the speakers hidden, or the stage not shown
        return None
    x, y = sx / count - centre_x, sy / count - centre_y
    if math.hypot(x, y) < 40:  # not on the bee's circle (radius 88)
        return None
    return math.atan2(-y, x)  # screen y points down


def correlation(a, b):
    n = len(a)
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    va = sum((x - ma) ** 2 for x in a)
    vb = sum((y - mb) ** 2 for y in b)
    return cov / math.sqrt(va * vb) if va > 0 and vb > 0 else 0.0


def read_shots(shots_path):
    """(capture frame at the shot, bee angle) per shot showing the bee, the angle unwrapped
    along the turn."""
    shots = []
    with open(shots_path) as f:
        for line in f:
            before, after, angle = line.split()
            if angle == "none":
                continue
            angle = float(angle)
            frame = (int(before) + int(after)) / 2 / FRAME_BYTES
            if shots:
                # The bee turns clockwise (its angle falls), less than a turn between two
                # shots; a step back of a few degrees is the centroid's noise on a bee that
                # stood still.
                last = shots[-1][1]
                step = (last - angle) % (2 * math.pi)
                if step > 2 * math.pi - 0.2:
                    step -= 2 * math.pi
                angle = last - step
            shots.append((frame, angle))
    return shots


def check_turn(capture_path, shots_path, variant=None):
    left, right = read_capture(capture_path)
    if variant == "swapped":
        left, right = right, left
    elif variant == "mono":
        left = right = array.array("h", ((a + b) // 2 for a, b in zip(left, right)))
    shots = read_shots(shots_path)
    if len(shots) < 6:
        fail("only %d screenshots show the bee on its circle" % len(shots))
    turned = shots[0][1] - shots[-1][1]
    print("info %d shots; the bee turned %.2f rad clockwise over %.2f s of sound"
          % (len(shots), turned, (shots[-1][0] - shots[0][0]) / RATE))
    if turned < 2 * math.pi:
        fail("the bee did not make a whole clockwise turn while the sound was kept (%.2f rad)"
             % turned)

    def angle_at(frame):
        for (f0, a0), (f1, a1) in zip(shots, shots[1:]):
            if f0 <= frame <= f1 and f1 > f0:
                return a0 + (a1 - a0) * (frame - f0) / (f1 - f0)
        return None

    # Right over left in dB per 100 ms window of sound, against the side of the bee: cos(angle)
    # is +1 with the bee to the right (angle 0), -1 to the left (pi), 0 ahead and behind.
    window = RATE // 10
    windows = [(start, energy(left, start, start + window), energy(right, start, start + window))
               for start in range(0, len(left) - window, window)]
    loudest = max(el + er for _, el, er in windows)

    def measure(lag):
        sides, ratios = [], []
        for start, el, er in windows:
            angle = angle_at(start + window / 2 - lag)
            if angle is None or el + er < loudest / 100:  # outside the shots, or between plays
                continue
            sides.append(math.cos(angle))
            ratios.append(10 * math.log10((er + 1) / (el + 1)))
        return sides, ratios

    # The sound heard lags the screen by the player's queue (a few 23 ms blocks) and the
    # output's buffer; the shots themselves take a while. A lag of up to 0.3 s (at most 30
    # degrees: the bee turns at most one degree per 10 ms) is allowed for; a swapped or missing
    # left/right difference would need half a turn to look right.
    best = None
    for lag_ms in range(-300, 301, 25):
        sides, ratios = measure(lag_ms * RATE // 1000)
        if len(sides) < 20:
            continue
        r = correlation(sides, ratios)
        if best is None or r > best[0]:
            best = (r, lag_ms, sides, ratios)
    if best is None:
        fail("fewer than 20 windows of sound between the shots")
    r, lag_ms, sides, ratios = best
    right_side = [x for s, x in zip(sides, ratios) if s > 0.7]
    left_side = [x for s, x in zip(sides, ratios) if s < -0.7]
    if not right_side or not left_side:
        fail("no window with the bee clearly on the right and on the left")
    on_right = sum(right_side) / len(right_side)
    on_left = sum(left_side) / len(left_side)
    print("info %d windows: correlation %.3f of right-over-left (dB) with cos(angle) at a lag "
          "of %d ms; the bee to the right %+.2f dB, to the left %+.2f dB"
          % (len(sides), r, lag_ms, on_right, on_left))
    # The head model gives the bee's buzz (mostly below 1.5 kHz, little head shadow) at
    # least 0.5 dB more at the ear facing it when it is to one side.
    if r < 0.8:
        fail("the left/right energy ratio does not follow the bee's side (correlation %.3f)" % r)
    if on_right < 0.5 or on_left > -0.5:
        fail("the bee is not louder at the ear facing it (right %+.2f dB, left %+.2f dB)"
             % (on_right, on_left))
    print("ok   over one turn the left/right energy ratio follows the bee's angle")


def heard_frames(left, right, count):
    """Indices of the frames that were played, without Wine's silence: where the player fell
    behind (a loaded machine), Wine's output fills the gap with zero frames. Runs of more than
    32 zero frames are taken for such gaps (the buzzing bee never stays at zero that long).
    The first `count` of them."""
    heard, run = [], []
    for i in range(len(left)):
        if len(heard) >= count:
            break
        if left[i] == 0 and right[i] == 0:
            run.append(i)
            continue
        if len(run) <= 32:
            heard.extend(run)
        run = []
        heard.append(i)
    return heard


def first_play(capture_path):
    """The capture, its heard frames, and the position among them of the first play's end
    (bee.wav is 66150 frames at 44.1 kHz)."""
    left, right = read_capture(capture_path)
    heard = heard_frames(left, right, CLIP_FRAMES + RATE // 20)
    if len(heard) < CLIP_FRAMES + RATE // 20:
        fail("%s ends before the first play of the bee does" % capture_path)
    return left, right, heard, CLIP_FRAMES


def check_tail(none_path, room_path):
    ms = RATE // 1000
    # Without a room the player's last block after the bee holds the far ear's last 0.7 ms and
    # silence (Wine's gaps only add silence): 5 to 20 ms after the bee's last frame is zero.
    left, right, heard, end = first_play(none_path)
    last = heard[end - 1]
    after = energy(left, last + 5 * ms, last + 20 * ms) + energy(right, last + 5 * ms,
                                                                  last + 20 * ms)
    print("info no room: the energy 5 to 20 ms after the bee's end is %g" % after)
    if after != 0:
        fail("without a room the sound goes on after the bee's end")
    # Bathroom: the player's blocks after the bee's end carry the room's ring; the next play
    # follows at the earliest one block (23 ms) later. 5 to 20 ms of played frames after the
    # end hold the ring alone: the room's return without the dry bee (wet 0.35, RT60 0.7 s),
    # below the bee's last 200 ms, yet not 20 dB below it.
    left, right, heard, end = first_play(room_path)

    def level(frames):
        return sum(float(left[i]) ** 2 + float(right[i]) ** 2 for i in frames) / len(frames)

    bee = level(heard[end - 200 * ms:end])
    ring = 10 * math.log10((level(heard[end + 5 * ms:end + 20 * ms]) + 1e-3) / bee)
    print("info Bathroom: 5 to 20 ms after the bee's end, %.1f dB against its last 200 ms" % ring)
    if not -20 < ring < -3:
        fail("Bathroom does not ring on after the bee's end (%.1f dB)" % ring)
    print("ok   Bathroom rings on after the bee's end, without a room the sound stops")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "differing":
        print(sum(1 for v in read_shot(sys.argv[2]) if v > DIFFERS))
    elif len(sys.argv) == 8 and sys.argv[1] == "record":
        angle = bee_angle(sys.argv[5], float(sys.argv[6]), float(sys.argv[7]))
        with open(sys.argv[2], "a") as f:
            f.write("%s %s %s\n" % (sys.argv[3], sys.argv[4],
                                    "none" if angle is None else "%.4f" % angle))
        shots = read_shots(sys.argv[2])
        print("%.3f" % (shots[0][1] - shots[-1][1] if shots else 0.0))
    elif len(sys.argv) in (4, 5) and sys.argv[1] == "turn":
        variant = sys.argv[4] if len(sys.argv) == 5 else None
        if variant not in (None, "swapped", "mono"):
            print(__doc__)
            sys.exit(2)
        check_turn(sys.argv[2], sys.argv[3], variant)
    elif len(sys.argv) == 4 and sys.argv[1] == "tail":
        check_tail(sys.argv[2], sys.argv[3])
    else:
        print(__doc__)
        sys.exit(2)


if __name__ == "__main__":
    main()
