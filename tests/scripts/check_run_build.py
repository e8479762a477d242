#!/usr/bin/env python3
"""What scripts/run builds is optimised and holds no test or benchmark.

Configures the folder scripts/run builds in (`scripts/run --configure-only`,
beside a temporary ZAVO_BUILD_DIR) and reads it: the build type, the compile
flags of every source it compiles, and its targets. The checker is also run on
small stand-in folders, one of each fault, so that it is seen refusing them."""

import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = None
OPTIMISED = re.compile(r"(^|\s)-O[23s](\s|$)")
RUN_TARGETS = ["zavo_erp_app", "zavo_local_server"]
# Test executables, benchmarks, fuzzers and the kit gallery: none is started.
NOT_RUN = re.compile(r"^(tests_\w+|\w+_bench|\w+_fuzz(er)?|zavo_gallery)$")
TARGET_STEP = re.compile(r"^cmake_object_order_depends_target_(\w+)$")


def faults(build, targets):
    """What makes a build folder, and the targets built in it, other than an
    optimised build of the programs alone."""
    found = []
    cache = (build / "CMakeCache.txt").read_text()
    kind = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", cache, re.M)
    kind = kind.group(1) if kind else ""
    if kind not in ("Release", "RelWithDebInfo", "MinSizeRel"):
        found.append(f"build type {kind or '(none)'}")
    for entry in json.loads((build / "compile_commands.json").read_text()):
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        name = entry["file"]
        if not OPTIMISED.search(command) or "-DNDEBUG" not in command:
            found.append(f"compiled without the optimiser or with assertions: {name}")
        if re.search(r"/(tests|bench)/", name):
            found.append(f"compiles a test or benchmark source: {name}")
    for target in sorted(targets):
        if NOT_RUN.match(target):
            found.append(f"has the target {target}")
    for target in RUN_TARGETS:
        if target not in targets:
            found.append(f"lacks the target {target}")
    return found


def built_targets(build):
    """The targets that building scripts/run's programs builds, theirs included."""
    inputs = subprocess.run(["ninja", "-C", str(build), "-t", "inputs", *RUN_TARGETS],
                            capture_output=True, text=True, check=True).stdout
    steps = (TARGET_STEP.match(line.strip()) for line in inputs.splitlines())
    return {step.group(1) for step in steps if step}


class RunBuildTest(unittest.TestCase):
    def test_the_folder_scripts_run_configures_is_optimised_and_holds_only_the_programs(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="zavo-run-build-"))
        self.addCleanup(shutil.rmtree, work, True)
        env = {k: v for k, v in os.environ.items() if not k.startswith("ZAVO_")}
        env["ZAVO_BUILD_DIR"] = str(work / "build")
        done = subprocess.run([str(ROOT / "scripts/run"), "--configure-only"], env=env,
                              capture_output=True, text=True, timeout=600)
        self.assertEqual(done.returncode, 0, done.stderr)
        build = pathlib.Path(done.stdout.strip().splitlines()[-1])
        self.assertEqual(build, work / "build-run")
        self.assertEqual(faults(build, built_targets(build)), [])


class CheckerTest(unittest.TestCase):
    def folder(self, kind, flags, source="zavo_erp_app/src/main.cpp"):
        build = pathlib.Path(tempfile.mkdtemp(prefix="zavo-run-build-fixture-"))
        self.addCleanup(shutil.rmtree, build, True)
        (build / "CMakeCache.txt").write_text(f"CMAKE_BUILD_TYPE:STRING={kind}\n")
        (build / "compile_commands.json").write_text(json.dumps(
            [{"file": f"/src/{source}", "command": f"clang++ {flags} -c /src/{source}"}]))
        return build

    def test_an_optimised_folder_passes(self):
        build = self.folder("Release", "-O2 -DNDEBUG")
        self.assertEqual(faults(build, set(RUN_TARGETS)), [])

    def test_each_fault_is_named(self):
        cases = [
            ("Check", "-DNDEBUG -O2", "main.cpp", set(RUN_TARGETS), "build type Check"),
            ("Release", "-g", "main.cpp", set(RUN_TARGETS), "without the optimiser"),
            ("Release", "-O2", "main.cpp", set(RUN_TARGETS), "with assertions"),
            ("Release", "-O2 -DNDEBUG", "tests/ui/a_test.cpp", set(RUN_TARGETS), "test or benchmark"),
            ("Release", "-O2 -DNDEBUG", "main.cpp", set(RUN_TARGETS) | {"tests_ui"}, "target tests_ui"),
            ("Release", "-O2 -DNDEBUG", "main.cpp", set(RUN_TARGETS) | {"data_list_bench"},
             "target data_list_bench"),
            ("Release", "-O2 -DNDEBUG", "main.cpp", {"zavo_erp_app"}, "lacks the target zavo_local_server"),
        ]
        for kind, flags, source, targets, said in cases:
            with self.subTest(said):
                found = faults(self.folder(kind, flags, source), targets)
                self.assertTrue(any(said in fault for fault in found), found)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    options, rest = parser.parse_known_args()
    ROOT = pathlib.Path(options.root)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
