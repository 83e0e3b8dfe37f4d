#!/usr/bin/env python3
"""Fails when a folder includes a header of a folder above it.

Folders from the bottom up; a file may include headers of its own folder and of folders on
lower levels, never of its own level's other folders or of higher ones. Within shell/, only
shell/ui/ may include shell/ui/. The update program includes nothing of the design tool.
"""
import pathlib
import re
import sys

LEVELS = [
    ["units"],
    ["design"],
    ["catalogue"],
    ["engine", "wind", "files", "settings"],
    ["reports", "tables"],
    ["shell"],
]
RANK = {folder: i for i, level in enumerate(LEVELS) for folder in level}
# The checks get the catalogue as data: engine/ sees only these headers of catalogue/, none of
# which reaches the database.
ENGINE_CATALOGUE = {"catalogue/choices.h", "catalogue/snapshot.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# The engine and the wind computations tell building codes apart by their kind, read from the
# text at the edges (the design file, the building-code tab). The gust lookup spells the
# Gust_Values table's own keys ("ASCE", "UBC").
CODE_TEXT = re.compile(r'"(?:UBC|IBC|BOCA|SBCCI|WISCONSIN)"', re.I)
CODE_TEXT_FOLDERS = {"engine", "wind"}
CODE_TEXT_ALLOWED = {"wind/gust.cpp"}


def problems(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or "build" in path.relative_to(root).parts[:1]:
            continue
        rel = path.relative_to(root)
        top = rel.parts[0]
        if top not in RANK and top != "updater":
            continue  # tests, tools and benchmarks may use every layer
        # The program's entry point starts the window.
        in_ui = rel.parts[:2] == ("shell", "ui") or rel.as_posix() == "shell/main.cpp"
        text = path.read_text(encoding="utf-8", errors="replace")
        if (top in CODE_TEXT_FOLDERS and rel.as_posix() not in CODE_TEXT_ALLOWED
                and CODE_TEXT.search(text)):
            yield f"{rel}: {top}/ compares a building code's text"
        for header in INCLUDE.findall(text):
            parts = header.split("/")
            target = parts[0]
            if len(parts) == 1 or (target not in RANK and target != "updater"):
                continue  # a header beside the file, or not one of ours
            if top == "updater":
                if target != "updater":
                    yield f"{rel}: the update program includes {header}"
                continue
            if target == "updater":
                yield f"{rel}: includes the update program's {header}"
            elif target == top:
                if parts[:2] == ["shell", "ui"] and not in_ui:
                    yield f"{rel}: includes the window's {header}"
            elif RANK[target] >= RANK[top]:
                yield f"{rel}: {top}/ includes {header}, which is not below it"
            elif top == "engine" and target == "catalogue" and header not in ENGINE_CATALOGUE:
                yield f"{rel}: engine/ includes {header}; it reads the catalogue as data"


def self_test():
    """The check itself: a planted upward include must be found, a downward one not."""
    import tempfile
    with tempfile.TemporaryDirectory() as d:
        root = pathlib.Path(d)
        files = {
            "units/a.h": '#include "design/designstate.h"\n',  # up: found
            "engine/b.cpp": '#include "catalogue/snapshot.h"\n#include "engine/b.h"\n',
            "engine/h.cpp": '#include "catalogue/database.h"\n',  # the database: found
            "engine/c.cpp": '#include "wind/gust.h"\n',  # same level: found
            "engine/i.cpp": 'bool u = code == "UBC";\n',  # a code's text: found
            "wind/j.cpp": 'bool w = code == "Wisconsin";\n',  # found
            "wind/gust.cpp": 'QString key = "UBC";\n',  # the table's key: not found
            "shell/d.cpp": '#include "shell/ui/mainwindow.h"\n',  # window: found
            "shell/ui/e.cpp": '#include "shell/ui/f.h"\n#include "engine/b.h"\n',
            "updater/g.cpp": '#include "catalogue/database.h"\n',  # found
        }
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        found = sorted(p.split(":")[0] for p in problems(root))
        want = ["engine/c.cpp", "engine/h.cpp", "engine/i.cpp", "shell/d.cpp", "units/a.h",
                "updater/g.cpp", "wind/j.cpp"]
        if found != want:
            print(f"self test: found {found}, want {want}")
            return 1
    return 0


def main():
    if self_test():
        return 1
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(problems(root))
    for p in found:
        print(p)
    if found:
        print("Folder order, bottom up: " + " < ".join("/".join(l) for l in LEVELS))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
