#!/usr/bin/env python3
"""Checks the live files of a soak run (scripts/soak.sh) row by row against the ramp the
simulators sent, summarises the process samples, and prints a one-line verdict."""
import argparse, csv, glob, os, re, struct, sys, time
from collections import defaultdict

BREAK = 0xFFFF
SCALE = 65534.0  # data version 1: codes 0..65534 span the channel's range


def read_live(path):
    with open(path, 'rb') as f:
        data = f.read()
    if len(data) < 768:
        return None
    chans, interval = struct.unpack_from('<HH', data, 34)
    version, = struct.unpack_from('<H', data, 46)
    y, mo, d, h, mi, s = data[128:134]
    count, = struct.unpack_from('<I', data, 140)
    start = time.mktime((2000 + y, mo, d, h, mi, s, 0, 0, -1)) if mo else None
    head = 768 + 160 * chans
    rows = []
    for i in range(count):
        off = head + 2 * chans * i
        if off + 2 * chans > len(data):
            break
        rows.append(struct.unpack_from('<%dH' % chans, data, off))
    return dict(chans=chans, interval=max(interval, 1), version=version, start=start, rows=rows,
                count=count)


def circ(x):
    x %= 1.0
    return min(x, 1.0 - x)


def check_file(path, addr, sim_start, period, silent, run_end):
    f = read_live(path)
    r = dict(file=os.path.relpath(path), rows=0, expected=0, missed=0, dup=0, dup_outside=0,
             breaks=0, breaks_outside=0, wrong=0, late=0, lag_med=0.0, lag_max=0.0)
    if not f or f['start'] is None:
        r['wrong'] = 1
        return r
    rows, iv = f['rows'], f['interval']
    r['rows'] = len(rows)
    r['expected'] = int((run_end - f['start']) // iv)
    r['missed'] = max(0, r['expected'] - len(rows) - 2)  # the last row or two may fall at the stop
    lags, prev = [], None
    sp, sf = silent
    for i, raw in enumerate(rows):
        t_row = f['start'] + i * iv - sim_start
        # The silent spells, and the time after one that the port needs to give up on
        # every recorder of the line and find them again (three tries each).
        pos = t_row % sp
        in_spell = sp - sf - 2 <= pos or pos <= 90
        if all(v == BREAK for v in raw):
            r['breaks'] += 1
            if not in_spell:
                r['breaks_outside'] += 1
            prev = None
            continue
        if any(v == BREAK for v in raw) or any(v > SCALE for v in raw):
            r['wrong'] += 1
            continue
        phase = [((v / SCALE) - 0.05) / 0.9 for v in raw]
        if any(circ(phase[c] - phase[0] - c / 8.0) > 2e-3 for c in range(1, len(raw))):
            r['wrong'] += 1  # channels that are not one moment of one recorder
            continue
        sample_pos = (phase[0] - addr / 8.0) % 1.0
        lag = ((t_row / period - sample_pos + 0.5) % 1.0 - 0.5) * period
        if prev is not None and raw == prev:
            # A value is held while answers are missing: expected in a silent spell, and
            # now and then where an answer was dropped or came late. Its moment is that of
            # the row it repeats.
            r['dup'] += 1
            if not in_spell:
                r['dup_outside'] += 1
        else:
            lags.append(lag)
        prev = raw
    if lags:
        s = sorted(lags)
        med = s[len(s) // 2]
        r['lag_med'] = med
        r['lag_max'] = max(abs(l - med) for l in lags)
        r['late'] = sum(1 for l in lags if abs(l - med) > 5.0)
    return r


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--work', required=True)
    ap.add_argument('--period', type=float, required=True)
    ap.add_argument('--tcp-start', type=float, required=True)
    ap.add_argument('--pty-start', type=float, required=True)
    ap.add_argument('--silent-tcp', required=True)
    ap.add_argument('--silent-pty', required=True)
    ap.add_argument('--seconds', type=float, required=True)
    ap.add_argument('--end', type=float, help='when the acquisition stopped (epoch seconds)')
    a = ap.parse_args()
    sil = lambda s: tuple(float(x) for x in s.split(':'))
    run_end = a.end or os.path.getmtime(os.path.join(a.work, 'zybsoak.out'))

    files = []
    for path in sorted(glob.glob(os.path.join(a.work, 'prog', 'Data', '*', '*', '*.nhd'))):
        name = os.path.basename(os.path.dirname(path))
        tcp = name.startswith('T')
        files.append(('zybsoak', path, int(name[1:]), tcp))
    for path in sorted(glob.glob(os.path.join(a.work, 'tool', '*.nhd'))):
        files.append(('zybtool', path, int(os.path.basename(path)[1:3]), True))

    results = []
    print('%-8s %-44s %7s %7s %6s %5s %7s %6s %8s %6s %5s %8s' %
          ('source', 'file', 'rows', 'expect', 'missed', 'dup', 'dup-out', 'breaks', 'brk-out',
           'wrong', 'late', 'lag-med'))
    for src, path, addr, tcp in files:
        # Each process's rows end when it stopped: its output was last written then.
        out = (os.path.join(a.work, 'zybsoak.out') if src == 'zybsoak' else
               os.path.join(a.work, 'tool', 'T%d.out' % addr))
        end = os.path.getmtime(out) if os.path.exists(out) else run_end
        r = check_file(path, addr, a.tcp_start if tcp else a.pty_start, a.period,
                       sil(a.silent_tcp if tcp else a.silent_pty), end)
        results.append(r)
        print('%-8s %-44s %7d %7d %6d %5d %7d %6d %8d %6d %5d %8.2f' %
              (src, r['file'][-44:], r['rows'], r['expected'], r['missed'], r['dup'],
               r['dup_outside'], r['breaks'], r['breaks_outside'], r['wrong'], r['late'],
               r['lag_med']))

    # Resources: the curve of each process, first sample after a minute to the last.
    samples = defaultdict(list)
    with open(os.path.join(a.work, 'samples.csv')) as f:
        for row in csv.DictReader(f):
            samples[row['process']].append(
                (int(row['elapsed_s']), int(row['rss_kb']), int(row['fds']), int(row['threads'])))
    leaks = []
    print('\nprocess        samples  rss_kb (start .. 25% .. 50% .. 75% .. end)        fds     threads')
    for name, s in sorted(samples.items()):
        settled = [x for x in s if x[0] >= 60] or s
        q = [settled[min(len(settled) - 1, int(k * (len(settled) - 1) / 4))] for k in range(5)]
        print('%-14s %7d  %s  %3d..%-3d %3d..%-3d' %
              (name, len(s), ' '.join('%7d' % x[1] for x in q), min(x[2] for x in settled),
               max(x[2] for x in settled), min(x[3] for x in settled), max(x[3] for x in settled)))
        if len(settled) >= 8:
            quarter = settled[len(settled) // 4][1]
            if settled[-1][1] > quarter * 1.10 + 4096:
                leaks.append('%s memory grew %d -> %d kB' % (name, quarter, settled[-1][1]))
            fds = [x[2] for x in settled]
            thr = [x[3] for x in settled]
            if max(fds) - min(fds) > 2:
                leaks.append('%s open files %d..%d' % (name, min(fds), max(fds)))
            if max(thr) - min(thr) > 2:
                leaks.append('%s threads %d..%d' % (name, min(thr), max(thr)))

    total = lambda k: sum(r[k] for r in results)
    problems = []
    # Every acquiring process ended by itself with status 0.
    status_file = os.path.join(a.work, 'status')
    if os.path.exists(status_file):
        for line in open(status_file):
            name, _, code = line.strip().partition(' ')
            if code != '0':
                problems.append('%s exited with status %s' % (name, code))
    if len(results) < 44:
        problems.append('%d live files instead of 44' % len(results))
    # Repeated rows and break rows are what the faults cause: counted, inside and outside
    # the silent spells (outside them, dropped and late answers hold values or, when a
    # late answer outlasts three tries, break the recorder), but not a failure. A row
    # whose values are not one moment of its recorder, a new value that is not the
    # value of its row's time, and a row missing from the time line are.
    for k, what in (('wrong', 'wrong rows'), ('late', 'new values out of time'),
                    ('missed', 'rows missed')):
        if total(k):
            problems.append('%d %s' % (total(k), what))
    problems += leaks
    verdict = 'PASS' if not problems else 'FAIL: ' + '; '.join(problems)
    print('\nsoak verdict: %s (%d files, %d rows, %d repeated of which %d outside silent spells, '
          '%d breaks of which %d outside, %d wrong, %d new values out of time, %d missed)' %
          (verdict, len(results), total('rows'), total('dup'), total('dup_outside'),
           total('breaks'), total('breaks_outside'), total('wrong'), total('late'),
           total('missed')))
    return 0 if not problems else 1


if __name__ == '__main__':
    sys.exit(main())
