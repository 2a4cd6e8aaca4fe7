#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "plot/drawing_record.h"

namespace schnittpunkt {

// Saves the picture to `path`: SVG from the record when the name ends in ".svg", else the image
// as PNG. Returns 0, or the errno value of what failed (ENOMEM when the picture could not be
// made in the memory left).
int save_picture_file(const QString& path, const DrawingRecord& record, const QImage& image);

// The message of a failed save, naming the file and the reason (Windows-1252, as every message).
std::string save_failure_text(const QString& path, int error);

}  // namespace schnittpunkt
