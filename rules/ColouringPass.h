#pragma once

// The colouring pass for one position of a hand: it recognises melds by position only, three
// neighbouring cards on screen, and marks cards with a meld colour (IsInGroup) and kind (CardGroup:
// 1 set, 2 run). Written once as a template so the seat (on its cards) and the layout check (on a
// sketch of a layout) run exactly the same rules.
//
// Hand provides: int size(); int rank(i); int suit(i); int group(i); int kind(i);
// void mark(i, group, kind); void clear(i) (markers cleared and the meld colour hidden).
// Returns true when the card at `index` ends in a meld; the caller then shows and records it.
template <class Hand>
bool colourPosition(Hand& hand, int index, int& groupColor, bool isEndGame) {
    const int n = hand.size();
    const int i = index;
    auto isSet = [&](int x, int y, int z) {
        return hand.rank(x) == hand.rank(y) && hand.rank(y) == hand.rank(z);
    };
    auto isRun = [&](int x, int y, int z) {
        return hand.suit(x) == hand.suit(y) && hand.suit(y) == hand.suit(z) &&
               hand.rank(y) == hand.rank(x) + 1 && hand.rank(z) == hand.rank(y) + 1;
    };
    auto isFree = [&](int x) { return hand.group(x) == -1; };
    auto newMeld = [&](int kind, int x, int y, int z) {
        hand.mark(x, groupColor, kind);
        hand.mark(y, groupColor, kind);
        hand.mark(z, groupColor, kind);
        ++groupColor;
    };
    auto join = [&](int left, int kind) {
        hand.mark(i, hand.group(left), kind);
        groupColor = hand.group(left) + 1;
    };
    // B1, P, N1 rising: start a run, or carry the run of B1 on through P and N1.
    auto runAcross = [&]() {
        const int b1 = i - 1, n1 = i + 1;
        if (isFree(b1)) {
            newMeld(2, i, n1, b1);
            return true;
        }
        if (hand.kind(b1) == 2) {
            hand.mark(i, hand.group(b1), 2);
            hand.mark(n1, hand.group(b1), 2);
            groupColor = hand.group(b1) + 1;
            return true;
        }
        return false;
    };

    if (!isEndGame) hand.clear(i);

    if (i == 0) {
        if (n < 3) return false;
        if (isSet(0, 1, 2)) {
            for (int x = 0; x < 3; ++x)
                hand.mark(x, 0, 1);
            groupColor = 1;
            return true;
        }
        if (isRun(0, 1, 2)) {
            newMeld(2, 0, 1, 2);
            return true;
        }
        hand.clear(i);
        return false;
    }

    if (i == n - 1) {
        if (n < 3) return false;
        const int b1 = i - 1, b2 = i - 2;
        for (int kind : {1, 2}) {
            if (kind == 1 ? !isSet(b2, b1, i) : !isRun(b2, b1, i)) continue;
            if (isFree(b1) && isFree(b2)) {
                newMeld(kind, i, b1, b2);
                return true;
            }
            if (hand.kind(b1) == kind) {
                join(b1, kind);
                return true;
            }
            hand.clear(i);
            return false;
        }
        hand.clear(i);
        return false;
    }

    const int b1 = i - 1, b2 = i - 2, n1 = i + 1, n2 = i + 2;
    if (i >= 2) {
        // a and b: P closes a set or a run with its two left neighbours.
        for (int kind : {1, 2}) {
            if (kind == 1 ? !isSet(b2, b1, i) : !isRun(b2, b1, i)) continue;
            if (isFree(b1) && isFree(b2)) {
                newMeld(kind, i, b1, b2);
                return true;
            }
            if (hand.kind(b1) == kind) {
                join(b1, kind);
                return true;
            }
        }
        // c: P in the middle of a run.
        if (isRun(b1, i, n1) && runAcross()) return true;
    }
    // d: P in the middle of a set.
    if (isSet(b1, i, n1)) {
        if (isFree(b1)) {
            newMeld(1, i, n1, b1);
            return true;
        }
        if (hand.kind(b1) == 1) {
            join(b1, 1);
            return true;
        }
    }
    // e: no room for P to open a meld to its right.
    if (i >= n - 2) return false;
    // f: P opens a set.
    if (isSet(i, n1, n2)) {
        if (isFree(i)) {
            newMeld(1, i, n1, n2);
            return true;
        }
        if (hand.kind(i) == 1) {
            hand.mark(n1, hand.group(i), hand.kind(n1));
            hand.mark(n2, hand.group(i), hand.kind(n2));
            groupColor = hand.group(i) + 1;
            return true;
        }
    }
    // g: the middle-of-a-run test again; it only decides at the second position, where c is skipped.
    if (isRun(b1, i, n1) && runAcross()) return true;
    // h: P opens a run.
    if (isRun(i, n1, n2)) {
        if (isFree(i)) {
            newMeld(2, i, n1, n2);
            return true;
        }
        if (hand.kind(i) == 2) {
            hand.mark(n1, hand.group(i), 2);
            hand.mark(n2, hand.group(i), 2);
            groupColor = hand.group(i) + 1;
            return true;
        }
    }
    return false;
}
