/*
 * Measures samples as heights above the axis on their own side and passes a fall followed by a
 * rise to resolve_turn; a change of sign starts a new run.
 */
#include "roots/turn_walk.h"

#include "roots/turning_point.h"

namespace schnittpunkt {

void TurnWalk::feed(const Sample& s) {
    const double side = s.y > 0.0 ? 1.0 : -1.0;
    if (!active_ || side != side_) {
        active_ = true;
        descending_ = false;
        side_ = side;
        previous_ = s;
        return;
    }
    if (s.x == previous_.x) return;
    const double height = side_ * s.y;
    const double previous_height = side_ * previous_.y;
    // Equal heights take neither branch: in 3, 1, 1, 2 the first 1 stays the low and the 2 closes
    // the turn.
    if (height < previous_height) {
        descending_ = true;
        before_low_ = previous_;
        low_ = s;
    } else if (height > previous_height && descending_) {
        descending_ = false;
        resolve_turn(difference_, before_low_, low_, s, zeros_);
    }
    previous_ = s;
}

}  // namespace schnittpunkt
