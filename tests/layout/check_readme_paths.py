#!/usr/bin/env python3
"""Checks that every path and command a Markdown document names exists.

Paths are taken from `code spans`, from [links](...) and from the lines of
fenced blocks: a folder tree's first column, and the programs and CTest
arguments of shell blocks. A path is looked for from the top of the tree, then
as the end of a longer path (a page's `pages/sale/...` is under
zavo_erp_app/src/), a bare file name anywhere; `a/b` also stands for the source
pair a/b.h and a/b.cpp, and a file the build generates is one a CMake file
names. `{a,b}`, `<name>`, `…` and `*` stand for what they match, of which one
must exist; a path that starts with a placeholder in capitals (`DIR/...`) is
outside the tree and left alone. A program or library under a build folder
(build/, build-run/…) or bench/ must be a CMake target; any other file under a
build folder sits at its top or its
name follows a "/" in a build file or script. A CTest suite (`integration.TradingCycle`),
label (`-L layers`) or regex (`-R member_check`) must name something CTest
runs.

    check_readme_paths.py --root REPO [DOC.md ...]   (README.md and docs/*.md by default)
"""
import argparse
import fnmatch
import glob
import os
import re
import sys

TEST_AREAS = ("core", "models", "services", "ui", "host", "server", "integration", "fuzz")
SKIPPED_FOLDERS = {".git", "node_modules"}
# build/, and the folders of other builds beside it (build-run/, build-asan/…).
BUILD_FOLDER = re.compile(r"^build(-[\w.]+)?/")
FILE_NAME = re.compile(r"^[\w.+-]*[\w*]\.(md|h|cpp|py|json|png|sh|txt|cmake|supp|xlsx|tsv|pdf|ini|conf)$")
SUITE = re.compile(r"^(%s)\.([A-Z]\w*)$" % "|".join(TEST_AREAS))
CODE_SPAN = re.compile(r"(?<!`)`([^`\n]+)`(?!`)")
LINK = re.compile(r"\[[^\]\n]*\]\(([^)\s]+)\)")
PROGRAM_PREFIXES = ("scripts/", ".ci/", "host/", "tests/", "bench/")


class Tree:
    """What the checks look things up in: the files, CMake targets and CTest names of one tree."""

    def __init__(self, root):
        self.root = root
        self.files = set()
        self.folders = set()
        for folder, subfolders, names in os.walk(root):
            subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS
                             and not (folder == root and BUILD_FOLDER.match(s + "/"))]
            relative = os.path.relpath(folder, root)
            if relative != ".":
                self.folders.add(relative.replace(os.sep, "/"))
            for name in names:
                path = name if relative == "." else os.path.join(relative, name)
                self.files.add(path.replace(os.sep, "/"))
        self.base_names = {path.rsplit("/", 1)[-1] for path in self.files}
        self._read_build_files()

    def _read_build_files(self):
        self.targets, self.labels, self.test_names = set(), set(), set()
        self.build_text = ""
        for path in self.files:
            if path.startswith("scripts/") or path == "scripts":
                self.build_text += self.read(path)
            if not (path.endswith("CMakeLists.txt") or path.endswith(".cmake")):
                continue
            text = self.read(path)
            self.build_text += text
            self.targets.update(re.findall(r"add_(?:executable|library)\(\s*([\w-]+)", text))
            for area in re.findall(r"zavo_add_test_area\(\s*(\w+)", text):
                self.targets.add("tests_" + area)
            self.labels.update(re.findall(r"LABELS\s+(\w+)", text))
            self.test_names.update(re.findall(r"add_test\(\s*NAME\s+([\w.-]+)", text))
        # The benchmarks are one executable per *_bench.cpp.
        self.targets.update(path[len("bench/"):-len(".cpp")] for path in self.files
                            if re.fullmatch(r"bench/\w+_bench\.cpp", path))
        self.suites = set()
        for path in self.files:
            area = path.split("/")[1] if path.startswith("tests/") and path.count("/") >= 2 else None
            if area in TEST_AREAS and path.endswith(".cpp"):
                for suite in re.findall(r"\bTEST(?:_F|_P)?\(\s*(\w+)\s*,", self.read(path)):
                    self.suites.add(area + "." + suite)

    def read(self, path):
        with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
            return f.read()

    def matches(self, pattern):
        """Whether a file or folder of the tree answers to `pattern` (a glob, no braces)."""
        pattern = pattern.rstrip("/")
        if not any(c in pattern for c in "*?["):
            return pattern in self.files or pattern in self.folders
        return any(fnmatch.fnmatchcase(p, pattern) for p in self.files | self.folders)

    def ends_a_path(self, pattern):
        """Whether `pattern` is a path of the tree or the end of one."""
        pattern = pattern.rstrip("/")
        return self.matches(pattern) or any(
            fnmatch.fnmatchcase(p, "*/" + pattern) for p in self.files | self.folders)

    def executable(self, path):
        return path in self.files and os.access(os.path.join(self.root, path), os.X_OK)


def expand(pattern):
    """The globs a documented path stands for: {a,b} alternatives, <name> and … as *."""
    pattern = re.sub(r"<[^<>/]*>", "*", pattern).replace("…", "*").replace("...", "*")
    braces = re.search(r"\{([^{}]*)\}", pattern)
    if not braces:
        return [pattern]
    return [alternative for choice in braces.group(1).split(",")
            for alternative in expand(pattern[:braces.start()] + choice + pattern[braces.end():])]


