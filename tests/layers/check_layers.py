#!/usr/bin/env python3
"""Fails when a source file includes one from a layer above its own.

Scans the quoted includes of every .h and .cpp of the tree, resolves each one
the way the compiler does (the including file's folder, then the include
folders its target sees), and checks the direction against LAYERS. The data
core, the shared headers and the local server must also not include a Qt
Widgets header. Prints one line per fault, "file:line: ..." with the rule
broken, and exits 1 when there is any.
"""
import argparse
import os
import re
import sys

APP = 'zavo_erp_app/src/'
LIB = 'zavo_client_lib/src/'

# Bottom to top: a file may include its own layer and the ones listed before
# it. A layer is a list of folder prefixes.
LAYERS = [
    ('common', ['common/']),
    ('data core', [LIB + d + '/' for d in
                   ('core', 'models', 'services', 'helpers', 'extensions', 'validators', 'translations')]),
    ('authentication', ['zavo_authentication/src/']),
    ('widget kit', [LIB + 'components/', LIB + 'styles/']),
    ('app base', [APP + d + '/' for d in ('l10n', 'extensions', 'formatter', 'common', 'platform', 'printing')]),
    ('app models', [APP + 'models/']),
    ('app services', [APP + 'services/', APP + 'router/']),
    ('app ui', [APP + d + '/' for d in ('theme', 'helpers', 'notifier', 'components', 'widgets')]),
    ('app pages', [APP + 'pages/']),
    ('app root', []),  # the files directly in zavo_erp_app/src (app, routes, entry)
    ('programs', ['zavo_erp_app/gallery/', 'host/']),
    ('tests', ['tests/', 'bench/']),
]
RANK = {name: rank for rank, (name, _) in enumerate(LAYERS)}

# Layers outside the order, with the only layers they may include.
APART = {'local server': (['local_server/'], {'common'})}
# Layers that must not include Qt Widgets.
NO_WIDGETS = {'common', 'data core', 'authentication', 'local server'}

# The include folders each part of the tree compiles with, in order.
INCLUDE_ROOTS = [
    ('common/', ['common']),
    ('zavo_client_lib/', [LIB.rstrip('/'), 'common']),
    ('zavo_authentication/', ['zavo_authentication/src']),
    ('zavo_erp_app/', [APP.rstrip('/'), LIB.rstrip('/'), 'zavo_authentication/src', 'common']),
    ('host/', ['host', APP.rstrip('/')]),
    ('local_server/', ['local_server/src', 'common']),
    ('tests/', ['tests/support', APP.rstrip('/'), LIB.rstrip('/'), 'zavo_authentication/src',
                'local_server/src', 'common']),
    ('bench/', ['tests/support', APP.rstrip('/'), LIB.rstrip('/'), 'common']),
]
ALL_ROOTS = [APP.rstrip('/'), LIB.rstrip('/'), 'zavo_authentication/src', 'common', 'local_server/src', 'tests/support', 'host']

SKIPPED = ('.git', 'build', 'tests/layers/fixtures')
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s+<([^>]+)>')


def layer_of(path):
    for name, (prefixes, _) in APART.items():
        if any(path.startswith(p) for p in prefixes):
            return name
    if path.startswith(APP) and '/' not in path[len(APP):]:
        return 'app root'
    for name, prefixes in LAYERS:
        if any(path.startswith(p) for p in prefixes):
            return name
    return None


def may_include(source, target):
    if source == target:
        return True
    if source in APART:
        return target in APART[source][1]
    if target in APART:
        return source == 'tests'
    return RANK[target] <= RANK[source]


def rule_text(source):
    if source in APART:
        return '%s includes only %s' % (source, ', '.join(sorted(APART[source][1])))
    below = [name for name, _ in LAYERS[:RANK[source]]]
    return '%s includes only itself%s' % (source, ' and ' + ', '.join(below) if below else '')


def resolve(root, path, included):
    """The tree-relative path the include names, or None (a generated file).

    The including file's folder and its target's include folders come first,
    as for the compiler; then the rest of the tree, so that an include the
    target could not even compile is still named by its layer."""
    own = next((roots for prefix, roots in INCLUDE_ROOTS if path.startswith(prefix)), [])
    for folder in [os.path.dirname(path)] + own + [r for r in ALL_ROOTS if r not in own]:
        relative = os.path.normpath(os.path.join(folder, included))
        if os.path.isfile(os.path.join(root, relative)):
            return relative
    return None


def sources(root):
    for folder, subfolders, files in os.walk(root):
        relative_folder = os.path.relpath(folder, root)
        subfolders[:] = sorted(d for d in subfolders
                               if os.path.normpath(os.path.join(relative_folder, d)) not in SKIPPED
                               and not d.startswith(('build', '.')))
        for name in sorted(files):
            if name.endswith(('.h', '.cpp')):
                yield os.path.normpath(os.path.join(relative_folder, name))


def widget_headers(folder):
    if not folder or not os.path.isdir(folder):
        return set()
    return {name for name in os.listdir(folder) if name.startswith('Q') and '.' not in name}


def check(root, qt_widgets_dir=None):
    widgets = widget_headers(qt_widgets_dir)
    faults = []
    for path in sources(root):
        source = layer_of(path)
        if source is None:
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as text:
            for number, line in enumerate(text, 1):
                quoted = QUOTED.match(line)
                if quoted:
                    target_path = resolve(root, path, quoted.group(1))
                    target = layer_of(target_path) if target_path else None
                    if target and not may_include(source, target):
                        faults.append('%s:%d: includes "%s" (%s -> %s): %s' % (
                            path, number, quoted.group(1), source, target, rule_text(source)))
                    continue
                angled = ANGLED.match(line)
                if angled and source in NO_WIDGETS:
                    header = angled.group(1)
                    if header == 'QtWidgets' or header.startswith('QtWidgets/') or header in widgets:
                        faults.append('%s:%d: includes <%s>: %s is built without Qt Widgets' % (
                            path, number, header, source))
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(__file__), '..', '..'))
    parser.add_argument('--qt-widgets-dir', help='the QtWidgets include folder (its class headers)')
    arguments = parser.parse_args()
    faults = check(os.path.abspath(arguments.root), arguments.qt_widgets_dir)
    for fault in faults:
        print(fault)
    print('%d include(s) against the layer order' % len(faults) if faults else 'includes follow the layer order')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
