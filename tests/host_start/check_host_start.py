#!/usr/bin/env python3
"""Starts zavo_erp_app on application libraries that give it no view.

The program loads the library from the "data" folder beside itself, so each
case copies the program into a fresh folder with the library laid out as
data/libzavo_app.so (or none at all). Each case must end with exit code 1,
its reason on the error stream and then "Failed to create view controller.".
Prints "FAIL <case>: ..." per fault and exits 1 when there is any.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ENTRY = 'zavo_app_create_view'
FAILED = 'Failed to create view controller.'


def run_case(program, library):
    """Runs a copy of `program` with `library` as its application library."""
    with tempfile.TemporaryDirectory(prefix='host_start_') as folder:
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copy2(program, copy)
        data = os.path.join(folder, 'data')
        os.mkdir(data)
        if library:
            shutil.copy2(library, os.path.join(data, 'libzavo_app.so'))
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
        # Were the window to open after all, it closes by itself.
        env['ZAVO_CLOSE_AFTER_MS'] = '200'
        done = subprocess.run([copy], env=env, cwd=folder, capture_output=True,
                              text=True, timeout=60)
        return done.returncode, done.stderr.splitlines(), data


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--program', required=True)
    parser.add_argument('--null-view', required=True)
    parser.add_argument('--no-entry', required=True)
    args = parser.parse_args()

    # (case, library or None, the start of the reason's line given the data folder,
    #  or None when the view alone is missing)
    cases = [
        ('library missing', None,
         lambda data: f'Cannot load the application library {os.path.join(data, "zavo_app")}: '),
        ('library without entry', args.no_entry,
         lambda data: f'The application library {os.path.join(data, "zavo_app")}'
                      f' has no entry function {ENTRY}.'),
        ('entry returns no view', args.null_view, lambda data: None),
    ]

    failures = 0
    for name, library, reason_in in cases:
        code, lines, data = run_case(args.program, library)
        reason = reason_in(data)
        if code != 1:
            print(f'FAIL {name}: exit code {code}, expected 1')
            failures += 1
        if FAILED not in lines:
            print(f'FAIL {name}: no line {FAILED!r} on the error stream, got {lines!r}')
            failures += 1
            continue
        if reason is None:
            continue
        said = [i for i, line in enumerate(lines) if line.startswith(reason)]
        if not said or said[0] > lines.index(FAILED):
            print(f'FAIL {name}: no line starting {reason!r} before {FAILED!r}, got {lines!r}')
            failures += 1
    print(f'{len(cases)} cases, {failures} faults')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
