#!/usr/bin/env python3
"""Runs scripts/check_layers.py on small trees with planted violations."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                       "..", "..", "..", "scripts", "check_layers.py"))
sys.path.insert(0, os.path.dirname(SCRIPT))
sys.dont_write_bytecode = True  # no cache beside the script in the source tree
import check_layers  # noqa: E402

# A tree the check passes: downward and own-layer includes, one listed upward
# include, handlers that only let an error through or decide whether to, a
# listed clean-up handler, and handler-like text in comments and literals.
CLEAN = {
    "game/data/Record.h": '#pragma once\n#include "game/core/AppData.h"\n',
    "game/data/Record.cpp": """\
        #include "game/data/Record.h"
        #include "game/core/AppData.h"
        """,
    "game/core/AppData.h": "#pragma once\n",
    "game/core/Rules.cpp": """\
        #include "game/core/AppData.h"
        #include "game/data/Record.h"
        """,
    "game/core/AppData.cpp": """\
        #include "AppData.h"
        #include <vector>
        namespace game {
        int Count() { return 1'000'000; }
        void AppData::Run() {
          try {
            Step();
          } catch (const Abort&) {
            throw;
          }
          try {
            Step();
          } catch (const std::exception& e) {
            Log(e);
            if (Strict()) throw;
          }
          // catch (...) { Undo(); throw; }
          /* catch (...) { Undo(); throw; } */
          const char* text = "catch (...) { Undo(); throw; }";
          const char* raw = R"x(catch (...) { Undo(); throw; })x";
          const char brace = '}';
          const char quote = '"';
        }
        }  // namespace game
        """,
    "framework/io/Copy.cpp": """\
        namespace orvel {
        void Copy::Rollback() {
          try {
            Move();
          } catch (...) {
            MoveBack();
            throw;
          }
        }
        }  // namespace orvel
        """,
    "app/main/Main.h": "#pragma once\n",
    "scripts/layers_allowed.txt": """\
        # core -> data: the rules read the records
        game/core/Rules.cpp -> game/data/Record.h
        """,
    "scripts/rethrow_allowed.txt": """\
        # its steps may raise errors that are no std::exception
        framework/io/Copy.cpp Copy::Rollback
        """,
}

# Each planted violation and the one line it must be reported on.
PLANTED = {
    "game/core/Upward.cpp": ('#include "game/core/AppData.h"\n#include "game/data/Record.h"\n',
                             "game/core/Upward.cpp:2: game-layer: core includes game/data/Record.h "
                             "of the higher layer data"),
    "game/core/UsesApp.cpp": ('#include "app/main/Main.h"\n',
                              "game/core/UsesApp.cpp:1: game-app: game includes app/main/Main.h"),
    "framework/forms/Form.cpp": ("""\
        namespace orvel {
        bool Form::Open() {
          auto f = [] { return 1; };
          try {
            Show("{");
          } catch (const sys::IOException& e) {
            Close();  // '}' and "}"
            throw;
          }
          return true;
        }
        }  // namespace orvel
        """, "framework/forms/Form.cpp:6: rethrow: catch (const sys::IOException& e) in Form::Open "
             "cleans up, then rethrows"),
}
STALE_LAYER_LINE = "game/core/Gone.cpp -> game/data/Record.h"
STALE_LAYER_REPORT = ("scripts/layers_allowed.txt:3: game-layer: allowed include "
                      "'game/core/Gone.cpp -> game/data/Record.h' does not occur; delete the line")


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))


def run(root, *flags):
    done = subprocess.run([sys.executable, SCRIPT, *flags, root], capture_output=True, text=True)
    return done.returncode, [line for line in done.stdout.splitlines() if line and not line.startswith("layers: ")]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.root = self.temp.name
        write_tree(self.root, CLEAN)

    def tearDown(self):
        self.temp.cleanup()

    def plant(self):
        write_tree(self.root, {rel: text for rel, (text, _) in PLANTED.items()})
        with open(os.path.join(self.root, "scripts/layers_allowed.txt"), "a", encoding="utf-8") as f:
            f.write(STALE_LAYER_LINE + "\n")

    def test_a_clean_tree_passes(self):
        code, problems = run(self.root)
        self.assertEqual(problems, [])
        self.assertEqual(code, 0)

    def test_each_planted_violation_is_reported_once_and_nothing_else(self):
        self.plant()
        code, problems = run(self.root)
        print("\n".join(problems))
        expected = [report for _, report in PLANTED.values()] + [STALE_LAYER_REPORT]
        for report in expected:
            self.assertEqual(sum(p.startswith(report) for p in problems), 1, report)
        self.assertEqual(len(problems), len(expected), problems)
        self.assertEqual(code, 1)

    def test_a_stale_allowed_handler_is_reported_at_its_line(self):
        write_tree(self.root, {"framework/io/Copy.cpp": "void Copy::Rollback() { Move(); }\n"})
        code, problems = run(self.root)
        self.assertEqual(problems, ["scripts/rethrow_allowed.txt:2: rethrow: allowed handler "
                                    "'framework/io/Copy.cpp Copy::Rollback' does not occur; "
                                    "delete the line"])
        self.assertEqual(code, 1)

    def test_write_allowed_lists_the_tree_and_keeps_the_reasons(self):
        self.plant()
        code, problems = run(self.root, "--write-allowed")
        # Only the violations of the other rules are left.
        left = [PLANTED["game/core/UsesApp.cpp"][1], PLANTED["framework/forms/Form.cpp"][1]]
        self.assertEqual(len(problems), len(left), problems)
        for report in left:
            self.assertEqual(sum(p.startswith(report) for p in problems), 1, report)
        self.assertEqual(code, 1)
        with open(os.path.join(self.root, "scripts/layers_allowed.txt"), encoding="utf-8") as f:
            lines = [line.rstrip("\n") for line in f]
        # The entries and their group's comment; the file's own heading aside.
        kept = [line for line in lines if line and (not line.startswith("#") or " -> " in line)]
        self.assertEqual(kept, ["# core -> data: the rules read the records",
                                 "game/core/Rules.cpp -> game/data/Record.h",
                                 "game/core/Upward.cpp -> game/data/Record.h"])

    def test_a_sub_folder_listed_as_a_layer_is_a_layer_of_its_own(self):
        # core/low sits below core and core/ui above it: a file belongs to the
        # longest layer its path begins with, wherever that stands in the list.
        write_tree(self.root, {
            "game/core/low/Base.h": '#pragma once\n#include "game/core/AppData.h"\n',
            "game/core/ui/Panel.h": '#pragma once\n#include "game/core/low/Base.h"\n',
            "game/core/Uses.cpp": '#include "game/core/low/Base.h"\n#include "game/core/ui/Panel.h"\n',
            "game/menus/Menu.cpp": "",
        })
        layers = check_layers.GAME_LAYERS
        try:
            check_layers.GAME_LAYERS = ["core/low", "core", "data", "core/ui"]
            problems = check_layers.check(self.root)
        finally:
            check_layers.GAME_LAYERS = layers
        self.assertEqual(problems, [
            "game/core/Uses.cpp:2: game-layer: core includes game/core/ui/Panel.h of the higher layer core/ui",
            "game/core/low/Base.h:2: game-layer: core/low includes game/core/AppData.h of the higher layer core",
            "game/menus/Menu.cpp:1: game-layer: game/menus is in no layer; add it to GAME_LAYERS "
            "in scripts/check_layers.py",
        ])

if __name__ == "__main__":
    unittest.main(verbosity=2)
