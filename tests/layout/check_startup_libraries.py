#!/usr/bin/env python3
"""Checks that loading the application library loads none of the libraries
it keeps for first use.

OpenSSL (its start alone costs more than a megabyte), the spreadsheet writer
(which needs OpenSSL) and QtPdf (PDFium, in the application's PDF module)
are loaded when a spreadsheet is first written, a secure connection first
made or a PDF first shown or printed, not with the program: a link that
brings them back, directly or through another library, fails here.

    check_startup_libraries.py --library libzavo_app.so
"""
import argparse
import subprocess
import sys

LOADED_ON_FIRST_USE = ("libcrypto.so", "libssl.so", "libxlsxwriter.so", "libQt6Pdf")


def loaded_libraries(library):
    """Names of every library the loader maps with `library`, direct or not."""
    listing = subprocess.run(["ldd", library], check=True, capture_output=True,
                             text=True).stdout
    return [line.split()[0] for line in listing.splitlines() if line.strip()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", required=True)
    options = parser.parse_args()
    loaded = loaded_libraries(options.library)
    unwanted = [name for name in loaded if name.startswith(LOADED_ON_FIRST_USE)]
    if unwanted:
        print(f"{options.library} loads at start: {', '.join(unwanted)}")
        return 1
    print(f"{len(loaded)} libraries loaded at start, none of {', '.join(LOADED_ON_FIRST_USE)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
