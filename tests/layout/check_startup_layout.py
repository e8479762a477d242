#!/usr/bin/env python3
"""Checks that the application library keeps its start-up code together.

The functions named in the start-up order list that the library holds must
lie side by side at the start of its code, spread over little more than
their own size: otherwise the start maps pages all over the library again
(the ordering option was lost, or the linker ignored the list). With
--require-most-found (the unoptimised build the list is recorded from), the
library must also still hold most of the names: when it does not,
scripts/startup_order records the list again. An optimised build inlines
many of them away.

    check_startup_layout.py --library libzavo_app.so --order startup_order.txt
                            [--require-most-found]
"""
import argparse
import subprocess
import sys

# Alignment padding between functions and the pages the span may start and
# end in.
SLACK_BYTES = 64 * 1024
SPREAD_FACTOR = 1.25
MIN_FOUND_SHARE = 0.5


def functions(library):
    """name -> (address, size) of the library's sized code symbols."""
    listing = subprocess.run(["nm", "--defined-only", "-S", library], check=True,
                             capture_output=True, text=True).stdout
    found = {}
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[2] in "tTwW":
            found.setdefault(fields[3], (int(fields[0], 16), int(fields[1], 16)))
    return found


def check(library, order, require_most_found):
    with open(order) as listing:
        names = [line.strip() for line in listing if line.strip()]
    symbols = functions(library)
    placed = [symbols[name] for name in names if name in symbols]
    problems = []
    share = len(placed) / max(len(names), 1)
    if require_most_found and share < MIN_FOUND_SHARE:
        problems.append(f"the library holds only {share:.0%} of the {len(names)} listed "
                        f"functions: record the list again (scripts/startup_order)")
    if placed:
        # Identical functions folded into one share an address: count it once.
        sizes = dict(placed)
        total = sum(sizes.values())
        span = max(a + s for a, s in placed) - min(a for a, _ in placed)
        if span > total * SPREAD_FACTOR + SLACK_BYTES:
            problems.append(f"the {len(placed)} start-up functions ({total} bytes) are spread "
                            f"over {span} bytes of code")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", required=True)
    parser.add_argument("--order", required=True)
    parser.add_argument("--require-most-found", action="store_true")
    options = parser.parse_args()
    problems = check(options.library, options.order, options.require_most_found)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
