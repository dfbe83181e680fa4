#include "window/qt/classic_look.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/window/qt/contrast.h"

namespace kalkuron {
namespace {

struct GreyedCase {
    const char* palette;
    QColor text;
    QColor background;
    QColor greyed;
};

// GoogleTest names a case by its palette.
void PrintTo(const GreyedCase& c, std::ostream* out) { *out << c.palette; }

class GreyedTextTest : public testing::TestWithParam<GreyedCase> {};

TEST_P(GreyedTextTest, IsAsGreyAsAThinStrokeAllowsOnEveryKindOfPalette) {
    const GreyedCase& c = GetParam();
    const QColor greyed = GreyedText(c.text, c.background);
    EXPECT_EQ(greyed.name(), c.greyed.name());
    EXPECT_GE(Contrast(greyed, c.background), 4.5);
}

// Worked by hand: the greyed colour is the palest whose stroke painted 85%
// into a pixel still keeps 4.5:1 (on 239, a pixel of at most 109).
INSTANTIATE_TEST_SUITE_P(Palettes, GreyedTextTest,
                         testing::Values(GreyedCase{"Light", Qt::black, QColor(239, 239, 239), QColor(84, 84, 84)},
                                         GreyedCase{"Dark", Qt::white, QColor(53, 53, 53), QColor(176, 176, 176)},
                                         GreyedCase{"MidGrey", Qt::black, QColor(144, 144, 144), QColor(23, 23, 23)},
                                         // Black itself is barely 4.6:1 here: there is no room for grey.
                                         GreyedCase{"DimGrey", Qt::black, QColor(118, 118, 118), Qt::black}),
                         [](const testing::TestParamInfo<GreyedCase>& info) { return std::string(info.param.palette); });

}  // namespace
}  // namespace kalkuron
