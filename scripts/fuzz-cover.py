#!/usr/bin/env python3
"""Minimises a fuzz target's corpus to tens of files.

    fuzz-cover.py PROGRAM OUT_DIR IN_DIR... [-- LIBFUZZER_FLAG...]

libFuzzer's own merge (-merge=1) keeps every input that adds an edge, smallest first, which
leaves hundreds of files. This runs that merge first, then measures each kept input's edges alone
(one merge of that one file), and keeps a greedy cover: the input that covers the most edges not
yet covered (the smaller on a tie), until every edge is covered or FUZZ_CORPUS_MAX inputs
(default 50) are kept; the last few hundred edges each need an input of their own, mostly one
per parser error, and would multiply the corpus for little. OUT_DIR is replaced by the chosen
inputs, each named by the SHA-1 of its bytes as libFuzzer names them. FUZZ_JOBS inputs are
measured at once (default 4)."""
import concurrent.futures
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile


def merge(program, flags, control, out_dir, in_dirs, check=True):
    subprocess.run([program, "-merge=1", "-use_counters=0", "-close_fd_mask=3", f"-merge_control_file={control}",
                    *flags, out_dir, *in_dirs], check=check, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def edges_of(control):
    """The edges of each input of a merge control file, by input index: the first input's are
    all of its own, each later one's only those no earlier input reached."""
    with open(control) as f:
        lines = f.read().splitlines()
    if len(lines) < 2:
        return {}
    count = int(lines[0])
    found = {}
    for line in lines[2 + count:]:
        kind, _, rest = line.partition(" ")
        if kind == "COV":
            index, *edges = rest.split()
            found[int(index)] = set(map(int, edges))
    return found


def main(argv):
    flags = argv[argv.index("--") + 1:] if "--" in argv else []
    args = argv[:argv.index("--")] if "--" in argv else argv
    program, out_dir, in_dirs = args[0], args[1], args[2:]
    jobs = int(os.environ.get("FUZZ_JOBS", "4"))
    limit = int(os.environ.get("FUZZ_CORPUS_MAX", "50"))
    with tempfile.TemporaryDirectory() as work:
        candidates = os.path.join(work, "candidates")
        os.mkdir(candidates)
        merge(program, flags, os.path.join(work, "all.control"), candidates, in_dirs)
        names = sorted(os.listdir(candidates))

        def measure(name):
            alone = os.path.join(work, "alone-" + name)
            os.mkdir(alone)
            os.link(os.path.join(candidates, name), os.path.join(alone, name))
            empty = os.path.join(work, "empty-" + name)
            os.mkdir(empty)
            control = os.path.join(work, name + ".control")
            merge(program, flags, control, empty, [alone], check=False)  # a crashing input covers nothing
            return name, edges_of(control).get(0, set()) if os.path.exists(control) else set()

        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            edges = dict(pool.map(measure, names))
        sizes = {n: os.path.getsize(os.path.join(candidates, n)) for n in names}
        uncovered = set().union(*edges.values()) if edges else set()
        total = len(uncovered)
        chosen = []
        while uncovered and len(chosen) < limit:
            best = max(names, key=lambda n: (len(edges[n] & uncovered), -sizes[n]))
            if not edges[best] & uncovered:
                break
            uncovered -= edges[best]
            chosen.append(best)
        shutil.rmtree(out_dir, ignore_errors=True)
        os.makedirs(out_dir)
        for name in chosen:
            with open(os.path.join(candidates, name), "rb") as f:
                data = f.read()
            with open(os.path.join(out_dir, hashlib.sha1(data).hexdigest()), "wb") as f:
                f.write(data)
        share = 100 * (total - len(uncovered)) / total if total else 100
        print(f"{len(chosen)} inputs of {len(names)} cover {share:.0f}% of their edges")


if __name__ == "__main__":
    main(sys.argv[1:])
