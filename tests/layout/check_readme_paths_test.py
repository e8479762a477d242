#!/usr/bin/env python3
"""The README path check on a small tree: a document that names only what
the tree holds passes, and each kind of name that is not there is reported
with its line."""
import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_readme_paths  # noqa: E402

TREE = {
    "CMakeLists.txt": "add_executable(zavo_tool main.cpp)\nadd_library(zavo_core STATIC core.cpp)\n"
                      "add_test(NAME layers_order COMMAND x)\n"
                      "set_tests_properties(layers_order PROPERTIES LABELS layers)\n"
                      "set(PREFIX ${CMAKE_CURRENT_BINARY_DIR}/wine/prefix)\n",
    "scripts/run": "#!/bin/sh\n",
    "scripts/notes.txt": "not a program\n",
    "app/src/pages/sale/sale_page.h": "",
    "app/src/pages/sale/sale_page.cpp": "",
    "app/src/styles/cached_text.h": "",
    "docs/client.md": "",
    "docs/shots/home_light.png": "",
    "docs/shots/home_dark.png": "",
    "bench/codec_bench.cpp": "",
    "tests/integration/cycle_test.cpp": "TEST_F(TradingCycle, FishSold)\n{\n}\n",
}

GOOD = """\
    # Demo

    ```sh
    scripts/run    # builds, then starts
    (cd build && ctest -L layers --output-on-failure)
    build/bench/codec_bench
    build-run/zavo_tool --help
    ```

    ```
    app/src/        the application
    scripts/run|notes.txt
    ```

    Read `docs/client.md`, [the home](shots/home_light.png) and `docs/shots/home_{light,dark}.png`;
    pages live in `pages/sale/sale_page.h` (`pages/<domain>/`), texts in `styles/cached_text`,
    `cached_text.h`; `integration.TradingCycle` walks it, `ctest -R order` checks it, and
    `build/app/libzavo_core.so`, `build/tests/wine/prefix`, `build-run/demo.sqlite` and
    `DIR/host/program` are made elsewhere. Routes (`/sale/list`), settings (`sale.input.type`)
    and keys (`mail/<A|B>/clientId`) are no paths.
    """

BAD = """\
    # Demo

    ```sh
    scripts/start
    ctest -L nightly
    build/bench/missing_bench
    ```

    ```
    app/lib/        the library
    scripts/run|stop
    ```

    Read `docs/server.md` and [the home](shots/home_blue.png); pages live in
    `pages/buy/buy_page.h`, shots in `docs/shots/home_{light,blue}.png`; `integration.Cycle`
    walks it, `ctest -R nightly_` checks it; `scripts/notes.txt --help` runs it.
    """


def make_tree(root):
    for path, text in TREE.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    os.chmod(os.path.join(root, "scripts/run"), stat.S_IRWXU)


def check(document):
    with tempfile.TemporaryDirectory() as root:
        make_tree(root)
        path = os.path.join(root, "docs", "README.md")
        with open(path, "w") as f:
            f.write(textwrap.dedent(document))
        result = subprocess.run([sys.executable, os.path.join(HERE, "check_readme_paths.py"),
                                 "--root", root, path], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CheckReadmePathsTest(unittest.TestCase):
    def test_a_document_naming_what_exists_passes(self):
        code, lines = check(GOOD)
        self.assertEqual((code, lines),
                         (0, ["every path and command the documents name exists (1 documents)"]))

    def test_each_missing_name_is_reported_with_its_line(self):
        code, lines = check(BAD)
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "docs/README.md:4: names the missing program or path scripts/start",
            "docs/README.md:5: ctest -L nightly matches no test",
            "docs/README.md:6: names the missing program or path build/bench/missing_bench",
            "docs/README.md:10: names the missing path app/lib/",
            "docs/README.md:11: names the missing path scripts/stop",
            "docs/README.md:14: links to the missing shots/home_blue.png",
            "docs/README.md:14: names the missing path docs/server.md",
            "docs/README.md:15: names the missing path pages/buy/buy_page.h",
            "docs/README.md:15: names the missing test suite integration.Cycle",
            "docs/README.md:16: ctest -R nightly_ matches no test",
            "docs/README.md:16: names the missing program or path scripts/notes.txt",
            "11 path(s) or command(s) named that do not exist",
        ])

    def test_placeholders_stand_for_what_they_match(self):
        cases = [
            ("docs/shots/home_{light,dark}.png", ["docs/shots/home_light.png", "docs/shots/home_dark.png"]),
            ("pages/<domain>/x.h", ["pages/*/x.h"]),
            ("styles/rounded_box.…", ["styles/rounded_box.*"]),
            ("a/{b,c}/{d,e}", ["a/b/d", "a/b/e", "a/c/d", "a/c/e"]),
        ]
        for written, patterns in cases:
            self.assertEqual(check_readme_paths.expand(written), patterns, written)


if __name__ == "__main__":
    unittest.main()
