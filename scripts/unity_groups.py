#!/usr/bin/env python3
"""Splits the sources of one target into unity groups that cannot clash.

A unity build compiles several source files as one translation unit, so a
file's own names (anonymous namespaces, statics, constants, types, aliases and
enumerators declared in the .cpp at namespace scope) become visible to the
files after it. Two files may share a group only when neither declares such a
name that the other mentions: that keeps out redefinitions and, more
importantly, the silent kind of clash, where a later file's unqualified call
finds the earlier file's helper instead of its own overload. A file that
defines a macro or opens a namespace with a using-directive changes every file
after it and is left out of every group, like the files named with --alone.
A file that includes a header named with --alone-with (one whose macros break
headers a later file includes) compiles on its own too; one that includes a
header named with --apart (one whose names break other headers or files)
shares a group only with files that include the same such headers.

  unity_groups.py [--batch N] [--alone FILE]... [--alone-with HEADER]...
                  [--apart HEADER]... FILE...

Prints one line per grouped file: the group number, a tab and the file, in
the order of the arguments. Files it does not print are compiled on their
own (a group of one is no group).
"""

import argparse
import re
import sys

TOKEN = re.compile(
    r"""(?P<id>[A-Za-z_][A-Za-z0-9_]*)|(?P<num>\.?[0-9](?:[0-9A-Za-z_.']|[eEpP][+-])*)|::|->|<<=|>>=|[<>=!+\-*/%&|^]=|&&|\|\||<<|\.\.\.|[^\s]"""
)
TYPE_KEYS = {"class", "struct", "union", "enum"}
SKIP_HEADS = {"static_assert", "friend", "extern", "asm", "operator"}


LEXEME = re.compile(
    r"""(?P<pp>^[ \t]*\#(?:\\\n|[^\n])*)
    |(?P<line>//[^\n]*)
    |(?P<block>/\*.*?\*/)
    |(?P<raw>(?:u8|[uUL])?R"(?P<delim>[^(\s]{0,16})\(.*?\)(?P=delim)")
    |(?P<str>(?:u8|[uUL])?"(?:\\.|[^"\\\n])*")
    |(?P<chr>(?:u8|[uUL])?'(?:\\.|[^'\\\n])*')
    |(?P<num>\.?[0-9](?:[0-9A-Za-z_.]|'[0-9A-Za-z_]|[eEpP][+-])*)""",
    re.M | re.S | re.X,
)


def strip(text):
    """Source text without comments, literals and preprocessor lines, the
    names of the macros it defines and does not undefine, and the headers it
    includes."""
    macros = set()
    includes = set()

    def replace(m):
        if m.group("pp") is not None:
            line = m.group("pp").strip()
            d = re.match(r"#\s*(define|undef)\s+([A-Za-z_][A-Za-z0-9_]*)", line)
            if d and d.group(1) == "define":
                macros.add(d.group(2))
            elif d:
                macros.discard(d.group(2))
            inc = re.match(r'#\s*include\s*[<"]([^>"]+)[>"]', line)
            if inc:
                includes.add(inc.group(1))
            return "\n"
        if m.group("num") is not None:
            return m.group(0)
        if m.group("chr") is not None:
            return " 0 "
        if m.group("str") is not None or m.group("raw") is not None:
            return ' "" '
        return " "

    return LEXEME.sub(replace, text), macros, includes


def is_name(t):
    return t[0].isalpha() or t[0] == "_"


def tokens(text):
    return [m.group(0) for m in TOKEN.finditer(text)]


def skip_balanced(toks, i, open_, close):
    """Index after the bracket that closes toks[i]."""
    depth = 0
    while i < len(toks):
        if toks[i] == open_:
            depth += 1
        elif toks[i] == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def skip_template_head(decl):
    """decl without its leading template<...> heads."""
    while decl and decl[0] == "template" and len(decl) > 1 and decl[1] == "<":
        depth, i = 0, 1
        while i < len(decl):
            t = decl[i]
            if t in ("<", "(", "["):
                depth += 1
            elif t in (">", ")", "]"):
                depth -= 1
            elif t == ">>":
                depth -= 2
            i += 1
            if depth <= 0:
                break
        decl = decl[i:]
    return decl


