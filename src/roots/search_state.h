#pragma once

#include <deque>
#include <vector>

#include "roots/counted_function.h"
#include "roots/proven_zero.h"

namespace schnittpunkt {

struct Piece {
    Dyadic lo;
    Dyadic hi;
    long precision;
};

struct Span {
    Dyadic lo;
    Dyadic hi;
};

// A zero found: `isolated` where a piece of its own was shown to hold exactly this one (two
// such rows may touch and still be two zeros); otherwise a point or the narrowest piece.
struct FoundZero {
    ProvenZero zero;
    bool isolated;
    // A point where D is exactly 0: a row joined with it takes its text.
    bool exact = false;
};

// What the search has settled so far, and the pieces still open, widest first.
struct SearchState {
    CountedFunction d;
    Dyadic x_min;
    Dyadic x_max;
    Dyadic smallest_width;
    std::deque<Piece> open;
    std::vector<FoundZero> rows;
    std::vector<Span> zero_intervals;
    std::vector<Span> undecided;
};

// Cuts from both ends of a zero that is no isolated one what is shown free of zeros, until its
// text is certain: a narrowest piece of a wide range is wider than the text's last digit.
// Undecided when the budget ran out first; NoZero when what is left is shown free after all.
enum class Sharpened { Row, NoZero, Undecided };
Sharpened sharpen_cluster(SearchState& state, ProvenZero& zero);

// Settles the piece, or splits it into two open pieces.
void search_piece(SearchState& state, const Piece& piece);

}  // namespace schnittpunkt
