#!/usr/bin/env python3
"""Checks that includes follow the layers (game -> framework -> engine, and the
layers inside game/) and that no handler cleans up and then rethrows.

Rules (each offence is printed as file:line: rule: detail):
  engine-up       a file under engine/ includes framework/, game/ or app/
  framework-up    a file under framework/ includes game/ or app/
  game-app        a file under game/ includes a header of app/ or tools/
  game-layer      a file under game/ includes a header of a higher layer of
                  game/ (GAME_LAYERS below, bottom first) that
                  scripts/layers_allowed.txt does not list; a listed line
                  that does not occur is reported at its line of that file
                  and must be deleted, so the list only shrinks; a file in a
                  folder of game/ that no layer names is reported once
  test-header     a product file (engine/, framework/, game/, app/, tools/)
                  includes a header of tests/
  engine-deps     a file of an engine library includes a header of another
                  engine library that its skybase_library DEPS (or its
                  target_link_libraries) do not list
  rethrow         a product source has a handler, catch (...) or a typed one,
                  whose body runs statements and then ends in `throw;` (a
                  clean-up: write it as a sys::ScopeGuard or ScopeFailGuard)
                  and that scripts/rethrow_allowed.txt does not list; a
                  handler whose whole body is `throw;` passes, and so does
                  one whose last statement throws only under an if or an
                  else. A listed entry that matches no such handler is
                  reported like a stale layer line.

Exits 1 when anything breaks a rule. Run from anywhere:
  python3 scripts/check_layers.py [root]
  python3 scripts/check_layers.py --write-allowed [root]
--write-allowed rewrites scripts/layers_allowed.txt from the tree: every
upward game include, grouped by the pair of layers. A group keeps the reason
comment it had ("# data -> model: ..."); a new group gets a placeholder reason
to replace. Then it checks as usual.

A planted violation shows as one line, e.g.
  game/data/Foo.cpp:3: game-layer: data includes game/model/Item.h of the higher layer model
  scripts/layers_allowed.txt:7: game-layer: allowed include 'game/data/Foo.cpp -> game/model/Item.h' does not occur; delete the line
  game/data/Foo.cpp:12: rethrow: catch (...) in Foo::Load cleans up, then rethrows: make the clean-up a sys::ScopeFailGuard or sys::ScopeGuard, or list the handler in scripts/rethrow_allowed.txt with the reason

The allow files hold '#' comment lines, each opening a group and saying why
its lines stay, and one entry a line:
  layers_allowed.txt    game/data/Foo.cpp -> game/model/Item.h
  rethrow_allowed.txt   framework/io/store/FileIo.cpp ReplaceAll
A rethrow entry names a file and the function the handler is in (the last
part of its qualified name, or more of it: FileIo::ReplaceAll).
"""
import os
import re
import sys

# The layers of game/, bottom first: a file may include headers of its own
# layer and of lower ones. Each is a folder relative to game/; a file belongs
# to the longest one its path begins with, so a sub-folder can become a layer
# of its own by being listed.
#
# core holds what every subsystem builds on: the game-state object with its
# roles, the screen base, the views and pads, Util. The records (data), the
# owned objects (model) and the screens read the state through it. The bodies
# of the state's drawing (presentation) and of its rules (core/rules) reach
# into every subsystem they serve, so they stand above them all.
GAME_LAYERS = ["core", "data", "model", "battle", "sortie", "base", "menus",
               "online", "boot", "presentation", "core/rules"]

