#include "app/win32/desktop_setup.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace kalkuron {
namespace {

// The user's own decimal separator, as set in Windows' regional settings,
// put back as it was afterwards.
class UserSeparator : public testing::Test {
protected:
    void TearDown() override { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str()); }
    std::wstring saved_ = [] {
        wchar_t separator[8] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
        return std::wstring(separator);
    }();
};

TEST_F(UserSeparator, IsTheNumberFormatsDecimalSeparator) {
    for (const auto& [set, expected] : {std::pair{L",", ","}, {L".", "."}, {L"\u066B", "\xD9\xAB"}}) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, set));
        EXPECT_EQ(UserNumberFormat().decimalSeparator, expected);
    }
}

}  // namespace
}  // namespace kalkuron
