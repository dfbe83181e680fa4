// Runs with the Polish locale in the environment (LANG=pl_PL.UTF-8), the
// way a Polish user starts the program.
#include "app/qt/desktop_setup.h"
#include "tests/window/qt/window_driver.h"

namespace kalkuron {
namespace {

class PolishLocaleTest : public WindowTest {
protected:
    PolishLocaleTest() : WindowTest(UserNumberFormat()) {}
};

TEST_F(PolishLocaleTest, ReadsAndWritesNumbersWithADecimalComma) {
    ShowWindow();
    Type("Text1", "1,1");
    Click("Command4");
    EXPECT_EQ(Texts(), QStringList({"1,1", "", "", "", "1,21", "4,4"}));

    // A point is no decimal separator here, so the side is rejected.
    Type("Text1", "1.1");
    Click("Command4");
    ASSERT_EQ(answerer_.Take().size(), 1u);
    EXPECT_EQ(Texts(), QStringList({"", "", "", "", "1,21", "4,4"}));
}

}  // namespace
}  // namespace kalkuron
