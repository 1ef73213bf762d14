#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into content/Sounds/ (mono, 22050 Hz,
16-bit WAV). Everything is generated from the note lists below, so the files can be rebuilt at any
time:  python3 tools/synth_sounds.py [output-dir]"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def note_freq(name):
    """'A4' -> 440 Hz; sharps as 'C#4'."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
             "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((steps[pitch] + 12 * (octave - 4)) / 12.0)


def envelope(i, n, attack, release):
    a = int(attack * RATE)
    r = int(release * RATE)
    if i < a:
        return i / max(a, 1)
    if i > n - r:
        return max(0.0, (n - i) / max(r, 1))
    return 1.0


def tone(buf, start, seconds, freq, gain, shape="sine", attack=0.005, release=0.05,
         glide_to=None, wrap=False):
    """Adds one note to buf at sample `start`; with wrap the tail continues at the buffer's start
    (so loops join without a click)."""
    n = int(seconds * RATE)
    phase = 0.0
    for i in range(n):
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / n)
        phase += 2.0 * math.pi * f / RATE
        if shape == "sine":
            s = math.sin(phase)
        elif shape == "square":
            s = 0.6 if math.sin(phase) >= 0 else -0.6
        elif shape == "triangle":
            s = 2.0 / math.pi * math.asin(math.sin(phase))
        else:  # soft bell: sine with a decaying octave partial
            s = math.sin(phase) + 0.35 * math.sin(2 * phase) * math.exp(-6.0 * i / RATE)
        j = start + i
        if j >= len(buf):
            if not wrap:
                break
            j %= len(buf)
        buf[j] += s * gain * envelope(i, n, attack, release)


def noise_hit(buf, start, seconds, gain, decay, rng, lowpass=0.5, wrap=True):
    n = int(seconds * RATE)
    last = 0.0
    for i in range(n):
        last = last + lowpass * (rng.uniform(-1, 1) - last)
        j = (start + i) % len(buf) if wrap else start + i
        if j < len(buf):
            buf[j] += last * gain * math.exp(-decay * i / RATE)


def kick(buf, start, gain):
    tone(buf, start, 0.18, 140.0, gain, attack=0.001, release=0.15, glide_to=45.0, wrap=True)


def write(path, buf):
    peak = max(1e-9, max(abs(s) for s in buf))
    scale = 0.89 / peak if peak > 0.89 else 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767))
                               for s in buf))


def effect_decide():
    buf = [0.0] * int(0.22 * RATE)
    tone(buf, 0, 0.08, note_freq("E6"), 0.45, "bell", release=0.04)
    tone(buf, int(0.07 * RATE), 0.15, note_freq("B6"), 0.45, "bell", release=0.12)
    return buf


def effect_cancel():
    buf = [0.0] * int(0.25 * RATE)
    tone(buf, 0, 0.24, note_freq("E5"), 0.4, "triangle", release=0.15, glide_to=note_freq("A4"))
    return buf


def music_loop(bpm, bars, chords, melody, lead_shape, seed):
    """`chords`: one chord (list of note names, root first) per bar; `melody`: (beat, note, beats)."""
    beat = 60.0 / bpm
    length = int(round(bars * 4 * beat * RATE))
    buf = [0.0] * length
    rng = random.Random(seed)
    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        root = chord[0][:-1] + str(int(chord[0][-1]) - 2)
        for b in range(4):  # bass on every beat, a fifth-free root line
            tone(buf, int((t0 + b * beat) * RATE), beat * 0.9, note_freq(root), 0.32, "triangle",
                 release=0.08, wrap=True)
        for k in range(8):  # eighth-note arpeggio over the chord
            name = chord[k % len(chord)]
            tone(buf, int((t0 + k * beat / 2) * RATE), beat * 0.45, note_freq(name), 0.12,
                 "square", release=0.06, wrap=True)
        for b in range(4):  # kick on 1 and 3, snare-ish noise on 2 and 4, hats on eighths
            at = int((t0 + b * beat) * RATE)
            if b % 2 == 0:
                kick(buf, at, 0.5)
            else:
                noise_hit(buf, at, 0.15, 0.25, 25.0, rng, lowpass=0.6)
            noise_hit(buf, at + int(beat / 2 * RATE), 0.05, 0.08, 80.0, rng, lowpass=0.9)
    for start_beat, name, beats in melody:
        tone(buf, int(start_beat * beat * RATE), beats * beat * 0.95, note_freq(name), 0.22,
             lead_shape, attack=0.01, release=0.1, wrap=True)
    return buf


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content", "Sounds")
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "Decide.wav"), effect_decide())
    write(os.path.join(out, "Cancel.wav"), effect_cancel())
    # 120 bpm, four bars: 8 s.
    title = music_loop(
        120, 4,
        [["C5", "E5", "G5"], ["G4", "B4", "D5"], ["A4", "C5", "E5"], ["F4", "A4", "C5"]],
        [(0, "E5", 1), (1, "G5", 1), (2, "C6", 2), (4, "B5", 1), (5, "G5", 1), (6, "D5", 2),
         (8, "C5", 1), (9, "E5", 1), (10, "A5", 2), (12, "F5", 1), (13, "A5", 1), (14, "G5", 2)],
        "bell", seed=1)
    write(os.path.join(out, "BgmTitle.wav"), title)
    # 140 bpm, eight bars: about 13.7 s.
    stage = music_loop(
        140, 8,
        [["A4", "C5", "E5"], ["F4", "A4", "C5"], ["C5", "E5", "G5"], ["G4", "B4", "D5"]] * 2,
        [(b * 2, n, 1.5) for b, n in enumerate(
            ["A5", "C6", "B5", "A5", "F5", "A5", "C6", "F5", "G5", "E5", "C5", "E5", "D5", "G5", "B5",
             "D6"])],
        "sine", seed=2)
    write(os.path.join(out, "BgmStage.wav"), stage)


if __name__ == "__main__":
    main()
