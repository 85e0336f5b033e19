#!/usr/bin/env python3
"""Every duplicate score a declaring side can make or concede, from the
laws' scoring table, one line per set: made / penalty, not vulnerable /
vulnerable, the scores ascending.

Written on its own from the scoring rules (per trick taken), not from the
program's code: run it to rebuild possible_scores.txt."""

# Points per odd trick: clubs and diamonds 20, hearts and spades 30,
# notrump 40 for the first and 30 for the others.
def odd_trick_points(strain, n):
    if strain in "CD":
        return 20 * n
    if strain in "HS":
        return 30 * n
    return 40 + 30 * (n - 1) if n else 0


def score(level, strain, mult, tricks, vul):
    """Declarer's score (negative when the contract fails)."""
    need = level + 6
    if tricks >= need:
        contract = odd_trick_points(strain, level) * mult
        s = contract
        s += (500 if vul else 300) if contract >= 100 else 50
        if level == 6:
            s += 750 if vul else 500
        if level == 7:
            s += 1500 if vul else 1000
        over = tricks - need
        if mult == 1:
            s += over * (20 if strain in "CD" else 30)
        else:
            s += over * (200 if vul else 100) * (mult // 2)
            s += 50 if mult == 2 else 100
        return s
    down = need - tricks
    if mult == 1:
        return -down * (100 if vul else 50)
    if vul:
        table = [200] + [300] * 12
    else:
        table = [100, 200, 200] + [300] * 10
    return -sum(table[:down]) * (mult // 2)


def main():
    sets = {}
    for vul in (False, True):
        made, penalty = set(), set()
        for level in range(1, 8):
            for strain in "CDHSN":
                for mult in (1, 2, 4):
                    for tricks in range(14):
                        s = score(level, strain, mult, tricks, vul)
                        (made if s > 0 else penalty).add(abs(s))
        sets[("made", vul)] = sorted(made)
        sets[("penalty", vul)] = sorted(penalty)
    for kind in ("made", "penalty"):
        for vul in (False, True):
            name = kind + (" vulnerable" if vul else " not-vulnerable")
            print(name + ":", " ".join(str(s) for s in sets[(kind, vul)]))


main()
