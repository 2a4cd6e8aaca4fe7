#pragma once

#include <QBuffer>
#include <QByteArray>

namespace schnittpunkt {

// A buffer in memory for the encoders. When memory runs out, a write fails (as a full disk
// would) instead of throwing through code that cannot pass an exception on: libpng's C code,
// QTextStream inside the SVG generator. out_of_memory() then says why the picture is missing.
class MemoryDevice final : public QBuffer {
  public:
    explicit MemoryDevice(QByteArray* bytes) : QBuffer(bytes) {}
    bool out_of_memory() const { return out_of_memory_; }

  protected:
    qint64 writeData(const char* data, qint64 length) override;

  private:
    bool out_of_memory_ = false;
};

}  // namespace schnittpunkt
