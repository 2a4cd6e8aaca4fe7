/*
 * Owns one Arb number per object, so that balls can be copied, moved and destroyed like plain
 * values.
 */
#pragma once

#include <arb.h>

namespace schnittpunkt {

// An Arb ball with value semantics.
class Ball {
  public:
    Ball() { arb_init(v_); }
    Ball(const Ball& o) : Ball() { arb_set(v_, o.v_); }
    // Initialised before the swap, so the moved-from ball keeps a valid number for its destructor.
    Ball(Ball&& o) noexcept : Ball() { arb_swap(v_, o.v_); }
    Ball& operator=(const Ball& o) {
        arb_set(v_, o.v_);
        return *this;
    }
    Ball& operator=(Ball&& o) noexcept {
        arb_swap(v_, o.v_);
        return *this;
    }
    ~Ball() { arb_clear(v_); }

    const arb_struct* get() const { return v_; }
    arb_struct* get() { return v_; }

  private:
    arb_t v_;
};

}  // namespace schnittpunkt
