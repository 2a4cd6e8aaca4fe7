#pragma once

#include <QRectF>
#include <QSizeF>

#include "plot/drawing_record.h"

class QPrinter;

namespace schnittpunkt {

// Where a picture of the given size lies on a page of the given size: as large as fits, with
// its sides in the same ratio, centred across and at the top.
QRectF picture_on_page(QSizeF picture, QSizeF page);

// Draws the recorded picture on one page of the printer, at picture_on_page of the printable
// area and through the vector canvas, so that a printer or a PDF file gets lines and text
// rather than pixels. False when the printer could not print.
bool print_picture(QPrinter& printer, const DrawingRecord& picture);

}  // namespace schnittpunkt
