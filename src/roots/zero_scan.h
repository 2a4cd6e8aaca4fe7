#pragma once

#include <atomic>
#include <cstdint>

#include "range/plot_range.h"
#include "roots/difference.h"
#include "roots/zero_sink.h"

namespace schnittpunkt {

struct ScanOptions {
    // Turning points: touching zeros and two zeros in one column. Off only to compare with.
    bool turning_points = true;
    // Set from another thread to end the scan early.
    const std::atomic<bool>* cancel = nullptr;
};

// Walks `columns` pixel columns from x_min to x_max and hands every zero of the remembered
// difference to `zeros`, in scan order.
void scan_for_zeros(Difference& difference, const PlotRange& range, int32_t columns,
                    ZeroSink& zeros, ScanOptions options = {});

}  // namespace schnittpunkt
