#!/usr/bin/env python3
"""scripts/run on a stand-in checkout: stubs in place of the setup, the build,
the local server and the client, which write down what they were given.

Checks that it builds only the programs it starts, optimised, in a folder of
its own beside the tests' one; that the client starts only once the server
says it listens, is told the server's address as the folder its first start
offers, and that the server is stopped when the run ends; and that a server
which cannot start ends the run without a client."""

import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = None

# Listens (after a moment, as the seeding takes) on the port asked, or on
# 45678 for port 0, until it is stopped.
SERVER = r"""#!/usr/bin/env bash
log=$(dirname "$0")/../../server
printf '%s\n' "$@" > "$log.args"
port=8080
while [ $# -gt 0 ]; do
  [ "$1" = --port ] && port=$2
  shift
done
[ "$port" = 0 ] && port=45678
if [ -n "${STUB_SERVER_FAILS:-}" ]; then
  echo "zavo_local_server: cannot listen on 127.0.0.1:$port" >&2
  exit 1
fi
trap 'echo stopped > "$log.stopped"; exit 0' TERM INT
sleep 0.5
touch "$log.ready"
echo "listening on http://127.0.0.1:$port"
while :; do sleep 0.05; done
"""

CLIENT = r"""#!/usr/bin/env python3
import json, os, pathlib, sys
here = pathlib.Path(__file__).resolve().parent.parent.parent
keys = ["ZAVO_FIRST_FOLDER", "ZAVO_FIRST_FOLDER_API", "ZAVO_GEOCODING_SERVER"]
(here / "client.json").write_text(json.dumps({
    "args": sys.argv[1:],
    "env": {key: os.environ.get(key) for key in keys},
    "server_ready": (here / "server.ready").exists(),
}))
"""


# Writes down the folder, the build type and the targets it is asked for.
BUILD = r"""#!/usr/bin/env python3
import json, os, pathlib, sys
here = pathlib.Path(__file__).resolve().parent.parent
keys = ["ZAVO_BUILD_DIR", "ZAVO_BUILD_TYPE", "ZAVO_CONFIGURE_ARGS"]
(here / "build.json").write_text(json.dumps({
    "args": sys.argv[1:], "env": {key: os.environ.get(key) for key in keys}}))
"""


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(0o755)


class RunScriptTest(unittest.TestCase):
    def setUp(self):
        self.tree = pathlib.Path(tempfile.mkdtemp(prefix="zavo-run-script-"))
        self.addCleanup(shutil.rmtree, self.tree, True)
        write(self.tree / "scripts/run", (ROOT / "scripts/run").read_text())
        write(self.tree / "scripts/setup", "#!/bin/sh\nexit 0\n")
        write(self.tree / "scripts/build", BUILD)

    def run_script(self, build="build-run", **env):
        write(self.tree / build / "local_server/zavo_local_server", SERVER)
        write(self.tree / build / "host/zavo_erp_app", CLIENT)
        clean = {k: v for k, v in os.environ.items() if not k.startswith(("ZAVO_", "STUB_"))}
        clean.update(env)
        return subprocess.run([str(self.tree / "scripts/run"), "--an-option"], env=clean,
                              capture_output=True, text=True, timeout=60)

    def client(self):
        path = self.tree / "client.json"
        return json.loads(path.read_text()) if path.exists() else None

    def build(self):
        return json.loads((self.tree / "build.json").read_text())

    def server_args(self):
        return (self.tree / "server.args").read_text().split()

    def test_the_client_starts_once_the_server_listens_and_is_offered_its_folder(self):
        done = self.run_script(ZAVO_PORT="18093")
        self.assertEqual(done.returncode, 0, done.stderr)
        client = self.client()
        self.assertIsNotNone(client, "the client was not started")
        self.assertTrue(client["server_ready"], "the client started before the server listened")
        self.assertEqual(client["args"], ["--an-option"])
        self.assertEqual(client["env"]["ZAVO_FIRST_FOLDER"], "DEMO")
        self.assertEqual(client["env"]["ZAVO_FIRST_FOLDER_API"], "http://127.0.0.1:18093")
        self.assertEqual(client["env"]["ZAVO_GEOCODING_SERVER"], "http://127.0.0.1:18093/_Geo")
        self.assertEqual(self.server_args(),
                         ["--port", "18093", "--db", str(self.tree / "build-run/demo.sqlite"),
                          "--seed", "demo"])
        self.assertTrue((self.tree / "server.stopped").exists(), "the server outlived the run")

    def test_it_builds_only_the_programs_it_starts_optimised_in_a_folder_of_their_own(self):
        done = self.run_script()
        self.assertEqual(done.returncode, 0, done.stderr)
        build = self.build()
        self.assertEqual(build["args"], ["zavo_erp_app", "zavo_local_server"])
        self.assertEqual(build["env"]["ZAVO_BUILD_DIR"], str(self.tree / "build-run"))
        self.assertEqual(build["env"]["ZAVO_BUILD_TYPE"], "Release")
        self.assertIn("-DZAVO_BUILD_TESTS=OFF", build["env"]["ZAVO_CONFIGURE_ARGS"].split())
        self.assertIn("-DZAVO_BUILD_BENCH=OFF", build["env"]["ZAVO_CONFIGURE_ARGS"].split())

    def test_the_address_is_the_one_the_server_listens_on(self):
        # Port 0: the server chooses; the run's folder and its database go
        # beside the chosen build folder.
        done = self.run_script(build="other-run", ZAVO_PORT="0",
                               ZAVO_BUILD_DIR=str(self.tree / "other") + "/")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.client()["env"]["ZAVO_FIRST_FOLDER_API"], "http://127.0.0.1:45678")
        self.assertIn(str(self.tree / "other-run/demo.sqlite"), self.server_args())
        self.assertEqual(self.build()["env"]["ZAVO_BUILD_DIR"], str(self.tree / "other-run"))

    def test_a_server_that_cannot_start_ends_the_run_without_a_client(self):
        done = self.run_script(STUB_SERVER_FAILS="1")
        self.assertNotEqual(done.returncode, 0)
        self.assertIsNone(self.client())
        self.assertIn("cannot listen", done.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    options, rest = parser.parse_known_args()
    ROOT = pathlib.Path(options.root)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
