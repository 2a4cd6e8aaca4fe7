/*
 * Keeps ops in one block from the C allocator, owned by a single list and freed with it. Moving
 * hands the block over and leaves the source empty. Reserving or shrinking may relocate the block,
 * so references to ops must not be held across either.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "expr/program.h"

namespace schnittpunkt {

OpList::OpList(OpList&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

OpList& OpList::operator=(OpList&& other) noexcept {
    // Assigning a list to itself would otherwise free the very block it is about to take.
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

OpList::~OpList() {
    std::free(data_);
}

void OpList::reserve(size_t count) {
    static_assert(std::is_trivially_copyable_v<Op>, "ops move by realloc");
    if (count <= capacity_) return;
    if (count > SIZE_MAX / sizeof(Op)) throw std::bad_alloc();
    void* grown = std::realloc(data_, count * sizeof(Op));
    // A failed realloc leaves the old block valid, so the list is unchanged when this throws.
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<Op*>(grown);
    capacity_ = count;
}

void OpList::drop_front(size_t count) {
    if (count == 0) return;
    // Needs count <= size_, or the subtraction wraps. Dropping 2 of 5 ops moves 3 down; the ranges
    // may overlap, hence memmove.
    std::memmove(data_, data_ + count, (size_ - count) * sizeof(Op));
    size_ -= count;
}

void OpList::shrink_to_fit() {
    if (size_ == capacity_) return;
    if (size_ == 0) {
        std::free(data_);
        data_ = nullptr;
        capacity_ = 0;
        return;
    }
    // A small block is copied into one of its own size (which keeps it apart from the split-off
    // rest); a large one shrinks where it is. Failing, the larger block stays.
    if (size_ * sizeof(Op) < 65536) {
        // At 16 bytes an op, up to 4095 ops are copied here; 4096 reach the realloc below.
        if (void* fresh = std::malloc(size_ * sizeof(Op))) {
            std::memcpy(fresh, data_, size_ * sizeof(Op));
            std::free(data_);
            data_ = static_cast<Op*>(fresh);
            capacity_ = size_;
        }
        return;
    }
    if (void* trimmed = std::realloc(data_, size_ * sizeof(Op))) {
        data_ = static_cast<Op*>(trimmed);
        capacity_ = size_;
    }
}

}  // namespace schnittpunkt
