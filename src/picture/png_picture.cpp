#include "picture/png_picture.h"

#include <new>

#include "picture/memory_device.h"

namespace schnittpunkt {

QByteArray png_picture(const QImage& image, int quality) {
    QByteArray bytes;
    MemoryDevice buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    const bool saved = image.save(&buffer, "PNG", quality);
    if (buffer.out_of_memory()) throw std::bad_alloc();
    return saved ? bytes : QByteArray();
}

}  // namespace schnittpunkt
