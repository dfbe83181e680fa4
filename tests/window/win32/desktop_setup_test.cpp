#include "app/win32/desktop_setup.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/window/win32/window_driver.h"

namespace kalkuron {
namespace {

std::wstring UserDecimalSeparator() {
    wchar_t separator[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return separator;
}

// The user's own decimal separator, as set in Windows' regional settings,
// put back as it was afterwards.
class UserSeparator : public testing::Test {
protected:
    void TearDown() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str()); }
    std::wstring saved_ = UserDecimalSeparator();
};

TEST_F(UserSeparator, IsTheNumberFormatsDecimalSeparator) {
    // A blank cannot be told from the blanks a number may be typed with:
    // the point stands in for it.
    for (const auto& [set, expected] : {std::pair{L",", ","}, {L".", "."}, {L"\u066B", "\xD9\xAB"}, {L" ", "."}}) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, set));
        EXPECT_EQ(UserNumberFormat().DecimalSeparator(), expected);
    }
}

// The window as it starts for a user whose regional settings name a blank
// as the decimal separator.
class BlankSeparatorWindow : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L" "));
        Open(UserNumberFormat());
    }
    void TearDown() override {
        WindowTest::TearDown();
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str());
    }
    std::wstring saved_ = UserDecimalSeparator();
};

TEST_F(BlankSeparatorWindow, ReadsNoSideWithABlankInItAsAnotherNumber) {
    Type(Control::Text1, "2 5");
    Click(Control::Command4);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "Blad");
    EXPECT_EQ(Text(Control::Text5), "");

    Type(Control::Text1, "2.5");
    Click(Control::Command4);
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(Text(Control::Text5), "6.25");
    EXPECT_EQ(Text(Control::Text6), "10");
}

}  // namespace
}  // namespace kalkuron
