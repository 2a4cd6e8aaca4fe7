#include "ui/print_picture.h"

#include <gtest/gtest.h>

namespace schnittpunkt {
namespace {

struct PageCase {
    QSizeF picture, page;
    QRectF place;
};

TEST(PictureOnPage, AsLargeAsFitsKeepingTheRatioCentredAcrossAtTheTop) {
    const PageCase cases[] = {
        // Portrait page: the width decides.
        {{545, 250}, {1000, 2000}, {0, 0, 1000, 1000 * 250.0 / 545}},
        // A wide page: the height decides, and the picture is centred across.
        {{545, 250}, {2000, 500}, {(2000 - 1090) / 2.0, 0, 1090, 500}},
        // Smaller than the page: scaled up as well.
        {{100, 100}, {300, 200}, {50, 0, 200, 200}},
    };
    for (const PageCase& c : cases) {
        const QRectF place = picture_on_page(c.picture, c.page);
        EXPECT_DOUBLE_EQ(place.x(), c.place.x());
        EXPECT_DOUBLE_EQ(place.y(), c.place.y());
        EXPECT_DOUBLE_EQ(place.width(), c.place.width());
        EXPECT_DOUBLE_EQ(place.height(), c.place.height());
    }
}

}  // namespace
}  // namespace schnittpunkt
