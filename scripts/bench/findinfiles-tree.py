#!/usr/bin/env python3
"""Makes a find-in-files benchmark tree once: 10,000 text files (or as
many as the third argument says) in folders of 100, 50 KB a file on
average (500 MB for 10,000), with the rare word in a few of them. Prints
the tree's folder; an existing complete tree is reused.
Usage: findinfiles-tree.py FOLDER [WORD [FILES]]"""
import os
import random
import sys

FILES = int(sys.argv[3]) if len(sys.argv) > 3 else 10_000
TOTAL = 500 * 1024 * 1024 * FILES // 10_000
RARE = sys.argv[2] if len(sys.argv) > 2 else "quixotrelic"
root = sys.argv[1]
done = os.path.join(root, ".complete")

if not os.path.exists(done):
    rng = random.Random(1)
    words = ["int", "return", "value", "static", "const", "char", "buffer", "count", "index", "while",
             "struct", "void", "size_t", "string", "vector", "window", "message", "handle", "result", "for"]
    lines = []
    while sum(len(l) for l in lines) < 2 * 1024 * 1024:
        lines.append(" ".join(rng.choice(words) for _ in range(rng.randint(3, 14))) + "\n")
    text = "".join(lines).encode()
    average = TOTAL // FILES
    rare_files = set(rng.sample(range(FILES), min(12, FILES)))
    for i in range(FILES):
        folder = os.path.join(root, "d%02d" % (i // 100))
        os.makedirs(folder, exist_ok=True)
        size = rng.randint(average // 2, average * 3 // 2)
        start = rng.randint(0, len(text) - size)
        body = bytearray(text[start:start + size])
        if i in rare_files:
            at = body.find(b"\n", len(body) // 2) + 1
            body[at:at] = b"the " + RARE.encode() + b" is here\n"
        with open(os.path.join(folder, "f%05d.c" % i), "wb") as f:
            f.write(body)
    open(done, "w").close()
print(root)
