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

// Settles the piece, or splits it into two open pieces.
void search_piece(SearchState& state, const Piece& piece);

}  // namespace schnittpunkt
