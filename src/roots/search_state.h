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

// What the search has settled so far, and the pieces still open, widest first.
struct SearchState {
    CountedFunction d;
    Dyadic x_min;
    Dyadic x_max;
    Dyadic smallest_width;
    std::deque<Piece> open;
    std::vector<ProvenZero> rows;
    std::vector<Span> zero_intervals;
    std::vector<Span> undecided;
};

// Settles the piece, or splits it into two open pieces.
void search_piece(SearchState& state, const Piece& piece);

}  // namespace schnittpunkt
