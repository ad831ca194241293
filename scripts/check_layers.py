#!/usr/bin/env python3
"""Checks that includes follow the layers: game -> framework -> engine.

Rules (each offending include is printed as file:line: rule: detail):
  engine-up       a file under engine/ includes framework/, game/ or app/
  framework-up    a file under framework/ includes game/ or app/
  test-header     a product file (engine/, framework/, game/, app/, tools/)
                  includes a header of tests/
  engine-deps     a file of an engine library includes a header of another
                  engine library that its skybase_library DEPS (or its
                  target_link_libraries) do not list

Exits 1 when any include breaks a rule. Run from anywhere:
  python3 scripts/check_layers.py [root]
"""
import os
import re
import sys

PRODUCT = ("engine", "framework", "game", "app", "tools")
SOURCE_EXT = (".h", ".hpp", ".cpp", ".c", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def top(path):
    return path.split("/", 1)[0]


def resolve(root, including, name, quoted):
    """The project-relative path an include names, or None for a system header.

    Quoted includes are looked up next to the including file first, then from
    the root (every target's include folder) and last from tests/ (the test
    executables' extra include folder).
    """
    candidates = []
    if quoted:
        candidates.append(os.path.join(os.path.dirname(including), name))
    candidates.append(name)
    candidates.append(os.path.join("tests", name))
    for c in candidates:
        c = os.path.normpath(c)
        if not c.startswith("..") and os.path.isfile(os.path.join(root, c)):
            return c.replace(os.sep, "/")
    return None


def engine_libraries(root):
    """Maps each engine folder (engine/<x>) to (library name, listed deps)."""
    libs = {}
    engine = os.path.join(root, "engine")
    for folder in sorted(os.listdir(engine)):
        cml = os.path.join(engine, folder, "CMakeLists.txt")
        if not os.path.isfile(cml):
            continue
        text = re.sub(r"#[^\n]*", "", open(cml, encoding="utf-8").read())
        m = re.search(r"skybase_library\(\s*(\w+)([^)]*)\)", text)
        if not m:
            continue
        name, deps = m.group(1), set()
        for token in m.group(2).split():
            if token.startswith("engine_"):
                deps.add(token)
        for extra in re.finditer(r"target_link_libraries\(\s*" + name + r"\b([^)]*)\)", text):
            deps.update(t for t in extra.group(1).split() if t.startswith("engine_"))
        libs["engine/" + folder] = (name, deps)
    return libs


def source_files(root):
    for area in PRODUCT:
        base = os.path.join(root, area)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for f in sorted(filenames):
                if f.endswith(SOURCE_EXT):
                    yield os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/")


def check(root):
    libs = engine_libraries(root)
    problems = []
    for rel in source_files(root):
        area = top(rel)
        lib_folder = "/".join(rel.split("/")[:2])
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for lineno, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = m.group(2)
                target = resolve(root, rel, name, m.group(1) == '"')
                if target is None:
                    continue
                where = f"{rel}:{lineno}"
                to = top(target)
                if to == "tests":
                    problems.append(f"{where}: test-header: product code includes {target}")
                elif area == "engine" and to in ("framework", "game", "app"):
                    problems.append(f"{where}: engine-up: engine includes {target}")
                elif area == "framework" and to in ("game", "app"):
                    problems.append(f"{where}: framework-up: framework includes {target}")
                elif area == "engine" and to == "engine" and lib_folder in libs:
                    to_folder = "/".join(target.split("/")[:2])
                    if to_folder == lib_folder or to_folder not in libs:
                        continue
                    name_from, deps = libs[lib_folder]
                    name_to = libs[to_folder][0]
                    if name_to not in deps:
                        problems.append(
                            f"{where}: engine-deps: {name_from} includes {target} "
                            f"but its DEPS do not list {name_to}")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layers: {len(problems)} include(s) break the layering", file=sys.stderr)
        return 1
    print("layers: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
