#!/usr/bin/env python3
"""Writes one text of the editing bench into FOLDER, once, and prints its
path. Kinds:
  fold LINES    a C file of blocks of 100 lines ("if (x) {", 98 body lines,
                "}"), LINES lines in all;
  words COUNT   COUNT distinct words "a0000000", "a0000001", ..., ten a line,
                then a last line "a" that the completion is asked for;
  cpp MB        C++ source of MB megabytes (about 43 bytes a line, as a
                large generated source is): namespaces, classes, functions
                with nested blocks, comments and strings, each line
                different (a fixed seed, so every machine makes the same
                file).
Every line ends in CRLF. The file is written aside first, so that a run
stopped midway leaves no short file."""
import os
import random
import sys


def fold_text(lines):
    block = ["if (x) {\r\n"] + [f"    y = y + {n};\r\n" for n in range(98)] + ["}\r\n"]
    out = []
    while len(out) < lines:
        out.extend(block)
    return "".join(out[:lines])


def words_text(count):
    out = []
    for start in range(0, count, 10):
        out.append(" ".join(f"a{n:07d}" for n in range(start, min(start + 10, count))) + "\r\n")
    out.append("a")
    return "".join(out)


def cpp_text(megabytes):
    rng = random.Random(56)
    size = megabytes * 1000000
    names = ["value", "count", "buffer", "index", "result", "window", "message", "handle", "text", "line",
             "length", "offset", "state", "entry", "record", "field", "table", "node", "item", "cursor"]
    types = ["int", "size_t", "bool", "double", "std::string", "const char*", "uint32_t", "long"]
    out = []
    written = 0

    def emit(depth, text):
        nonlocal written
        line = "    " * depth + text + "\r\n"
        out.append(line)
        written += len(line)

    def name():
        return rng.choice(names) + "_" + str(rng.randint(0, 9999))

    def statement(depth):
        kind = rng.random()
        if kind < 0.35:
            emit(depth, f"{rng.choice(types)} {name()} = {name()} + {rng.randint(0, 99)};")
        elif kind < 0.55:
            emit(depth, f"{name()} = {name()}({name()}, {rng.randint(0, 9)});")
        elif kind < 0.7:
            emit(depth, f"// {rng.choice(names)} of the {rng.choice(names)} before the {rng.choice(names)}, "
                        f"kept for the {rng.choice(names)}")
        elif kind < 0.8:
            emit(depth, f'Log("{rng.choice(names)} {rng.randint(0, 9999)}: %d", {name()});')
        else:
            emit(depth, f"if ({name()} > {rng.randint(0, 99)}) return {name()};")

    def block(depth, budget):
        while budget > 0:
            kind = rng.random()
            if kind < 0.25 and depth < 6:
                head = rng.choice([f"if ({name()} != {name()}) {{", f"for (int i = 0; i < {name()}; ++i) {{",
                                   f"while ({name()} < {rng.randint(1, 99)}) {{", f"switch ({name()}) {{"])
                emit(depth, head)
                inner = rng.randint(2, 8)
                block(depth + 1, inner)
                if rng.random() < 0.3 and head.startswith("if"):
                    emit(depth, "} else {")
                    block(depth + 1, rng.randint(1, 4))
                emit(depth, "}")
                budget -= inner + 2
            else:
                statement(depth)
                budget -= 1

    emit(0, "// Generated source for the editing bench: every line differs.")
    emit(0, "#include <string>")
    while written < size:
        emit(0, f"namespace {name()} {{")
        emit(0, "")
        for _ in range(rng.randint(2, 5)):
            emit(0, "/*")
            emit(0, f" * The {rng.choice(names)} keeps the {rng.choice(names)} of each {rng.choice(names)}.")
            emit(0, " */")
            emit(0, f"class C{name().capitalize()} {{")
            emit(0, "public:")
            for _ in range(rng.randint(2, 4)):
                emit(1, f"{rng.choice(types)} {name()}({rng.choice(types)} {name()}) const;")
            emit(0, "private:")
            for _ in range(rng.randint(1, 3)):
                emit(1, f"{rng.choice(types)} m_{name()} = {rng.randint(0, 9)};")
            emit(0, "};")
            emit(0, "")
            for _ in range(rng.randint(2, 6)):
                emit(0, f"{rng.choice(types)} {name()}({rng.choice(types)} {name()}, int {name()}) {{")
                block(1, rng.randint(6, 30))
                emit(0, "}")
                emit(0, "")
        emit(0, "}  // namespace")
        emit(0, "")
    return "".join(out)


def main():
    folder, kind, amount = sys.argv[1], sys.argv[2], int(sys.argv[3])
    extension = {"fold": "c", "words": "txt", "cpp": "cpp"}[kind]
    path = os.path.join(folder, f"editing-{kind}-{amount}.{extension}")
    if not os.path.exists(path):
        os.makedirs(folder, exist_ok=True)
        text = {"fold": fold_text, "words": words_text, "cpp": cpp_text}[kind](amount)
        with open(path + ".part", "wb") as part:
            part.write(text.encode("ascii"))
        os.replace(path + ".part", path)
    print(path)


main()
