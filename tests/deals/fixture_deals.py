#!/usr/bin/env python3
"""Independent model of the deal generator, used only to write the expected
values of generator_test.cpp (boards 1 and 2 of a run started at
13:47:25.61). Suit signs are printed as $ # @ & (spades .. clubs)."""

def lcg(state):
    return (state * 134775813 + 1) & 0xFFFFFFFF

def board(state):
    keys = []
    for _ in range(52):
        state = lcg(state)
        keys.append((state >> 16) % 65535)
    values = []
    for i in range(52):
        above = sum(1 for j in range(52) if keys[j] > keys[i] or (keys[j] == keys[i] and j < i))
        values.append(above + 1)
    hands = [sorted(values[h::4]) for h in range(4)]  # West, North, East, South
    return state, hands

def picture(hands):
    grid = [[' '] * 36 for _ in range(15)]
    letters = "AKQJX98765432"
    signs = "$#@&"
    def suit_text(hand, s):
        cards = [c for c in hand if (c - 1) // 13 == s]
        t = signs[s]
        if cards:
            t += ' ' + ''.join(letters[(c - 1) % 13] for c in cards)
        return t
    def longest(hand):
        return max(sum(1 for c in hand if (c - 1) // 13 == s) for s in range(4))
    def put(row, col, text):
        for k, ch in enumerate(text):
            if 1 <= col + k <= 36:
                grid[row - 1][col + k - 1] = ch
    v = longest(hands[0]) + 10
    for s in range(4):
        put(2 + s, v + 1, suit_text(hands[1], s))
        put(7 + s, 6, suit_text(hands[0], s))
        put(7 + s, v + 11, suit_text(hands[2], s))
        put(12 + s, v + 1, suit_text(hands[3], s))
    put(7, v + 4, 'N'); put(8, v + 1, 'W'); put(8, v + 7, 'E'); put(9, v + 4, 'S')
    return [''.join(r) for r in grid]

state = (13 * 256 + 47) + 65536 * (25 * 256 + 61)
for b in (1, 2):
    state, hands = board(state)
    print("// board", b)
    print("{" + ", ".join(str(c) for h in hands for c in h) + ", 0},")
    for line in picture(hands):
        print('"' + line + '",')
