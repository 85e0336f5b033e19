#!/usr/bin/env python3
"""Fails when a floor's library needs a symbol that only a library it may not
see defines: a function declared by hand and called across the floors, which
no include tree catches.

    floor_symbols.py NM FLOOR=ARCHIVE=SEEN,SEEN... ...
"""
import subprocess
import sys


def defined_symbols(nm, archive):
    out = subprocess.run([nm, "-C", "--defined-only", "-g", archive], check=True, capture_output=True, text=True)
    # "address type name"; the members' names ("file.o:") and blank lines have fewer fields
    return {f[2] for f in (line.split(None, 2) for line in out.stdout.splitlines()) if len(f) == 3}


def needed_symbols(nm, archive):
    out = subprocess.run([nm, "-C", "-u", archive], check=True, capture_output=True, text=True)
    # "U name"
    return {f[1] for f in (line.split(None, 1) for line in out.stdout.splitlines()) if len(f) == 2 and f[0] == "U"}


def main():
    nm = sys.argv[1]
    floors = []
    for arg in sys.argv[2:]:
        name, archive, seen = arg.split("=")
        floors.append((name, archive, set(seen.split(","))))
    defined = {name: defined_symbols(nm, archive) for name, archive, _ in floors}
    refused = []
    checked = 0
    for name, archive, seen in floors:
        needed = needed_symbols(nm, archive)
        checked += len(needed)
        for sym in sorted(needed):
            where = [other for other, names in defined.items() if sym in names]
            if where and not any(other in seen for other in where):
                refused.append(f"  {name} needs {sym} (defined in {', '.join(where)})")
    if refused:
        print("a floor calls into a floor it does not see:\n" + "\n".join(refused))
        return 1
    print(f"{len(floors)} libraries, {checked} symbols they need, every one from a floor they see")
    return 0


if __name__ == "__main__":
    sys.exit(main())
