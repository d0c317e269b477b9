#!/usr/bin/env python3
"""Fill patterns with `quadrel fill` and check each fill with an independent checker.

    fill_grids.py QUADREL CHECKER_DIR WORDLIST TIMEOUT GRID.txt...

CHECKER_DIR holds verify.py and grid.py (the fill-bench material). Each pattern
(# black, . white) becomes a .xwd, `quadrel fill` fills it, and the fill is
written as `W<n> WORD` lines in the checker's entry order and checked. Prints
one line per grid with the whole-process time; exits 1 if a fill is wrong.
"""
import json, os, struct, subprocess, sys, tempfile, time


def xwd_for(rows):
    n = len(rows)
    record = bytearray(17818)
    struct.pack_into('<h', record, 0, n)
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            record[2 + c * 23 + r] = 219 if ch == '#' else 0
    return bytes(record)


def main():
    quadrel, checker, wordlist, timeout = sys.argv[1:5]
    sys.path.insert(0, checker)
    from grid import load, runs
    failed = False
    with tempfile.TemporaryDirectory() as work:
        for grid in sys.argv[5:]:
            rows = load(grid)
            name = os.path.splitext(os.path.basename(grid))[0]
            src, out = os.path.join(work, name + '.xwd'), os.path.join(work, name + '-filled.xwd')
            open(src, 'wb').write(xwd_for(rows))
            start = time.monotonic()
            done = subprocess.run([quadrel, 'fill', src, '-o', out, '--words', wordlist, '--timeout', timeout],
                                  capture_output=True, text=True)
            seconds = time.monotonic() - start
            if done.returncode != 0:
                print(f'{name}: no fill in {seconds:.2f} s: {done.stderr.strip()}')
                continue
            info = json.loads(subprocess.run([quadrel, '--info', out], capture_output=True, text=True).stdout)
            letters = info['rows']
            lines = []
            for i, (d, cells) in enumerate(runs(rows)):
                lines.append(f'W{i} ' + ''.join(letters[y][x] for y, x in cells))
            answer = os.path.join(work, name + '.txt')
            open(answer, 'w').write('\n'.join(lines) + '\n')
            check = subprocess.run([sys.executable, os.path.join(checker, 'verify.py'), grid, answer, wordlist],
                                   capture_output=True, text=True)
            verdict = check.stdout.strip().splitlines()[-1] if check.stdout.strip() else check.stderr.strip()
            ok = 'clashes=0' in verdict and 'not_in_list=[]' in verdict and 'repeated=[]' in verdict
            failed = failed or not ok
            print(f'{name}: filled in {seconds:.2f} s; {verdict}')
    sys.exit(1 if failed else 0)


main()
