#!/usr/bin/env python3
"""Writes what the fuzz targets start from, taken from the shipped data so that it never goes
stale: seed inputs for the scene target ("<asset path>\\n<text>", one per shipped scene, prefab and
project file) and a dictionary per target of the field names and names the files hold.

usage: seeds.py ASSETS_DIR SAVE_DB OUT_DIR   (writes OUT_DIR/seeds/scenes/ and OUT_DIR/*.dict)
"""
import json
import pathlib
import sqlite3
import sys


def words(value, out):
    """Every object key and every string of a JSON value, as the fuzzer should write them."""
    if isinstance(value, dict):
        for key, item in value.items():
            out.add(json.dumps(key))
            words(item, out)
    elif isinstance(value, list):
        for item in value:
            words(item, out)
    elif isinstance(value, str) and len(value) < 64 and not value.startswith("#"):  # no colours
        out.add(json.dumps(value))


def json_words(files):
    out = set()
    for path in files:
        try:
            words(json.loads(path.read_text()), out)
        except ValueError:
            pass  # a shipped file the loader refuses is the loader's business, not the dictionary's
    return out


def write_dict(path, entries):
    def quoted(text):
        return '"' + "".join(c if c.isprintable() and c not in '"\\' else "\\x%02x" % b
                             for c in text for b in c.encode()) + '"'
    path.write_text("".join(quoted(entry) + "\n" for entry in sorted(entries)))


def main(assets, save, out):
    assets, out = pathlib.Path(assets), pathlib.Path(out)
    below = lambda *folders: sorted(p for f in folders for p in (assets / f).rglob("*.json"))
    scene_files = [assets / "project.json"] + below("scenes", "prefabs")

    seeds = out / "seeds" / "scenes"
    seeds.mkdir(parents=True, exist_ok=True)
    for path in scene_files:
        relative = path.relative_to(assets).as_posix()
        (seeds / relative.replace("/", "_")).write_bytes(relative.encode() + b"\n" + path.read_bytes())

    write_dict(out / "scenes.dict", json_words(scene_files))
    write_dict(out / "animations.dict", json_words(below("animations")))
    write_dict(out / "sounds.dict", json_words(below("sounds")))
    write_dict(out / "json.dict", json_words(below(".")) | {"true", "false", "null", "\\u", "1e400", "-0"})
    with sqlite3.connect(save) as db:
        keys = {key for (key,) in db.execute("SELECT key FROM store")}
        schema = {sql for (sql,) in db.execute("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL")}
    write_dict(out / "store.dict", keys | schema | {"int", "float", "SQLite format 3\0", "store"})


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
