#!/usr/bin/env python3
"""The layer checker on two small trees: one that keeps the order, one with
each kind of upside-down include."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layers  # noqa: E402

FIXTURES = os.path.join(HERE, 'fixtures')
QT_WIDGETS = os.path.join(FIXTURES, 'qt_widgets')


def run(tree):
    return subprocess.run([sys.executable, os.path.join(HERE, 'check_layers.py'), '--root',
                           os.path.join(FIXTURES, tree), '--qt-widgets-dir', QT_WIDGETS],
                          capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_in_order_passes(self):
        result = run('clean')
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn('includes follow the layer order', result.stdout)

    def test_each_forbidden_include_is_named_with_its_line_and_rule(self):
        result = run('forbidden')
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.splitlines(), [
            'local_server/src/domains/sales_view.cpp:1: includes "core/config.h" (local server -> data core): '
            'local server includes only common',
            'zavo_client_lib/src/core/config.cpp:2: includes <QWidget>: data core is built without Qt Widgets',
            'zavo_client_lib/src/helpers/dispatch.cpp:3: includes "components/maintenance_view.h" '
            '(data core -> widget kit): data core includes only itself and common',
            'zavo_client_lib/src/helpers/dispatch.cpp:4: includes <QtWidgets/QLabel>: '
            'data core is built without Qt Widgets',
            'zavo_erp_app/src/components/top_bar/top_bar.cpp:2: includes "pages/profile/profile_page.h" '
            '(app ui -> app pages): app ui includes only itself and common, data core, authentication, widget kit, app base, '
            'app models, app services',
            '5 include(s) against the layer order',
        ])

    def test_layers_of_paths(self):
        cases = [
            ('common/zavo_shared/codec.h', 'common'),
            ('zavo_client_lib/src/services/sale/sale_service.cpp', 'data core'),
            ('zavo_client_lib/src/styles/zavo_input_styles.h', 'widget kit'),
            ('zavo_erp_app/src/router/router.h', 'app services'),
            ('zavo_erp_app/src/notifier/app_context.h', 'app ui'),
            ('zavo_erp_app/src/pages/login/login_page.cpp', 'app pages'),
            ('zavo_erp_app/src/app_routes.cpp', 'app root'),
            ('host/main.cpp', 'programs'),
            ('local_server/src/server.cpp', 'local server'),
            ('bench/codec_bench.cpp', 'tests'),
            ('docs/notes.h', None),
        ]
        for path, layer in cases:
            with self.subTest(path=path):
                self.assertEqual(check_layers.layer_of(path), layer)

    def test_directions(self):
        cases = [
            ('data core', 'common', True),
            ('data core', 'widget kit', False),
            ('widget kit', 'data core', True),
            ('app models', 'app services', False),
            ('app pages', 'app ui', True),
            ('app ui', 'app root', False),
            ('local server', 'common', True),
            ('local server', 'data core', False),
            ('data core', 'local server', False),
            ('tests', 'local server', True),
        ]
        for source, target, allowed in cases:
            with self.subTest(source=source, target=target):
                self.assertEqual(check_layers.may_include(source, target), allowed)


if __name__ == '__main__':
    unittest.main()