def without_attributes(decl):
    """decl without its [[...]] attributes."""
    out, i = [], 0
    while i < len(decl):
        if decl[i] == "[" and i + 1 < len(decl) and decl[i + 1] == "[":
            i = skip_balanced(decl, i, "[", "]")
            continue
        if decl[i] in ("__attribute__", "alignas", "__declspec") and i + 1 < len(decl) and decl[i + 1] == "(":
            i = skip_balanced(decl, i + 1, "(", ")")
            continue
        out.append(decl[i])
        i += 1
    return out


def top_level_all(decl, wanted):
    """Indexes of the tokens equal to wanted outside brackets."""
    depth, out = 0, []
    for i, t in enumerate(decl):
        if t in ("(", "[", "{", "<"):
            depth += 1
        elif t in (")", "]", "}", ">"):
            depth -= 1
        elif t == ">>":
            depth -= 2
        elif depth == 0 and t == wanted:
            out.append(i)
    return out


def top_level(decl, wanted):
    """Index of the first token in wanted outside brackets, or -1."""
    depth = 0
    for i, t in enumerate(decl):
        if t in ("(", "[", "{"):
            if depth == 0 and t in wanted:
                return i
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
        elif depth == 0 and t in wanted:
            return i
    return -1


class Scanner:
    def __init__(self):
        self.local = set()  # names a later file could see
        self.using = {}  # using-declarations: name -> target
        self.directive = False

    def declaration(self, decl, body, anon):
        """Records the names one namespace-scope declaration introduces.
        body holds the tokens of its braces (a type's members), if any."""
        decl = skip_template_head(without_attributes(decl))
        if not decl or decl[0] in SKIP_HEADS:
            return
        if decl[0] == "using":
            if len(decl) > 1 and decl[1] == "namespace":
                self.directive = True
            elif "=" in decl:
                self.local.add(decl[1])
            elif decl[-1:] and decl[-1] != "::":
                self.using[decl[-1]] = "".join(decl[1:])
            return
        if decl[0] == "typedef":
            name = [t for t in decl if is_name(t)]
            if name:
                self.local.add(name[-1])
            return
        if decl[0] == "template":  # explicit instantiation
            return
        head = decl
        while head and head[0] in ("inline", "constexpr", "static", "const", "constinit", "consteval",
                                   "thread_local", "alignas", "volatile", "mutable"):
            head = head[1:]
        if head and head[0] in TYPE_KEYS:
            k = 1
            if head[0] == "enum" and k < len(head) and head[k] in ("class", "struct"):
                k += 1
            while k < len(head) and head[k] in ("[", "alignas"):
                k = skip_balanced(head, k, head[k] if head[k] == "[" else "(", "]" if head[k] == "[" else ")")
            if k < len(head) and re.match(r"[A-Za-z_]", head[k]):
                self.local.add(head[k])
            scoped = head[0] == "enum" and len(head) > 1 and head[1] in ("class", "struct")
            if head[0] == "enum" and not scoped and body:
                depth = 0
                for j, t in enumerate(body):
                    if t in ("(", "{", "["):
                        depth += 1
                    elif t in (")", "}", "]"):
                        depth -= 1
                    elif depth == 0 and is_name(t) and (j == 0 or body[j - 1] == ","):
                        self.local.add(t)
            # Variables declared after the body: `struct {...} name;`
            return
        paren = top_level(head, {"(", "=", "{", "["})
        if paren >= 0 and head[paren] == "(":
            name_at = paren - 1
            if name_at < 0 or not re.match(r"[A-Za-z_]", head[name_at]):
                return
            if name_at > 0 and head[name_at - 1] in ("::", "operator", "~"):
                return
            name = head[name_at]
            is_static = "static" in decl[: len(decl) - len(head)] or "static" in head[:name_at]
            # An external function: a clash would be a link error already.
            if anon or is_static or name_at == 0:
                if name_at == 0:
                    return  # a macro call (TEST, INSTANTIATE_...) at namespace scope
                self.local.add(name)
            return
        end = paren if paren >= 0 else len(head)
        names = [t for t in head[:end] if is_name(t)]
        if names and (end == len(head) or head[end] in ("=", "{", "[")):
            if end >= 2 and head[end - 2] == "::":
                return  # a qualified definition of a header's variable
            self.local.add(names[-1])
            # Further declarators: `int a = 1, b = 2;`
            for k in top_level_all(head, ","):
                rest = head[k + 1:]
                stop = top_level(rest, {"=", "{", "[", "("})
                names = [t for t in rest[:stop if stop >= 0 else len(rest)] if is_name(t)]
                if names:
                    self.local.add(names[-1])

    def scan(self, toks):
        stack = []  # True for an anonymous namespace, False for a named one
        decl = []
        i = 0
        while i < len(toks):
            t = toks[i]
            if t == ";":
                if decl and decl != ["__after__"]:
                    self.declaration(decl, None, any(stack))
                decl = []
                i += 1
                continue
            if t == "}":
                if stack:
                    stack.pop()
                decl = []
                i += 1
                continue
            if t == "{":
                if decl and decl[0] == "namespace":
                    stack.append(len(decl) == 1 or decl[1] == "[[")
                    decl = []
                    i += 1
                    continue
                if decl and decl[0] == "extern" and len(decl) <= 2:
                    stack.append(False)  # extern "C" {
                    decl = []
                    i += 1
                    continue
                j = skip_balanced(toks, i, "{", "}")
                body = toks[i + 1:j - 1]
                head = skip_template_head(decl)
                while head and head[0] in ("inline", "constexpr", "static", "const"):
                    head = head[1:]
                is_type = bool(head) and head[0] in TYPE_KEYS and top_level(head, {"(", "="}) < 0
                assign = top_level(decl, {"="})
                is_init = not is_type and assign > 0 and decl[assign - 1] != "operator" or (
                    decl and re.match(r"[A-Za-z_]", decl[-1]) and top_level(decl, {"("}) < 0 and not is_type)
                if is_init and (j >= len(toks) or not re.match(r"[A-Za-z_~]", toks[j])):
                    # An initialiser: the declaration goes on to its semicolon.
                    decl.extend(toks[i:j])
                elif is_type:
                    self.declaration(decl, body, any(stack))
                    # The declaration goes on to its semicolon; its names are known.
                    decl = ["__after__"]
                else:
                    if decl:
                        self.declaration(decl, None, any(stack))  # a function definition
                    decl = []
                i = j
                continue
            if t == "(" or t == "[":
                j = skip_balanced(toks, i, t, ")" if t == "(" else "]")
                decl.extend(toks[i:j])
                i = j
                continue
            if decl == ["__after__"]:
                i += 1
                continue
            decl.append(t)
            i += 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", type=int, default=8)
    parser.add_argument("--alone", action="append", default=[])
    parser.add_argument("--apart", action="append", default=[])
    parser.add_argument("--alone-with", action="append", default=[])
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    alone = set(args.alone)
    apart = set(args.apart)
    info = []
    for path in args.files:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                text, macros, includes = strip(f.read())
        except OSError as e:
            sys.exit(f"unity_groups: {e}")
        toks = tokens(text)
        s = Scanner()
        s.scan(toks)
        words = {t for t in toks if is_name(t)}
        standalone = path in alone or bool(macros) or s.directive or bool(includes & set(args.alone_with))
        info.append((path, s.local, s.using, words, standalone, frozenset(includes & apart)))

    def clash(a, b):
        _, la, ua, wa, _, pa = a
        _, lb, ub, wb, _, pb = b
        if pa != pb or la & wb or lb & wa:
            return True
        for name, target in ua.items():
            if name in lb or (name in ub and ub[name] != target):
                return True
        return any(name in la for name in ub)

    groups = []  # lists of indexes into info
    for i, entry in enumerate(info):
        if entry[4]:
            continue
        for g in groups:
            if len(g) < args.batch and not any(clash(entry, info[j]) for j in g):
                g.append(i)
                break
        else:
            groups.append([i])
    number = 0
    of = {}
    for g in groups:
        if len(g) > 1:
            for i in g:
                of[i] = number
            number += 1
    for i, entry in enumerate(info):
        if i in of:
            print(f"{of[i]}\t{entry[0]}")


if __name__ == "__main__":
    main()
