#pragma once

namespace schnittpunkt {

// Receives the zeros of the difference in the order in which the scan meets them.
class ZeroSink {
  public:
    virtual ~ZeroSink() = default;
    virtual void add_zero(double x) = 0;
};

}  // namespace schnittpunkt
