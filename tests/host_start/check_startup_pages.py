#!/usr/bin/env python3
"""Counts the application library's pages the first screen keeps in memory.

The library lays the code its first screen runs and the constants it reads
side by side, in the order zavo_erp_app/startup_order.txt names them; the
kernel maps the neighbours of every page a program touches, so a function or
a constant the first screen uses that the list does not name costs up to
64 kB wherever it lies. zavo_erp_app is started on an empty home (a first
start, as the list was recorded), and a second after its first frame the
library's pages read from its file (code and constants, not the ones its
relocation wrote) must stay under --most-kb: 2.3 MB in the unoptimised build
and 1.6 MB in the optimised one as recorded, 7.8 and 4.5 MB with the list of
an older start. When it fails, scripts/startup_order --data records the list
again.

What a page fault maps depends on what the page cache holds: the kernel maps
the neighbours of a touched page, within its 64 kB window, only where they are
already read. The check counts each window the first screen touched as a
start on a library wholly in the cache maps it (every page of the window
but those the relocation wrote), so the figure is the same however much of
the file other programs left cached.

    check_startup_pages.py --program build/host/zavo_erp_app [--most-kb 3072]
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time

LIBRARY = "libzavo_app.so"
FIRST_FRAME = "first frame painted"


PAGE_BYTES = 4096
# The kernel's fault-around: a read fault maps the cached pages of the
# aligned 64 kB around it (fault_around_bytes), within the mapping.
FAULT_AROUND_BYTES = 65536
PRESENT = 1 << 63
FILE_PAGE = 1 << 61


def library_mappings(pid):
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            fields = line.split()
            if len(fields) > 5 and fields[5].endswith(LIBRARY):
                start, end = (int(bound, 16) for bound in fields[0].split("-"))
                yield start, end


def windows(start, end):
    """The fault-around windows of a mapping, as ranges of its pages."""
    at = start
    while at < end:
        stop = min((at // FAULT_AROUND_BYTES + 1) * FAULT_AROUND_BYTES, end)
        yield (at - start) // PAGE_BYTES, (stop - start) // PAGE_BYTES
        at = stop


def resident_file_kb(pid):
    """kB of the library's pages of its file a start on a cached library keeps:
    every page of each fault-around window holding a page of the file, less
    the pages the loader wrote (private copies), from /proc/PID/pagemap."""
    pages = 0
    with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
        for start, end in library_mappings(pid):
            pagemap.seek(start // PAGE_BYTES * 8)
            raw = pagemap.read((end - start) // PAGE_BYTES * 8)
            entries = struct.unpack(f"{len(raw) // 8}Q", raw)
            for first, last in windows(start, end):
                window = entries[first:last]
                if any(entry & PRESENT and entry & FILE_PAGE for entry in window):
                    written = sum(1 for entry in window if entry & PRESENT and not entry & FILE_PAGE)
                    pages += len(window) - written
    return pages * PAGE_BYTES // 1024


def first_screen_kb(program, home, settle_s):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"),
               QT_QPA_PLATFORM="offscreen", ZAVO_CLOSE_AFTER_MS="60000")
    for name in ("ZAVO_SCREENSHOT", "ZAVO_PREFERENCES_FILE"):
        env.pop(name, None)
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors="replace")
    painted = threading.Event()

    def read():
        for line in process.stderr:
            if FIRST_FRAME in line:
                painted.set()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        if not painted.wait(timeout=60):
            return None
        time.sleep(settle_s)
        return resident_file_kb(process.pid)
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--most-kb", type=int, default=3072)
    parser.add_argument("--settle-s", type=float, default=1.0)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="startup_pages_") as home:
        resident = first_screen_kb(options.program, home, options.settle_s)
    if resident is None:
        print(f"{options.program} painted no first frame")
        return 1
    if resident == 0:
        print(f"no page of {LIBRARY} found resident: the library was not read")
        return 1
    print(f"{resident} kB of {LIBRARY}'s code and constants resident at the first screen"
          f" (at most {options.most_kb})")
    return 0 if resident <= options.most_kb else 1


if __name__ == "__main__":
    sys.exit(main())
