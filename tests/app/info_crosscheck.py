#!/usr/bin/env python3
"""Checks `quadrel --info` against a reading of the puzzle file format written
here from scratch, on many random puzzles, and checks its errors."""
import argparse
import json
import os
import random
import struct
import subprocess
import sys
import tempfile

SIZES = [11, 13, 15, 17, 19, 21, 23]
BLACK, EMPTY, QUERY = 219, 0, 32
WORD_PAR = {11: 40, 13: 56, 15: 78, 17: 96, 19: 120, 21: 146, 23: 170}


def decode(bs):
    # Windows-1252 with its five holes mapped to the C1 control of the same number.
    return ''.join(b.to_bytes(1, 'little').decode('cp1252') if b not in (0x81, 0x8D, 0x8F, 0x90, 0x9D)
                   else chr(b) for b in bs)


class Puzzle:
    def __init__(self, data):
        self.data = data
        self.n = struct.unpack_from('<h', data, 0)[0]

    def sq(self, c, r):
        return self.data[2 + (c - 1) * 23 + (r - 1)]

    def white(self, c, r):
        return 1 <= c <= self.n and 1 <= r <= self.n and self.sq(c, r) != BLACK

    def slots(self, c, r):
        return struct.unpack_from('<HH', self.data, 1060 + (c - 1) * 92 + (r - 1) * 4)

    def text(self, off, cap):
        return self.data[off + 1:off + 1 + min(self.data[off], cap)]

    def clue(self, k):
        return self.text(3095 + 81 * k, 80) if 1 <= k <= 180 else b''

    def word(self, c, r, dc, dr):
        out = []
        while True:
            code = self.sq(c, r)
            out.append(ord('?') if code == QUERY else code)
            c, r = c + dc, r + dr
            if len(out) >= 80 or not self.white(c, r):
                return bytes(out)

    def expected(self):
        n = self.n
        rows = []
        for r in range(1, n + 1):
            row = ''
            for c in range(1, n + 1):
                code = self.sq(c, r)
                row += {BLACK: '#', EMPTY: '.', QUERY: '?'}.get(code) or decode([code])
            rows.append(row)
        entries, number = [], 0
        st = dict(blackSquares=0, across=0, down=0, threeLetter=0, twoLetter=0, unkeyed=0, endingInS=0)
        letters = {chr(ord('A') + i): 0 for i in range(26)}
        letters['?'] = 0
        total = 0
        for r in range(1, n + 1):
            for c in range(1, n + 1):
                code = self.sq(c, r)
                w = self.white(c, r)
                if w and ((not self.white(c - 1, r) and not self.white(c + 1, r)) or
                          (not self.white(c, r - 1) and not self.white(c, r + 1))):
                    st['unkeyed'] += 1
                if code == QUERY:
                    letters['?'] += 1
                elif code == BLACK:
                    st['blackSquares'] += 1
                elif ord('A') <= code <= ord('Z'):
                    letters[chr(code)] += 1
                a = w and not self.white(c - 1, r) and self.white(c + 1, r)
                d = w and not self.white(c, r - 1) and self.white(c, r + 1)
                if a or d:
                    number += 1
                for flag, name, dc, dr, idx in ((a, 'across', 1, 0, 0), (d, 'down', 0, 1, 1)):
                    if not flag:
                        continue
                    word = self.word(c, r, dc, dr)
                    rec = self.slots(c, r)[idx]
                    entries.append(dict(number=number, direction=name, column=c, row=r, slot=len(entries) + 1,
                                        recordedSlot=rec, length=len(word), word=decode(word),
                                        clue=decode(self.clue(rec))))
                    st[name] += 1
                    st['twoLetter'] += len(word) == 2
                    st['threeLetter'] += len(word) == 3
                    st['endingInS'] += word.endswith(b'S')
                    total += len(word)
        words = st['across'] + st['down']
        blacks = [(c, r) for r in range(1, n + 1) for c in range(1, n + 1) if self.sq(c, r) == BLACK]
        diag = all(self.sq(n + 1 - c, n + 1 - r) == BLACK for c, r in blacks)
        horiz = all(self.sq(n + 1 - c, r) == BLACK for c, r in blacks)
        st.update(words=words, averageLength=(total // words) if words else None,
                  symmetry='diagonal' if diag else 'horizontal' if horiz else 'none', letters=letters)
        status = ('Size of Grid: %d\u00d7' % n + ' ' * 5 + ' Black Squares: %d / Par: %d' % (
            st['blackSquares'], n * n // 6) + ' ' * 5 + ' Word Count: %d / Par: %d' % (words, WORD_PAR.get(n, 0)))
        return dict(size=n, language=self.data[17817], byline=decode(self.text(17756, 60)), rows=rows,
                    entries=entries, statistics=st, statusLine=status)


def random_puzzle(rng):
    data = bytearray(rng.randrange(256) for _ in range(17818))
    n = rng.choice(SIZES)
    struct.pack_into('<h', data, 0, n)
    density = rng.choice([0.0, 0.1, 0.2, 0.4])
    symmetric = rng.random() < 0.5
    letters = list(range(65, 91)) + [0xC4, 0xD6, 0xDC, 0xDF, 0xC9, 0x8A, 0x8C, 0x9F, 0xC0]
    for c in range(1, n + 1):
        for r in range(1, n + 1):
            roll = rng.random()
            code = BLACK if roll < density else EMPTY if roll < density + 0.1 else \
                QUERY if roll < density + 0.15 else rng.choice(letters)
            data[2 + (c - 1) * 23 + (r - 1)] = code
    if symmetric:
        for c in range(1, n + 1):
            for r in range(1, n + 1):
                if data[2 + (c - 1) * 23 + (r - 1)] == BLACK:
                    data[2 + (n - c) * 23 + (n - r)] = BLACK
    for c in range(1, n + 1):
        for r in range(1, n + 1):
            a = rng.choice([0, rng.randrange(1, 181), rng.randrange(181, 65536)])
            d = rng.choice([0, rng.randrange(1, 181)])
            struct.pack_into('<HH', data, 1060 + (c - 1) * 92 + (r - 1) * 4, a, d)
    return bytes(data)


def run(quadrel, path):
    return subprocess.run([quadrel, '--info', path], capture_output=True, timeout=60)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('quadrel')
    ap.add_argument('--puzzles', type=int, default=200)
    ap.add_argument('--seed', type=int, default=20261212)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    env_failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'p.xwd')
        for i in range(args.puzzles):
            data = random_puzzle(rng)
            with open(path, 'wb') as f:
                f.write(data)
            out = run(args.quadrel, path)
            if out.returncode != 0:
                print('puzzle %d: exit %d: %s' % (i, out.returncode, out.stderr.decode()))
                env_failures += 1
                continue
            got = json.loads(out.stdout.decode('utf-8'))
            want = Puzzle(data).expected()
            if got != want:
                for key in want:
                    if got.get(key) != want[key]:
                        print('puzzle %d (seed %d): %s differs\n  got:  %r\n  want: %r' % (
                            i, args.seed, key, got.get(key), want[key]))
                        break
                env_failures += 1
        # Files that are not puzzles: a clear message and a non-zero exit.
        bad = {'short': b'\x0f\x00' + bytes(17815), 'size 31': b'\x1f\x00' + bytes(17816)}
        for name, data in bad.items():
            with open(path, 'wb') as f:
                f.write(data)
            out = run(args.quadrel, path)
            if out.returncode == 0 or not out.stderr.strip() or out.stdout:
                print('%s file: exit %d, stderr %r' % (name, out.returncode, out.stderr))
                env_failures += 1
        out = run(args.quadrel, os.path.join(tmp, 'missing.xwd'))
        if out.returncode == 0 or b'missing.xwd' not in out.stderr:
            print('missing file: exit %d, stderr %r' % (out.returncode, out.stderr))
            env_failures += 1
    checked = args.puzzles + 3
    print('%d passed, %d failed' % (checked - env_failures, env_failures))
    return 1 if env_failures else 0


if __name__ == '__main__':
    sys.exit(main())