def looks_like_path(token):
    if token.startswith(("/", "~", "-", "$", ".")) and not token.startswith(".ci/"):
        return False
    if "://" in token or "|" in token or re.match(r"[A-Z]+/", token):
        return False
    if any(c in token for c in "()=:;'\" ") or ("," in token and "{" not in token):
        return False
    return "/" in token or bool(FILE_NAME.match(token))


def build_output_exists(tree, path):
    """A path under a build folder: a program or library is a target, anything else sits in a source folder."""
    name = path.rstrip("/").rsplit("/", 1)[-1]
    target = re.sub(r"^lib|\.(so|exe|a)$", "", name)
    if target in tree.targets:
        return True
    inside = BUILD_FOLDER.sub("", path).rstrip("/")
    return "/" not in inside or "/" + inside.rsplit("/", 1)[-1] in tree.build_text


def path_exists(tree, token):
    token = token.rstrip(".,;:")
    for pattern in expand(token):
        if BUILD_FOLDER.match(pattern):
            if build_output_exists(tree, pattern):
                return True
            continue
        if pattern.startswith("bench/") and pattern[len("bench/"):] in tree.targets:
            return True
        if "/" not in pattern.rstrip("/"):
            if any(fnmatch.fnmatchcase(name, pattern) for name in tree.base_names) \
                    or tree.ends_a_path(pattern) or pattern in tree.build_text:
                return True
            continue
        if any(tree.ends_a_path(candidate)
               for candidate in (pattern, pattern + ".h", pattern + ".cpp")):
            return True
    return False


def check_ctest_argument(tree, option, value):
    if option == "-L":
        return value in tree.labels
    try:
        regex = re.compile(value.strip("'\""))
    except re.error:
        return False
    return any(regex.search(name) for name in tree.test_names | tree.suites)


def problems_in_command(tree, words):
    """What is wrong with one shell command: a program that is not there, a CTest argument that names nothing."""
    found = []
    for i, word in enumerate(words):
        if (word.startswith(PROGRAM_PREFIXES) or BUILD_FOLDER.match(word)) and "=" not in word:
            if BUILD_FOLDER.match(word):
                exists = build_output_exists(tree, word)
            elif word.startswith(("scripts/", ".ci/")):
                exists = tree.executable(word)
            else:
                exists = path_exists(tree, word)
            if not exists:
                found.append("names the missing program or path %s" % word)
        if word == "ctest":
            rest = words[i + 1:]
            for j, option in enumerate(rest[:-1]):
                if option in ("-L", "-R") and not check_ctest_argument(tree, option, rest[j + 1]):
                    found.append("ctest %s %s matches no test" % (option, rest[j + 1]))
    return found


def problems_in_span(tree, span):
    words = span.split()
    if len(words) > 1 or words[0] == "ctest":
        return problems_in_command(tree, [w.strip("()") for w in words])
    token = words[0]
    if SUITE.match(token):
        return [] if token in tree.suites else ["names the missing test suite %s" % token]
    if looks_like_path(token) and not path_exists(tree, token):
        return ["names the missing path %s" % token]
    return []


def fenced_blocks(lines):
    """(language, first line number, lines) of each fenced block."""
    block, language, start = None, "", 0
    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            if block is None:
                block, language, start = [], line[3:].strip(), number + 1
            else:
                yield language, start, block
                block = None
        elif block is not None:
            block.append(line)


def problems_in_block(tree, language, lines):
    found = []
    for offset, line in enumerate(lines):
        if language == "sh":
            command = line.split("#", 1)[0].replace("&&", " ").replace("(", " ").replace(")", " ")
            found += [(offset, p) for p in problems_in_command(tree, command.split())]
        elif language == "":
            # A folder tree: the first column is a path, "a/b|c" for a/b and a/c.
            first = re.split(r"\s{2,}", line.strip(), 1)[0]
            if not first or not looks_like_path(first.split("|")[0]):
                continue
            head, _, last = first.rpartition("/")
            for choice in last.split("|"):
                path = head + "/" + choice if head else choice
                if not path_exists(tree, path):
                    found.append((offset, "names the missing path %s" % path))
    return found


def check_document(tree, path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    shown = os.path.relpath(path, tree.root)
    problems = []
    in_block = set()
    for language, start, block in fenced_blocks(lines):
        in_block.update(range(start, start + len(block)))
        problems += [(start + offset, p) for offset, p in problems_in_block(tree, language, block)]
    folder = os.path.dirname(os.path.relpath(path, tree.root))
    for number, line in enumerate(lines, 1):
        if number in in_block:
            continue
        for span in CODE_SPAN.findall(line):
            problems += [(number, p) for p in problems_in_span(tree, span.strip())]
        for target in LINK.findall(line):
            if "://" in target or target.startswith("#"):
                continue
            linked = os.path.normpath(os.path.join(folder, target.split("#")[0])).replace(os.sep, "/")
            if not tree.matches(linked):
                problems.append((number, "links to the missing %s" % target))
    return ["%s:%d: %s" % (shown, number, problem) for number, problem in sorted(problems)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("documents", nargs="*")
    options = parser.parse_args()
    root = os.path.abspath(options.root)
    documents = options.documents or [os.path.join(root, "README.md")] + sorted(
        glob.glob(os.path.join(root, "docs", "*.md")))
    tree = Tree(root)
    problems = [p for document in documents for p in check_document(tree, document)]
    for problem in problems:
        print(problem)
    if problems:
        print("%d path(s) or command(s) named that do not exist" % len(problems))
        return 1
    print("every path and command the documents name exists (%d documents)" % len(documents))
    return 0


if __name__ == "__main__":
    sys.exit(main())
