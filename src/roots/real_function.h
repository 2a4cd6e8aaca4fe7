#pragma once

#include <memory>
#include <type_traits>

namespace schnittpunkt {

// A non-owning reference to a real function of one real variable: copying it copies two
// pointers, and calling it costs one indirect call, so the root finder allocates nothing.
// A default-constructed reference holds no function.
class RealFunction {
  public:
    RealFunction() = default;

    RealFunction(double (*function)(double)) noexcept
        : object_(reinterpret_cast<void*>(function)), call_(function ? &call_pointer : nullptr) {}

    // The callable must outlive every call made through this reference; a temporary passed
    // straight to a function call lives long enough.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, RealFunction> &&
             !std::is_function_v<std::remove_reference_t<F>> &&
             std::is_invocable_r_v<double, F&, double>) RealFunction(F&& function)
    noexcept
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(function)))),
          call_(&call_object<std::remove_reference_t<F>>) {}

    explicit operator bool() const noexcept { return call_ != nullptr; }
    double operator()(double x) const { return call_(object_, x); }

  private:
    static double call_pointer(void* function, double x) {
        return reinterpret_cast<double (*)(double)>(function)(x);
    }
    template <class F>
    static double call_object(void* object, double x) {
        return (*static_cast<F*>(object))(x);
    }

    void* object_ = nullptr;
    double (*call_)(void*, double) = nullptr;
};

}  // namespace schnittpunkt