PRODUCT = ("engine", "framework", "game", "app", "tools")
SOURCE_EXT = (".h", ".hpp", ".cpp", ".c", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LAYERS_ALLOWED = "scripts/layers_allowed.txt"
RETHROW_ALLOWED = "scripts/rethrow_allowed.txt"
NEW_GROUP_REASON = "(say why these includes stay)"

# Comments, string and character literals (blanked before braces are
# matched). A quote right after a letter or digit opens no character literal
# (a digit separator: 1'000). The look-ahead lets the scan skip ahead fast.
LEXEMES = re.compile(r"""(?=[/"'RuUL])(?:
    (?P<line>//[^\n]*)
  | (?P<block>/\*.*?\*/)
  | (?P<raw>(?<!\w)(?:u8|u|U|L)?R"(?P<delim>[^()\\\s"]{0,16})\(.*?\)(?P=delim)")
  | (?P<string>(?:(?<!\w)(?:u8|u|U|L))?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:(?<!\w)(?:u8|u|U|L)|(?<!\w))'(?:\\.|[^'\\\n])+'))
""", re.VERBOSE | re.DOTALL)
BRACE_OR_END = re.compile(r"[{};]")
CATCH = re.compile(r"\bcatch\s*\(")
FUNCTION_HEAD = re.compile(r"((?:[A-Za-z_~][\w~]*\s*::\s*)*[A-Za-z_~][\w~]*)\s*\(")
TRANSPARENT_HEAD = re.compile(r"\b(?:namespace|class|struct|union|enum|extern)\b")
FINAL_RETHROW = re.compile(r"\bthrow\s*;\s*$")


def top(path):
    return path.split("/", 1)[0]


def project_files(root):
    """Every file under the folders includes can point into, as project paths."""
    files = set()
    for area in PRODUCT + ("tests",):
        for dirpath, _, filenames in os.walk(os.path.join(root, area)):
            rel = os.path.relpath(dirpath, root).replace(os.sep, "/")
            files.update(f"{rel}/{f}" for f in filenames)
    return files


def resolve(files, including, name, quoted):
    """The project-relative path an include names, or None for a system header.

    Quoted includes are looked up next to the including file first, then from
    the root (every target's include folder) and last from tests/ (the test
    executables' extra include folder).
    """
    candidates = []
    if quoted:
        candidates.append(os.path.dirname(including) + "/" + name)
    candidates.append(name)
    candidates.append("tests/" + name)
    for c in candidates:
        c = os.path.normpath(c).replace(os.sep, "/")
        if c in files:
            return c
    return None


def engine_libraries(root):
    """Maps each engine folder (engine/<x>) to (library name, listed deps)."""
    libs = {}
    engine = os.path.join(root, "engine")
    if not os.path.isdir(engine):
        return libs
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


def game_layer(path):
    """The index in GAME_LAYERS and the name of the layer of a game/ path."""
    inside = path[len("game/"):]
    best = None
    for i, layer in enumerate(GAME_LAYERS):
        if inside.startswith(layer + "/") and (best is None or len(layer) > len(GAME_LAYERS[best])):
            best = i
    return (best, GAME_LAYERS[best]) if best is not None else (None, None)


def read_allow_file(root, rel):
    """The entries of an allow file: [(line number, entry, group comment)]."""
    path = os.path.join(root, rel)
    entries = []
    if not os.path.isfile(path):
        return entries
    group = ""
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            if line.startswith("#"):
                group = line
                continue
            entries.append((lineno, " ".join(line.split()), group))
    return entries


# --- handlers --------------------------------------------------------------

def blank(match):
    """A lexeme's stand-in: its line breaks (so lines still count) and, for a
    literal, an empty literal."""
    text = match.group(0)
    kind = match.lastgroup
    breaks = "\n" * text.count("\n")
    if kind in ("line", "block"):
        return " " + breaks
    if kind == "char":
        return "' '" + breaks
    return '""' + breaks


def strip_code(text):
    return LEXEMES.sub(blank, text)


def matching(code, start, open_ch, close_ch):
    """The index just past the bracket that closes the one at start."""
    depth = 0
    for i in range(start, len(code)):
        c = code[i]
        if c == open_ch:
            depth += 1
        elif c == close_ch:
            depth -= 1
            if depth == 0:
                return i + 1
    return None


def functions(code):
    """[(body start, body end, name)] of the functions at namespace or class
    level. A brace at that level without a call-like head (a brace
    initialiser in a constructor's list) takes the name of the function
    before it."""
    spans = []
    stack = []            # for each open brace: (kind, start)
    last_end = 0          # just past the last { } or ;
    last_name = ""
    for m in BRACE_OR_END.finditer(code):
        c, pos = m.group(0), m.start()
        if c == "{":
            in_function = any(kind == "function" for kind, _ in stack)
            kind = "block"
            if not in_function:
                head = code[last_end:pos]
                if TRANSPARENT_HEAD.search(head) and "(" not in head:
                    kind = "scope"
                else:
                    h = FUNCTION_HEAD.search(head)
                    if h:
                        last_name = re.sub(r"\s+", "", h.group(1))
                    kind = "function"
            stack.append((kind, pos))
            if kind == "function":
                spans.append([pos, None, last_name])
        elif c == "}" and stack:
            kind, start = stack.pop()
            if kind == "function":
                for span in reversed(spans):
                    if span[0] == start:
                        span[1] = pos
                        break
        last_end = pos + 1
    return spans


def rethrow_handlers(code):
    """[(offset of catch, what it catches, name of its function)] of the
    handlers whose body has statements before a final throw; that is a
    statement of its own."""
    found = []
    spans = None
    for m in CATCH.finditer(code):
        close = matching(code, m.end() - 1, "(", ")")
        if close is None:
            continue
        rest = code[close:]
        brace = close + (len(rest) - len(rest.lstrip()))
        if brace >= len(code) or code[brace] != "{":
            continue
        end = matching(code, brace, "{", "}")
        if end is None:
            continue
        body = code[brace + 1:end - 1].strip()
        if not FINAL_RETHROW.search(body):
            continue
        before = FINAL_RETHROW.sub("", body).rstrip()
        # Nothing before it lets one kind through; a throw; under an if or
        # an else is a decision, not a clean-up.
        if not before or before[-1] not in ";}":
            continue
        if spans is None:
            spans = functions(code)
        name = ""
        for start, stop, fname in spans:
            if start < m.start() and (stop is None or m.start() < stop):
                name = fname
                break
        caught = " ".join(code[m.end():close - 1].split())
        found.append((m.start(), caught, name))
    return found


def names_function(entry_name, name):
    return name == entry_name or name.endswith("::" + entry_name)


# --- the check ---------------------------------------------------------------

def scan(root):
    """Problems of every rule but the allow lists', and the raw findings the
    allow lists are matched against."""
    libs = engine_libraries(root)
    files = project_files(root)
    problems = []
    upward = []           # (where, from file, to header, from layer, to layer)
    handlers = []         # (where, file, caught, function)
    for rel in source_files(root):
        area = top(rel)
        lib_folder = "/".join(rel.split("/")[:2])
        own_index, own_layer = game_layer(rel) if area == "game" else (None, None)
        if area == "game" and own_index is None:
            problems.append(f"{rel}:1: game-layer: {os.path.dirname(rel)} is in no layer; "
                            f"add it to GAME_LAYERS in scripts/check_layers.py")
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for lineno, line in enumerate(text.split("\n"), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(2)
            target = resolve(files, rel, name, m.group(1) == '"')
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
            elif area == "game" and to in ("app", "tools"):
                problems.append(f"{where}: game-app: game includes {target}")
            elif area == "game" and to == "game" and own_index is not None:
                to_index, to_layer = game_layer(target)
                if to_index is not None and to_index > own_index:
                    upward.append((where, rel, target, own_layer, to_layer))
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
        if "throw" in text and "catch" in text:
            code = strip_code(text)
            for offset, caught, fname in rethrow_handlers(code):
                lineno = code.count("\n", 0, offset) + 1
                handlers.append((f"{rel}:{lineno}", rel, caught, fname))
    return problems, upward, handlers


def check(root):
    problems, upward, handlers = scan(root)

    allowed = read_allow_file(root, LAYERS_ALLOWED)
    listed = {}
    for lineno, entry, _ in allowed:
        listed.setdefault(entry, lineno)
    used = set()
    for where, rel, target, own_layer, to_layer in upward:
        entry = f"{rel} -> {target}"
        if entry in listed:
            used.add(entry)
        else:
            problems.append(f"{where}: game-layer: {own_layer} includes {target} of the "
                            f"higher layer {to_layer}")
    for lineno, entry, _ in allowed:
        if entry not in used:
            problems.append(f"{LAYERS_ALLOWED}:{lineno}: game-layer: allowed include "
                            f"'{entry}' does not occur; delete the line")

    allowed = []
    for lineno, entry, group in read_allow_file(root, RETHROW_ALLOWED):
        parts = entry.split(" ")
        if len(parts) != 2:
            problems.append(f"{RETHROW_ALLOWED}:{lineno}: rethrow: '{entry}' is not "
                            f"'<file> <function>'")
            continue
        allowed.append((lineno, parts[0], parts[1]))
    used = set()
    for where, rel, caught, fname in handlers:
        hits = [e for e in allowed if e[1] == rel and names_function(e[2], fname)]
        if hits:
            used.update(hits)
        else:
            in_function = f" in {fname}" if fname else ""
            problems.append(f"{where}: rethrow: catch ({caught}){in_function} cleans up, "
                            f"then rethrows: make the clean-up a sys::ScopeFailGuard or "
                            f"sys::ScopeGuard, or list the handler in {RETHROW_ALLOWED} "
                            f"with the reason")
    for e in allowed:
        if e not in used:
            problems.append(f"{RETHROW_ALLOWED}:{e[0]}: rethrow: allowed handler "
                            f"'{e[1]} {e[2]}' does not occur; delete the line")
    return sorted(problems, key=where_key)


def where_key(problem):
    """Orders problems by file, then by line."""
    path, line, _ = problem.split(":", 2)
    return path, int(line)


def write_allowed(root):
    """Rewrites the layer allow list from the tree, keeping group reasons."""
    _, upward, _ = scan(root)
    reasons = {}
    for _, _, group in read_allow_file(root, LAYERS_ALLOWED):
        m = re.match(r"#\s*(\S+ -> \S+):\s*(.*)", group)
        if m:
            reasons[m.group(1)] = m.group(2)
    order = {layer: i for i, layer in enumerate(GAME_LAYERS)}
    groups = {}
    for _, rel, target, own_layer, to_layer in upward:
        groups.setdefault((own_layer, to_layer), set()).add(f"{rel} -> {target}")
    lines = ["# Upward includes inside game/ that the game-layer rule of",
             "# scripts/check_layers.py lets pass, grouped by the pair of layers, each",
             "# group under a comment that says why its includes stay. Delete a line",
             "# when its include goes; python3 scripts/check_layers.py --write-allowed",
             "# writes the list from the tree.",
             ""]
    count = 0
    for pair in sorted(groups, key=lambda p: (order[p[0]], order[p[1]])):
        key = f"{pair[0]} -> {pair[1]}"
        lines.append(f"# {key}: {reasons.get(key, NEW_GROUP_REASON)}")
        lines.extend(sorted(groups[pair]))
        lines.append("")
        count += len(groups[pair])
    with open(os.path.join(root, LAYERS_ALLOWED), "w", encoding="utf-8") as f:
        f.write("\n".join(lines[:-1] if lines[-1] == "" else lines) + "\n")
    print(f"layers: wrote {count} allowed upward include(s) to {LAYERS_ALLOWED}")


def main(argv):
    args = argv[1:]
    write = "--write-allowed" in args
    args = [a for a in args if a != "--write-allowed"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    if write:
        write_allowed(root)
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layers: {len(problems)} problem(s) break the layering or the rethrow rule",
              file=sys.stderr)
        return 1
    print("layers: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
