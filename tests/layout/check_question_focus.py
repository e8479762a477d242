#!/usr/bin/env python3
"""Lists every question the client asks and the button it opens focused.

A question is a call of `DialogHelper::confirm`, `DialogHelper::confirmWidget`
or `ZavoDialogHelper::confirm`. Its focus is the confirm button ("yes") when
the call asks for it (`autofocusConfirm = true` on the options it passes, an
options helper that sets it, the fifth argument `true` of confirmWidget, or the
kit's deletion question focusing its "yes"), else none. A question is
irreversible when its texts or what its answer runs validate, finish, delete,
post, send, recompute, import or leave edits behind. A save question asks
whether to store the edits typed: its "yes" loses nothing, whatever call sends
them, unless its own texts say more. The check prints every question and fails
on an irreversible one that opens with "yes" focused, where an Enter typed by
rhythm would answer it, and on a save question that opens without "yes"
focused, where Enter would save nothing.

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
# What a save question says, in either language: store the edits typed.
SAVE_WORDS = re.compile(
    r"sauvegarder les modifications|save changes|voulez-vous enregistrer|do you want to save",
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


def is_save_question(args):
    """Its message or title asks whether to save the edits."""
    said = " ".join(STRING.findall(" ".join(args[1:3])))
    return bool(SAVE_WORDS.search(said))


def irreversible_reasons(function_text, answer_text, save_question, args):
    # A save question answers for its own texts only: the call that stores
    # the edits (an update sent) is what its "yes" promises.
    said = " ".join(STRING.findall(" ".join(args[1:3]) if save_question else function_text))
    reasons = {m.group(0).lower() for m in IRREVERSIBLE_WORDS.finditer(said)}
    if not save_question:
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
        save = is_save_question(args)
        reasons = irreversible_reasons(function_text, text[end:answer_end], save, args)
        yield (relative, text.count("\n", 0, match.start()) + 1, match.group(1), focus, reasons,
               save and not reasons)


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
    unfocused_saves = 0
    questions = sorted(all_questions(root))
    for relative, line, kind, focus, reasons, save in questions:
        fault = focus == "yes" and reasons
        unfocused_save = save and focus != "yes"
        faults += bool(fault)
        unfocused_saves += bool(unfocused_save)
        print("%s%s:%d  %s  focus=%s  irreversible=%s%s"
              % ("FAULT " if fault or unfocused_save else "", relative, line, kind, focus,
                 ",".join(reasons) or "-", "  save" if save else ""))
    print("%d questions, %d irreversible with \"yes\" focused, %d saves without"
          % (len(questions), faults, unfocused_saves))
    if not questions:
        print("no question found: the check reads the wrong tree")
        return 1
    return 1 if faults or unfocused_saves else 0


if __name__ == "__main__":
    sys.exit(main())
