#!/usr/bin/env python3
"""Lists every question the client asks and the button it opens focused.

A question is a call of `DialogHelper::confirm`, `DialogHelper::confirmWidget`
or `ZavoDialogHelper::confirm`. Its focus is the confirm button ("yes") when
the call asks for it (`autofocusConfirm = true` on the options it passes, an
options helper that sets it, the fifth argument `true` of confirmWidget, or the
kit's deletion question focusing its "yes"), else none. A question is
irreversible when its texts or what its answer runs validate, finish, delete,
post, send, recompute, import or leave edits behind. The check prints every
question and fails on an irreversible one that opens with "yes" focused, where
an Enter typed by rhythm would answer it.

    check_question_focus.py --root REPO
"""
import argparse
import os
import re
import sys

SOURCE_FOLDERS = ("zavo_erp_app/src", "zavo_client_lib/src", "zavo_authentication/src", "host")
CALL = re.compile(r"\b(ZavoDialogHelper::confirm|DialogHelper::confirmWidget|DialogHelper::confirm)\s*\(")
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# What an irreversible question says, in either language.
IRREVERSIBLE_WORDS = re.compile(
    r"supprim|\bdelet|\bvalid|termin|\bfinish|comptabilis|\bpost|envoy|\bsend|recalcul|"
    r"recomput|\bimport|cl[oô]tur|quitter sans|leave without",
    re.IGNORECASE)
# What its answer runs: a service or page step that cannot be taken back.
IRREVERSIBLE_STEPS = re.compile(
    r"(?:Service::|->)(delete|remove|validate|finish|post|send|recalculate|import)\w*\s*\(",
    re.IGNORECASE)
AUTOFOCUS_SET = re.compile(r"autofocusConfirm\s*=\s*true|ConfirmOptions\s*\{\s*true\b")
ANSWER_LINES = 25


def top_level_arguments(text, start):
    """The arguments of the call whose "(" is at `start`, and where it ends."""
    depth, args, current, i, quote = 0, [], [], start, None
    while i < len(text):
        c = text[i]
        if quote:
            current.append(c)
            if c == "\\":
                current.append(text[i + 1])
                i += 1
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            current.append(c)
        elif c in "([{":
            depth += 1
            if depth > 1:
                current.append(c)
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append("".join(current).strip())
                return args, i
            current.append(c)
        elif c == "," and depth == 1:
            args.append("".join(current).strip())
            current = []
        else:
            current.append(c)
        i += 1
    return args, len(text)


def enclosing_function_start(text, position):
    """Where the function holding `position` begins: after the last closing brace at column 0."""
    end = text.rfind("\n}", 0, position)
    return 0 if end < 0 else end + 2


def helper_sets_focus(text, name):
    """Whether the options helper `name()` defined in this file asks for the focus."""
    match = re.search(r"ConfirmOptions\s+%s\s*\([^)]*\)\s*\{" % re.escape(name), text)
    if not match:
        return False
    body_end = text.find("\n}", match.end())
    return bool(AUTOFOCUS_SET.search(text[match.end():body_end]))


def kit_question_focuses_yes(root):
    path = os.path.join(root, "zavo_client_lib/src/components/zavo_dialog_helper.cpp")
    if not os.path.exists(path):
        return False
    with open(path, encoding="utf-8") as f:
        source = f.read()
    return bool(re.search(r"yes->setFocus|yes->setDefault\(true\)", source))


def focus_of(kind, args, text, function_text, kit_yes):
    if kind == "ZavoDialogHelper::confirm":
        return "yes" if kit_yes else "none"
    if kind == "DialogHelper::confirmWidget":
        return "yes" if len(args) >= 5 and args[4] == "true" else "none"
    if len(args) < 4:
        return "none"
    options = args[3]
    if AUTOFOCUS_SET.search(options):
        return "yes"
    helper = re.fullmatch(r"(\w+)\s*\(\s*\)", options)
    if helper:
        return "yes" if helper_sets_focus(text, helper.group(1)) else "none"
    variable = re.fullmatch(r"\w+", options)
    if variable and re.search(r"\b%s\s*\.\s*autofocusConfirm\s*=\s*true" % options, function_text):
        return "yes"
    return "none"


def irreversible_reasons(function_text, answer_text):
    said = " ".join(STRING.findall(function_text))
    reasons = {m.group(0).lower() for m in IRREVERSIBLE_WORDS.finditer(said)}
    reasons |= {m.group(1).lower() for m in IRREVERSIBLE_STEPS.finditer(answer_text)}
    return sorted(reasons)


def questions_in(path, relative, kit_yes):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for match in CALL.finditer(text):
        line_start = text.rfind("\n", 0, match.start()) + 1
        if "QFuture" in text[line_start:match.start()]:
            continue  # the definition itself
        args, end = top_level_arguments(text, match.end() - 1)
        function_text = text[enclosing_function_start(text, match.start()):end]
        answer_end = end
        for _ in range(ANSWER_LINES):
            answer_end = text.find("\n", answer_end + 1)
            if answer_end < 0:
                answer_end = len(text)
                break
        function_end = text.find("\n}", end)
        if function_end >= 0:
            answer_end = min(answer_end, function_end)
        focus = focus_of(match.group(1), args, text, function_text, kit_yes)
        reasons = irreversible_reasons(function_text, text[end:answer_end])
        yield relative, text.count("\n", 0, match.start()) + 1, match.group(1), focus, reasons


def all_questions(root):
    kit_yes = kit_question_focuses_yes(root)
    for folder in SOURCE_FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(base, name)
                    yield from questions_in(path, os.path.relpath(path, root), kit_yes)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    root = parser.parse_args().root
    faults = 0
    questions = sorted(all_questions(root))
    for relative, line, kind, focus, reasons in questions:
        fault = focus == "yes" and reasons
        faults += bool(fault)
        print("%s%s:%d  %s  focus=%s  irreversible=%s"
              % ("FAULT " if fault else "", relative, line, kind, focus, ",".join(reasons) or "-"))
    print("%d questions, %d irreversible with \"yes\" focused" % (len(questions), faults))
    if not questions:
        print("no question found: the check reads the wrong tree")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
