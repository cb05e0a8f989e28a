#!/usr/bin/env python3
"""Assemble the packaged category content from its sources.

Reads assets-src/categories.json (the display order, ids, item types and the
emoji categories' titles) and assets-src/words/<key>.json (one word list per
word category, with its titles), checks every word list against the content
rules, and writes:

  assets/CategoryDefs/category-defs-<lang>.json
  assets/CategoryWords/category-words-<lang>.json

Every problem is reported as "<file>: <key>: <rule>" and the script exits 1
without writing anything. With --check it writes nothing and also fails when
the committed outputs differ from what the sources give.
"""

import argparse
import json
import os
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MIN_WORDS = 100
MAX_LETTERS = 11
MIN_SHORT_WORDS = 15
SHORT_WORD_LETTERS = 8
BINGO_LETTERS = "BINGO"
MIN_WORDS_PER_BINGO_LETTER = 10
MAX_TITLE_LENGTH = 20
# The animal list must stay playable on the early levels, where the board
# generator skips the collective and scientific words below.
MIN_ORDINARY_ANIMAL_WORDS = 60
ANIMALS_LATE_APPEARANCE_WORDS = set("""
PACK POD HERD FOAL COLT FILLY BULL BRED KINE TOM SOW KIT GAZE JILL JACK FRY
SHOAL HOB SMACK CATTLE AVES BOVINAE CANIDAE CETACEA EQUIDAE QUEEN PORCINE
COLONY NEST BAND LEPORINE HEMBRA MACHO CRIA CAMELID BUCK DOE COFFLE DROVE PACE
TROOP FLANGE CETE SCHOOL SLEUTH CAST CLUSTER DRIFT ERST GRIST HIVE SWARM DRONE
LARVA PUPA FLUTTER RABBLE CATERPILLAR MOLLY KING CLUTTER KINDLE LITTER FELINE
RATITE PILLOW YOKE TEAM OXEN FLOCK TRIBE GULP FLIGHT CANINE CANCRINE ZOEA
JENNY JIMMY SEGE BASK HATCHLING CUCKOO CURLEW CROCODILE COD CORMORANT CHAMOIS
BINTURONG DUCKLING ELAND CHARM MAGGOT ARMY TADPOLE POLLIWOG FROGLET GNAT
GANDER INFANT
""".split())

# Capital letters a word may use: the basic Latin ones and the accented
# capitals of Spanish and French.
ALLOWED_LETTERS = set("ABCDEFGHIJKLMNOPQRSTUVWXYZ") | set("ÁÀÂÄÇÉÈÊËÍÎÏÑÓÔÖÚÙÛÜŸŒ")


def shown_path(path):
    rel = os.path.relpath(path, ROOT)
    return path if rel.startswith("..") else rel


class Problems:
    def __init__(self):
        self.items = []

    def add(self, path, key, rule):
        self.items.append(f"{shown_path(path)}: {key}: {rule}")

    def __bool__(self):
        return bool(self.items)


def load_json(path, problems):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        problems.add(path, "-", "file is missing")
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        problems.add(path, "-", f"not valid UTF-8 JSON ({e})")
    return None


def check_title(path, key, titles, languages, problems):
    if not isinstance(titles, dict):
        problems.add(path, key, "titles must be an object with one title per language")
        return
    for lang in languages:
        title = titles.get(lang)
        if not isinstance(title, str) or not title.strip():
            problems.add(path, f"{key}.titles.{lang}", "title is missing or empty")
        elif len(title) > MAX_TITLE_LENGTH:
            problems.add(path, f"{key}.titles.{lang}",
                         f"title is longer than {MAX_TITLE_LENGTH} characters")
        elif not unicodedata.is_normalized("NFC", title):
            problems.add(path, f"{key}.titles.{lang}", "title is not in NFC form")


def word_problem(word):
    """The first rule a single word breaks, or None."""
    if not isinstance(word, str):
        return "word is not a string"
    if word == "":
        return "word is empty"
    if not unicodedata.is_normalized("NFC", word):
        return "word is not in NFC form (one precomposed code point per letter)"
    if word != word.upper():
        return "word is not in upper case"
    if word[0] == " " or word[-1] == " ":
        return "word starts or ends with a blank"
    if "  " in word:
        return "word has two blanks in a row"
    for ch in word:
        if ch != " " and ch not in ALLOWED_LETTERS:
            return f"character {ch!r} (U+{ord(ch):04X}) is not an allowed letter"
    letters = len(word.replace(" ", ""))
    if letters > MAX_LETTERS:
        return f"word has {letters} letters, more than {MAX_LETTERS}"
    return None


def check_word_list(path, words_key, lang, words, problems):
    where = f"{words_key}.{lang}"
    if not isinstance(words, list):
        problems.add(path, where, "word list must be an array of strings")
        return
    seen = set()
    for word in words:
        bad = word_problem(word)
        if bad:
            problems.add(path, f"{where} {word!r}", bad)
            continue
        if word in seen:
            problems.add(path, f"{where} {word!r}", "duplicate word")
        seen.add(word)
    if len(seen) < MIN_WORDS:
        problems.add(path, where, f"has {len(seen)} distinct words, fewer than {MIN_WORDS}")
    short = sum(1 for w in seen if len(w.replace(" ", "")) <= SHORT_WORD_LETTERS)
    if short < MIN_SHORT_WORDS:
        problems.add(path, where, f"has {short} words of {SHORT_WORD_LETTERS} letters or fewer, "
                                  f"fewer than {MIN_SHORT_WORDS}")
    for letter in BINGO_LETTERS:
        count = sum(1 for w in seen if letter in w)
        if count < MIN_WORDS_PER_BINGO_LETTER:
            problems.add(path, where, f"has {count} words with the letter {letter}, "
                                      f"fewer than {MIN_WORDS_PER_BINGO_LETTER}")
    if words_key == "ANIMALS":
        ordinary = len(seen - ANIMALS_LATE_APPEARANCE_WORDS)
        if ordinary < MIN_ORDINARY_ANIMAL_WORDS:
            problems.add(path, where, f"has {ordinary} words outside the late-appearance list, "
                                      f"fewer than {MIN_ORDINARY_ANIMAL_WORDS}")


