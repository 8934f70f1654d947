#!/usr/bin/env bash
# Prints the path of a benchmark text file in the bench cache, 50 MB (the
# last line whole), made once. Arguments: the file's name; its line (UTF-8,
# with its line end), repeated, or "--source" for lines like a source
# file's: code and comments of mixed ASCII and Chinese, about 80 characters
# a line on average, each line different (a fixed seed, so every machine
# makes the same file); and optionally the encoding to write it in (a Python
# codec name; "utf-16" writes little-endian with a byte-order mark), UTF-8
# by default.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/wine-env.sh"
file=$TARNWICK_CACHE/bench/$1
if [ ! -f "$file" ]; then
  mkdir -p "$(dirname "$file")"
  # Written aside first: a run stopped midway must not leave a short file.
  python3 -c '
import random, sys
line, encoding = sys.argv[1], sys.argv[2]
mark = b"\xff\xfe" if encoding == "utf-16" else b""
codec = "utf-16-le" if encoding == "utf-16" else encoding
size = 50000000 - len(mark)
out = sys.stdout.buffer
out.write(mark)
if line != "--source":
    data = line.encode(codec)
    out.write(data * -(-size // len(data)))
    sys.exit()
rng = random.Random(7)
words = ["int", "value", "count", "buffer", "index", "return", "const", "char", "size_t", "result",
         "window", "message", "handle", "text", "line", "length", "offset", "static", "void", "auto"]
chinese = ["读取文件", "中文注释", "计算结果", "窗口消息", "缓冲区大小", "返回值", "字符串", "行号",
           "编码转换", "查找替换", "保存文档", "打开失败", "当前位置", "列表", "设置", "选项", "错误"]
def code(n):
    return " ".join(rng.choice(words) for _ in range(n)) + rng.choice([";", " {", ")", ",", " = 0;"])
def comment(n):
    return "".join(rng.choice(chinese) + rng.choice(["", "，", " ", "：", "text "]) for _ in range(n))
written = 0
while written < size:
    indent = " " * (4 * rng.randint(0, 3))
    kind = rng.random()
    if kind < 0.45:
        text = indent + code(rng.randint(5, 11)) + " // " + comment(rng.randint(3, 7))
    elif kind < 0.7:
        text = indent + code(rng.randint(9, 18))
    elif kind < 0.95:
        text = indent + "// " + comment(rng.randint(7, 15))
    else:
        text = ""
    data = (text + "\r\n").encode(codec)
    out.write(data)
    written += len(data)
' "$2" "${3:-utf-8}" >"$file.part"
  mv "$file.part" "$file"
fi
echo "$file"
