#!/usr/bin/env python3
"""Tests of the dependency check on small source trees built for each case: what it must report,
with the files and lines behind it, and what it must let pass."""
import os
import sys
import tempfile
import unittest

# The checker is imported from beside this file; no compiled copy is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_dependencies  # noqa: E402  (found beside this file)

# A header that includes nothing of the tree, for files that only need to exist.
PLAIN = "#pragma once\n"

# Each case: the tree (path → text) and the lines the report must hold, in this order; an empty
# list means the tree keeps both rules.
CASES = {
    "a window includes an accessibility header": (
        {
            "ui/tabula/View.h": PLAIN,
            "ui/tabula/View.cpp": '#include "tabula/View.h"\n\n#include "accessibility/Told.h"\n',
            "ui/accessibility/Told.h": PLAIN,
        },
        ['ui/tabula/View.cpp:3 includes "accessibility/Told.h": only ui/accessibility/ itself '
         'may include its headers'],
    ),
    "the application and the accessibility room may include it": (
        {
            "app/Start.cpp": '#include "accessibility/Factory.h"\n',
            "ui/accessibility/Factory.h": PLAIN,
            "ui/accessibility/Factory.cpp": '#include "accessibility/Factory.h"\n'
                                            '#include "accessibility/Told.h"\n'
                                            '#include "tabula/View.h"\n',
            "ui/accessibility/Told.h": PLAIN,
            "ui/tabula/View.h": PLAIN,
        },
        [],
    ),
    "two units include each other's headers from their sources": (
        {
            "ui/tabula/View.h": PLAIN,
            "ui/tabula/View.cpp": '#include "tabula/Model.h"\n',
            "ui/tabula/Model.h": PLAIN,
            "ui/tabula/Model.cpp": '#include "tabula/View.h"\n',
        },
        ["units that depend on each other in a loop: "
         "ui/tabula/Model -> ui/tabula/View -> ui/tabula/Model",
         '    ui/tabula/Model.cpp:1 includes "tabula/View.h"',
         '    ui/tabula/View.cpp:1 includes "tabula/Model.h"'],
    ),
    "a header's include counts for its unit": (
        {
            "data/Table.h": '#pragma once\n#include "Record.h"\n',
            "data/Table.cpp": '#include "Table.h"\n',
            "data/Record.h": PLAIN,
            "data/Record.cpp": '#include "Record.h"\n#include "Table.h"\n',
        },
        ["units that depend on each other in a loop: data/Record -> data/Table -> data/Record",
         '    data/Record.cpp:2 includes "Table.h"',
         '    data/Table.h:2 includes "Record.h"'],
    ),
    "a loop through three folders": (
        {
            "app/Shell.h": PLAIN,
            "app/Shell.cpp": '#include "Shell.h"\n#include "Window.h"\n',
            "ui/Window.h": PLAIN,
            "ui/Window.cpp": '#include "Window.h"\n#include "Store.h"\n',
            "data/Store.h": '#pragma once\n#include "Shell.h"\n',
        },
        ["units that depend on each other in a loop: "
         "app/Shell -> ui/Window -> data/Store -> app/Shell",
         '    app/Shell.cpp:2 includes "Window.h"',
         '    ui/Window.cpp:2 includes "Store.h"',
         '    data/Store.h:2 includes "Shell.h"'],
    ),
    "a header beside the including file comes before an include root's": (
        {
            # "Helpers.h" from ui/tabula/ is ui/tabula/Helpers.h, not ui/Helpers.h, so the loop
            # runs through the header beside the view.
            "ui/Helpers.h": PLAIN,
            "ui/tabula/Helpers.h": PLAIN,
            "ui/tabula/Helpers.cpp": '#include "tabula/View.h"\n',
            "ui/tabula/View.h": PLAIN,
            "ui/tabula/View.cpp": '#include "Helpers.h"\n',
        },
        ["units that depend on each other in a loop: "
         "ui/tabula/Helpers -> ui/tabula/View -> ui/tabula/Helpers"],
    ),
    "dependencies one way only": (
        {
            "app/Shell.cpp": '#include "tabula/View.h"\n#include <QWidget>\n',
            "ui/tabula/View.h": '#pragma once\n#include "Store.h"\n#include "ui_View.h"\n',
            "ui/tabula/View.cpp": '#include "tabula/View.h"\n',
            "data/Store.h": PLAIN,
            "data/Store.cpp": '#include "Store.h"\n',
        },
        [],
    ),
}


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class DependencyCheckTest(unittest.TestCase):
    def test_reports(self):
        for name, (files, expected) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                report = check_dependencies.findings(root)
                if not expected:
                    self.assertEqual(report, [])
                    continue
                # The expected lines stand in the report in this order, others may come between.
                position = 0
                for line in expected:
                    self.assertIn(line, report[position:], f"report: {report}")
                    position = report.index(line, position) + 1

    def test_a_tree_without_includes_is_no_pass(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"ui/tabula/View.h": PLAIN, "ui/tabula/View.cpp": "int x;\n"})
            self.assertEqual(len(check_dependencies.findings(root)), 1)

    def test_exit_status(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CASES["two units include each other's headers from their sources"][0])
            self.assertEqual(check_dependencies.main(["check", root]), 1)
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CASES["dependencies one way only"][0])
            self.assertEqual(check_dependencies.main(["check", root]), 0)


if __name__ == "__main__":
    unittest.main()
