#!/usr/bin/env python3
"""Checks how the program's sources depend on each other, from their #include lines.

Usage: check_dependencies.py SOURCE_ROOT

1. No file of ui/ outside ui/accessibility/ includes a header of ui/accessibility/: what screen
   readers are told listens to the windows, and the windows never name it.
2. No two units depend on each other in a loop. A unit is a header and a source of the same name
   in the same folder (a lone header is a unit too); it depends on every unit that either of its
   files includes.

Every finding names the files and lines of the includes behind it. The exit status is 1 when
there is a finding, 0 when there is none.
"""
import os
import re
import sys
from collections import defaultdict

# The folders of the program's sources; each is also an include root of the build.
SOURCE_FOLDERS = ("app", "ui", "data")
ACCESSIBILITY_FOLDER = "ui/accessibility"
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


class Include:
    """One #include line that names a file of the sources."""

    def __init__(self, source, line, written, target):
        self.source = source  # the including file, relative to the root, with "/"
        self.line = line
        self.written = written  # as the line spells it
        self.target = target  # the included file, relative to the root

    def __str__(self):
        return f'{self.source}:{self.line} includes "{self.written}"'


def unit_of(path):
    """The unit a file belongs to: its folder and its name without the suffix."""
    return os.path.splitext(path)[0]


def source_files(root):
    found = []
    for folder in SOURCE_FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.relpath(os.path.join(directory, name), root)
                    found.append(path.replace(os.sep, "/"))
    return sorted(found)


def resolve(root, source, written, known):
    """The file an #include "written" in `source` reads, as the compiler finds it: beside the
    including file first, then in each include root. None for a file that is not one of the
    sources (generated headers, for example)."""
    candidates = [os.path.join(os.path.dirname(source), written)]
    candidates += [os.path.join(folder, written) for folder in SOURCE_FOLDERS]
    for candidate in candidates:
        path = os.path.normpath(candidate).replace(os.sep, "/")
        if path in known:
            return path
    return None


def includes_of(root):
    files = source_files(root)
    known = set(files)
    found = []
    for source in files:
        with open(os.path.join(root, source), encoding="utf-8") as text:
            for number, line in enumerate(text, start=1):
                match = INCLUDE_LINE.match(line)
                if not match:
                    continue
                target = resolve(root, source, match.group(1), known)
                if target is not None:
                    found.append(Include(source, number, match.group(1), target))
    return files, found


def accessibility_includes(includes):
    """Includes of an accessibility header from a file of ui/ outside ui/accessibility/."""
    def inside(path):
        return path.startswith(ACCESSIBILITY_FOLDER + "/")

    return [include for include in includes
            if include.source.startswith("ui/") and not inside(include.source)
            and inside(include.target)]


def unit_loops(includes):
    """The groups of units that depend on each other in a loop, each as (units, includes), the
    includes being those between units of the group. Tarjan's strongly connected components."""
    edges = defaultdict(list)
    for include in includes:
        source, target = unit_of(include.source), unit_of(include.target)
        if source != target:
            edges[source].append(include)
    nodes = sorted(set(edges) | {unit_of(i.target) for i in includes})

    index_of, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(unit):
        # An explicit stack of (unit, next edge to follow), so that deep chains need no recursion.
        work = [(unit, 0)]
        index_of[unit] = low[unit] = len(index_of)
        stack.append(unit)
        on_stack.add(unit)
        while work:
            current, position = work[-1]
            outgoing = edges.get(current, [])
            if position < len(outgoing):
                work[-1] = (current, position + 1)
                following = unit_of(outgoing[position].target)
                if following not in index_of:
                    index_of[following] = low[following] = len(index_of)
                    stack.append(following)
                    on_stack.add(following)
                    work.append((following, 0))
                elif following in on_stack:
                    low[current] = min(low[current], index_of[following])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[current])
            if low[current] == index_of[current]:
                group = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.add(member)
                    if member == current:
                        break
                if len(group) > 1:
                    groups.append(group)

    for node in nodes:
        if node not in index_of:
            visit(node)

    loops = []
    for group in groups:
        between = [include for include in includes
                   if unit_of(include.source) in group and unit_of(include.target) in group
                   and unit_of(include.source) != unit_of(include.target)]
        loops.append((sorted(group), between))
    return sorted(loops, key=lambda loop: loop[0])


def shortest_loops(units, between):
    """For each unit of a tangle, the shortest loop through it, as the includes that make it;
    each loop once, shortest first."""
    following = defaultdict(list)
    for include in sorted(between, key=lambda i: (i.source, i.line)):
        following[unit_of(include.source)].append(include)
    loops = {}
    for start in units:
        # Breadth first from `start` until the way leads back to it.
        reached = {start: []}
        frontier = [start]
        found = None
        while frontier and found is None:
            next_frontier = []
            for unit in frontier:
                for include in following[unit]:
                    target = unit_of(include.target)
                    if target == start:
                        found = reached[unit] + [include]
                        break
                    if target not in reached:
                        reached[target] = reached[unit] + [include]
                        next_frontier.append(target)
                if found is not None:
                    break
            frontier = next_frontier
        if found is not None:
            # The same loop seen from another of its units starts elsewhere: key it by its units.
            key = frozenset(unit_of(include.source) for include in found)
            loops.setdefault(key, found)
    return sorted(loops.values(), key=lambda loop: (len(loop), [str(i) for i in loop]))


def findings(root):
    """The report lines, empty when the sources keep both rules."""
    files, includes = includes_of(root)
    if not includes:
        # A tree whose includes this reader cannot see would pass every rule: that is no pass.
        return [f"no #include of a source file found in {len(files)} files under {root}"]
    report = []
    for include in accessibility_includes(includes):
        report.append(f"{include}: only ui/accessibility/ itself may include its headers")
    for units, between in unit_loops(includes):
        for loop in shortest_loops(units, between):
            path = [unit_of(include.source) for include in loop] + [unit_of(loop[0].source)]
            report.append("units that depend on each other in a loop: " + " -> ".join(path))
            report += [f"    {include}" for include in loop]
    return report


def main(arguments):
    if len(arguments) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    report = findings(arguments[1])
    for line in report:
        print(line)
    if report:
        return 1
    print(f"no accessibility header is included from the windows, and no units depend on each "
          f"other in a loop ({', '.join(SOURCE_FOLDERS)})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
