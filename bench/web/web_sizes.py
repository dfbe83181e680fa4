"""The site's size, file by file, raw and gzipped; and what the program's
wasm holds, by where its code comes from, read from the symbol map the build
writes beside it. Run by scripts/bench web.

    python3 bench/web/web_sizes.py SITE SYMBOL_MAP
"""

import gzip
import os
import re
import sys

# Where a function comes from, by its name: the first that matches.
ORIGINS = [
    ("embind", re.compile(r"^(_?emval_|_?embind_|emscripten::|__getTypeName|.*EmscriptenBindingInitializer)")),
    ("Asyncify's own", re.compile(r"^asyncify_")),
    ("{fmt} (to_chars)", re.compile(r"^(\S+ )?fmt::")),
    ("fast_float (from_chars)", re.compile(r"^(\S+ )?fast_float::")),
    ("Kalkuron", re.compile(r"^(\S+ )?kalkuron::|^main$|^__main_argc_argv$|^__original_main$")),
    ("libc++ and libc++abi", re.compile(r"^(.* )?(std::|__cxxabiv1::|__cxa_|operator new|operator delete|_?__cxa)")),
]


def gzipped(data):
    return len(gzip.compress(data, compresslevel=9, mtime=0))


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(wasm):
    """(id, payload) of each section."""
    at = 8
    while at < len(wasm):
        kind = wasm[at]
        size, at = leb(wasm, at + 1)
        yield kind, wasm[at:at + size]
        at += size


def imported_functions(payload):
    count, at = leb(payload, 0)
    functions = 0
    for _ in range(count):
        for _name in range(2):
            length, at = leb(payload, at)
            at += length
        kind = payload[at]
        at += 1
        if kind == 0:  # a function: its type index
            functions += 1
            _, at = leb(payload, at)
        elif kind == 1:  # a table: element type, limits
            flags, at = leb(payload, at + 1)
            _, at = leb(payload, at)
            if flags & 1:
                _, at = leb(payload, at)
        elif kind == 2:  # a memory: limits
            flags, at = leb(payload, at)
            _, at = leb(payload, at)
            if flags & 1:
                _, at = leb(payload, at)
        else:  # a global: type, mutability
            at += 2
    return functions


def function_bodies(payload):
    count, at = leb(payload, 0)
    for _ in range(count):
        size, next_at = leb(payload, at)
        yield next_at + size - at
        at = next_at + size


def profile(wasm, names):
    """Bytes of code by origin, and of the other sections by name."""
    imports = 0
    by_origin = {}
    others = {}
    section_names = {1: "types", 2: "imports", 3: "function list", 4: "table", 5: "memory", 6: "globals",
                     7: "exports", 9: "table entries", 10: "code", 11: "data", 12: "data count", 0: "custom"}
    for kind, payload in sections(wasm):
        if kind == 2:
            imports = imported_functions(payload)
        if kind == 10:
            for index, size in enumerate(function_bodies(payload)):
                name = names.get(imports + index, "")
                origin = next((label for label, pattern in ORIGINS if pattern.match(name)), "libc and the rest")
                by_origin[origin] = by_origin.get(origin, 0) + size
        else:
            label = section_names.get(kind, f"section {kind}")
            others[label] = others.get(label, 0) + len(payload)
    return by_origin, others


def read_names(path):
    names = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            index, _, name = line.rstrip("\n").partition(":")
            names[int(index)] = re.sub(r"\\([0-9a-f]{2})", lambda escape: chr(int(escape.group(1), 16)), name)
    return names


def main():
    site, symbols = sys.argv[1], sys.argv[2]
    print("The site, file by file (bytes):")
    print(f"  {'file':24} {'raw':>8} {'gzip -9':>8}")
    total_raw = total_gzip = 0
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as file:
            data = file.read()
        total_raw += len(data)
        total_gzip += gzipped(data)
        print(f"  {name:24} {len(data):8d} {gzipped(data):8d}")
    print(f"  {'all':24} {total_raw:8d} {total_gzip:8d}")
    if not os.path.exists(symbols):
        print(f"(no symbol map at {symbols}: no profile of the wasm)")
        return
    with open(os.path.join(site, "kalkuron.wasm"), "rb") as file:
        wasm = file.read()
    by_origin, others = profile(wasm, read_names(symbols))
    print()
    print("kalkuron.wasm: its code by where it comes from, and its other sections (bytes; Asyncify's")
    print("instrumentation is spread through the code it makes able to wait):")
    for label, size in sorted(by_origin.items(), key=lambda item: -item[1]):
        print(f"  code: {label:30} {size:8d}")
    for label, size in sorted(others.items(), key=lambda item: -item[1]):
        print(f"  {label:36} {size:8d}")


if __name__ == "__main__":
    main()
