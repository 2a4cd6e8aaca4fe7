#pragma once

#include "roots/difference.h"
#include "roots/zero_sink.h"

namespace schnittpunkt {

// Follows a run of samples of one sign across columns and hands each turn toward the axis (a
// lowest sample between two higher ones, equal neighbours allowed) to resolve_turn.
class TurnWalk {
  public:
    TurnWalk(Difference& difference, ZeroSink& zeros) : difference_(difference), zeros_(zeros) {}

    void feed(const Sample& s);  // a defined, nonzero sample; one equal to the last is ignored
    void reset() { active_ = false; }

  private:
    Difference& difference_;
    ZeroSink& zeros_;
    bool active_ = false;
    bool descending_ = false;
    double side_ = 1.0;
    Sample previous_;
    Sample before_low_;
    Sample low_;
};

}  // namespace schnittpunkt
