#!/usr/bin/env python3
"""Counts the loader's work of symbol look-ups over a start of zavo_erp_app.

The loader looks each symbol a library asks for up in the program's libraries
in the order the program names them, trying one after the other until one
defines it; the program names Qt Core, the C++ library and the C library
first, which define most of what is asked for (host/CMakeLists.txt). Run on
an empty home until its first frame is painted and a moment after, the
program's loader reports (LD_DEBUG=symbols,bindings) every library it tried
and every symbol it bound: the libraries tried per symbol bound must stay
under --most-tried (11.0 with that order; 13.6 to 15.0 in the order the
link gives, which puts the Qt modules the program uses directly first).

    check_symbol_lookups.py --program build/host/zavo_erp_app [--most-tried 12]
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile


def count_lookups(program, folder):
    """(libraries tried, symbols bound, whether the first frame came)."""
    home = os.path.join(folder, "home")
    os.mkdir(home)
    output = os.path.join(folder, "loader")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               QT_QPA_PLATFORM="offscreen", ZAVO_CLOSE_AFTER_MS="100",
               LD_DEBUG="symbols,bindings", LD_DEBUG_OUTPUT=output)
    for name in ("ZAVO_SCREENSHOT", "ZAVO_PREFERENCES_FILE", "LD_PRELOAD"):
        env.pop(name, None)
    done = subprocess.run([program], env=env, capture_output=True, text=True, timeout=120)
    tried = bound = 0
    # One file per process, named after it.
    for path in glob.glob(output + ".*"):
        with open(path, errors="replace") as report:
            for line in report:
                if "lookup in file=" in line:
                    tried += 1
                elif "binding file " in line:
                    bound += 1
    return tried, bound, "first frame painted" in done.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--most-tried", type=float, default=12.0)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="symbol_lookups_") as folder:
        tried, bound, painted = count_lookups(options.program, folder)
    if not painted:
        print(f"{options.program} painted no first frame")
        return 1
    if bound < 1000:
        print(f"the loader reported {bound} symbols bound: LD_DEBUG gave no figures")
        return 1
    per_symbol = tried / bound
    print(f"{bound} symbols bound, {tried} libraries tried: {per_symbol:.2f} a symbol"
          f" (at most {options.most_tried})")
    return 0 if per_symbol <= options.most_tried else 1


if __name__ == "__main__":
    sys.exit(main())
