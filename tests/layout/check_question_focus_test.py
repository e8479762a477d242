#!/usr/bin/env python3
"""The question-focus check on small trees: a deletion asked with "yes"
focused fails, by an options variable, an options helper or confirmWidget's
flag; a save asked so passes, whatever call sends the edits, and so does a
deletion asked without focus; a save asked without focus fails."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_question_focus.py")

FOCUSED_SAVE = '''
void Page::save()
{
    ConfirmOptions options;
    options.autofocusConfirm = true;
    DialogHelper::confirm(this, tx("Save changes ?", "Sauvegarder ?"), tx("Save", "Sauvegarder"), options)
        .then(this, [this](std::optional<bool> yes) { if (yes == true) store(); });
}
'''
PLAIN_DELETE = '''
void Page::drop()
{
    DialogHelper::confirm(this, tx("Delete the line?", "Supprimer la ligne ?"), tx("Delete", "Supprimer"))
        .then(this, [](std::optional<bool>) { LineService::deleteLine(1); });
}
'''
UNFOCUSED_SAVE = '''
void Sheet::save()
{
    DialogHelper::confirm(this, tx("Save changes ?", "Sauvegarder les modifications ?"), tx("Save", "Sauvegarder"))
        .then(this, [this](std::optional<bool> yes) { if (yes == true) sendUpdate(); });
}
'''
FOCUSED_SAVE_SENT = '''
void Sheet::save()
{
    DialogHelper::confirm(this, tx("Save changes ?", "Sauvegarder les modifications ?"), tx("Save", "Sauvegarder"),
                          ConfirmOptions{.autofocusConfirm = true})
        .then(this, [self](std::optional<bool> yes) { if (yes == true) self->sendUpdate(); });
}
'''
CASES = {
    "unfocused save": UNFOCUSED_SAVE,
    "variable": '''
void Page::drop()
{
    ConfirmOptions options;
    options.autofocusConfirm = true;
    DialogHelper::confirm(this, message, tx("Warning", "Attention"), options)
        .then(this, [](std::optional<bool> yes) { if (yes == true) LineService::deleteLine(1); });
}
''',
    "helper": '''
ConfirmOptions yesNo()
{
    return ConfirmOptions{true, tx("Cancel", "Annuler"), tx("Yes", "Oui")};
}

void Page::validate()
{
    DialogHelper::confirm(this, tx("Validate?", "Valider la DRM ?"), tx("Warning", "Attention"), yesNo());
}
''',
    "widget": '''
void Page::dropLines()
{
    DialogHelper::confirmWidget(this, summary, tx("Deletion", "Suppression"), std::nullopt, true);
}
''',
}


def run(source):
    with tempfile.TemporaryDirectory() as root:
        folder = os.path.join(root, "zavo_erp_app", "src")
        os.makedirs(folder)
        with open(os.path.join(folder, "page.cpp"), "w", encoding="utf-8") as f:
            f.write(source)
        done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = []
    code, out = run(FOCUSED_SAVE + PLAIN_DELETE + FOCUSED_SAVE_SENT)
    if code != 0 or "FAULT" in out or "3 questions" not in out:
        failures.append("focused saves and an unfocused deletion pass:\n" + out)
    for name, source in CASES.items():
        code, out = run(FOCUSED_SAVE + source)
        faults = [line for line in out.splitlines() if line.startswith("FAULT")]
        if code != 1 or len(faults) != 1:
            failures.append("%s: one fault expected:\n%s" % (name, out))
    for failure in failures:
        print(failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
