#pragma once

#include <arb.h>

#include <array>
#include <cstdint>

namespace schnittpunkt {

// Whether the function has a value at every x of the enclosed range, at none, or at some
// (a domain edge, a pole, or a range too wide to tell).
enum class Definedness : uint8_t { Defined, Undecided, Undefined };

// The working precision in bits and how many Taylor terms are carried (1 = the value only,
// 2 = with the first derivative, up to 9 = to the eighth).
struct EnclosureFormat {
    long precision = 64;
    int terms = 1;
};

// A function of x over a range X: term k encloses f^(k)(t) / k! for every t in X where f is
// defined; where it is defined only in part, the terms cover that part. A term that cannot be
// bounded (a derivative at a kink, a pole) is indeterminate, so it never excludes 0.
// continuous() holds where f is continuous on its domain within X and that domain has no gap
// from a pole or a jump.
class Enclosure {
  public:
    static constexpr int kMaxTerms = 9;
    static constexpr long kMinPrecision = 64;
    static constexpr long kMaxPrecision = 4096;

    // The exact constant 0.
    Enclosure();
    // The exact constant v: a number as the engine reads it.
    Enclosure(double v, EnclosureFormat format);
    // The variable x over the ball x_range.
    static Enclosure variable(const arb_t x_range, EnclosureFormat format);
    // The variable x over [lo, hi].
    static Enclosure variable(const arf_t lo, const arf_t hi, EnclosureFormat format);
    // An enclosure that tells nothing: no value known, no continuity (what a spent budget gives).
    static Enclosure unknown(EnclosureFormat format);

    Enclosure(const Enclosure& other);
    Enclosure(Enclosure&& other) noexcept;
    Enclosure& operator=(const Enclosure& other);
    Enclosure& operator=(Enclosure&& other) noexcept;
    ~Enclosure();

    int terms() const { return terms_; }
    long precision() const { return precision_; }
    EnclosureFormat format() const { return {precision_, terms_}; }
    Definedness definedness() const { return definedness_; }
    bool continuous() const { return continuous_; }

    const arb_struct* value() const { return &series_[0]; }
    const arb_struct* term(int k) const { return &series_[k]; }
    arb_srcptr series() const { return series_.data(); }
    arb_ptr series() { return series_.data(); }

    // Defined over all of X and its value certainly not 0.
    bool excludes_zero() const;

    // An empty result of the given format, defined and continuous, all terms 0.
    explicit Enclosure(EnclosureFormat format);
    void set_definedness(Definedness d) { definedness_ = d; }
    void set_continuous(bool c) { continuous_ = c; }
    // Marks the terms from `first` on as unknown.
    void forget_terms_from(int first);
    // The constant c (given as an exact ball) with all derivatives 0.
    void set_constant(const arb_t c);

  private:
    std::array<arb_struct, kMaxTerms> series_;
    int terms_ = 1;
    long precision_ = kMinPrecision;
    Definedness definedness_ = Definedness::Defined;
    bool continuous_ = true;
};

// The format of a result of a and b: the higher precision, the fewer terms.
EnclosureFormat joint_format(const Enclosure& a, const Enclosure& b);

// The flags of a result of a and b before the operation adds its own: the weaker
// definedness, continuous only where both are.
void join_flags(Enclosure& result, const Enclosure& a, const Enclosure& b);

// Arb keeps caches (constants, precomputed tables) per thread: a thread that computed
// enclosures calls this before it ends, so that they are freed.
void release_thread_caches();

}  // namespace schnittpunkt