def read_categories(path, problems):
    doc = load_json(path, problems)
    if doc is None:
        return None, None
    languages = doc.get("languages")
    categories = doc.get("categories")
    if not isinstance(languages, list) or not languages:
        problems.add(path, "languages", "must be a non-empty array of language codes")
        return None, None
    if not isinstance(categories, list) or not categories:
        problems.add(path, "categories", "must be a non-empty array")
        return None, None
    keys, ids = set(), {}
    for i, cat in enumerate(categories):
        key = cat.get("key") if isinstance(cat, dict) else None
        if not isinstance(key, str) or not key:
            problems.add(path, f"categories[{i}]", "category has no key")
            continue
        if key in keys:
            problems.add(path, key, "duplicate category key")
        keys.add(key)
        if cat.get("itemType") not in (0, 1):
            problems.add(path, key, "itemType must be 0 (words) or 1 (emojis)")
        if "subs" in cat and cat["subs"] not in (0, 1):
            problems.add(path, key, "subs must be 0 or 1")
        cat_ids = cat.get("ids")
        if not isinstance(cat_ids, dict):
            problems.add(path, key, "ids must map each language to an integer id")
            continue
        for lang in languages:
            cid = cat_ids.get(lang)
            if not isinstance(cid, int) or isinstance(cid, bool):
                problems.add(path, f"{key}.ids.{lang}", "id is missing or not an integer")
            elif cid in ids:
                problems.add(path, f"{key}.ids.{lang}", f"id {cid} is also used by {ids[cid]}")
            else:
                ids[cid] = f"{key}.ids.{lang}"
        if cat.get("itemType") == 1:
            check_title(path, key, cat.get("titles"), languages, problems)
    return languages, categories


def build(categories_path, words_dir, problems):
    languages, categories = read_categories(categories_path, problems)
    if categories is None:
        return None
    defs = {lang: {} for lang in languages}
    words_out = {lang: {} for lang in languages}
    word_keys = set()
    for cat in categories:
        key = cat.get("key")
        if not isinstance(key, str):
            continue
        item_type = cat.get("itemType")
        if item_type == 0:
            word_keys.add(key)
            words_key = key.upper()
            path = os.path.join(words_dir, key + ".json")
            doc = load_json(path, problems)
            if doc is None:
                continue
            if not isinstance(doc, dict):
                problems.add(path, key, "must be an object with titles and one list per language")
                continue
            extra = set(doc) - {"titles"} - set(languages)
            for name in sorted(extra):
                problems.add(path, name, "unexpected property")
            titles = doc.get("titles")
            check_title(path, key, titles, languages, problems)
            for lang in languages:
                if lang not in doc:
                    problems.add(path, f"{words_key}.{lang}", "word list is missing")
                    continue
                check_word_list(path, words_key, lang, doc[lang], problems)
                if isinstance(doc[lang], list):
                    words_out[lang][words_key] = doc[lang]
        else:
            titles = cat.get("titles") or {}
            words_key = None
        for lang in languages:
            entry = {}
            title = titles.get(lang) if isinstance(titles, dict) else None
            entry["title"] = title
            entry["id"] = (cat.get("ids") or {}).get(lang)
            if words_key:
                entry["wordsKey"] = words_key
            entry["itemType"] = item_type
            if cat.get("subs") == 1:
                entry["subs"] = 1
            defs[lang][key] = entry
    if os.path.isdir(words_dir):
        for name in sorted(os.listdir(words_dir)):
            if name.endswith(".json") and name[:-5] not in word_keys:
                problems.add(os.path.join(words_dir, name), name[:-5],
                             "no word category of that key in categories.json")
    outputs = {}
    for lang in languages:
        outputs[os.path.join("CategoryDefs", f"category-defs-{lang}.json")] = defs[lang]
        outputs[os.path.join("CategoryWords", f"category-words-{lang}.json")] = words_out[lang]
    return outputs


def render(doc):
    return json.dumps(doc, ensure_ascii=False, indent=2) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--categories", default=os.path.join(ROOT, "assets-src", "categories.json"))
    parser.add_argument("--words", default=os.path.join(ROOT, "assets-src", "words"))
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when the outputs are not up to date")
    args = parser.parse_args()

    problems = Problems()
    outputs = build(args.categories, args.words, problems)
    if not problems and args.check:
        for rel, doc in outputs.items():
            path = os.path.join(args.out, rel)
            try:
                with open(path, encoding="utf-8") as f:
                    current = f.read()
            except FileNotFoundError:
                current = None
            if current != render(doc):
                problems.add(path, "-", "out of date: run scripts/build-content.py")
    if problems:
        for line in problems.items:
            print(line, file=sys.stderr)
        print(f"{len(problems.items)} content problem(s)", file=sys.stderr)
        return 1
    if not args.check:
        for rel, doc in outputs.items():
            path = os.path.join(args.out, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(render(doc))
            print(f"wrote {shown_path(path)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
