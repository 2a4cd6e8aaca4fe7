/*
 * Growing the byte array may throw; the override turns that into a flag that stays set.
 */
#include "picture/memory_device.h"

#include <new>

namespace schnittpunkt {

qint64 MemoryDevice::writeData(const char* data, qint64 length) {
    try {
        return QBuffer::writeData(data, length);
    } catch (const std::bad_alloc&) {
        out_of_memory_ = true;
        return -1;
    }
}

}  // namespace schnittpunkt
