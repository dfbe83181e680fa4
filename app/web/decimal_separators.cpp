/*
 * Answers a language tag's decimal separator from a sorted compile-time table, without a call into
 * the browser. The tag is put in lower case and split at its first hyphen; the shape of what
 * follows decides whether the table is searched for the whole tag, for the language alone, or not
 * at all. Lookups are binary searches, so the entries must stay in order and their keys in lower
 * case. An empty result leaves the caller to find the separator another way.
 */
#include "app/web/decimal_separators.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace kalkuron {

namespace {

// Results are views of these literals, so they stay valid after the lower-case copy of the tag is
// gone.
constexpr std::string_view kPoint = ".";
constexpr std::string_view kComma = ",";
constexpr std::string_view kArabic = "\u066B";  // the Arabic decimal separator

// As Chromium and Firefox ESR format 1.5, from their Unicode CLDR data: each
// language alone, then the regions where it writes another separator, in
// lower case and in order. A region left out writes the language's own.
// Languages that the browsers format differently are left out (az, bs, kk,
// uz), and so is every region written in digits but es-419.
// clang-format off
constexpr std::array kSeparators = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"af", kComma},
    {"ak", kPoint},
    {"am", kPoint},
    {"ar", kPoint}, {"ar-bh", kArabic}, {"ar-dj", kArabic}, {"ar-dz", kComma}, {"ar-eg", kArabic},
    {"ar-er", kArabic}, {"ar-il", kArabic}, {"ar-iq", kArabic}, {"ar-jo", kArabic}, {"ar-km", kArabic},
    {"ar-kw", kArabic}, {"ar-lb", kArabic}, {"ar-ly", kComma}, {"ar-ma", kComma}, {"ar-mr", kArabic},
    {"ar-nt", kArabic}, {"ar-om", kArabic}, {"ar-ps", kArabic}, {"ar-qa", kArabic}, {"ar-sa", kArabic},
    {"ar-sd", kArabic}, {"ar-so", kArabic}, {"ar-ss", kArabic}, {"ar-sy", kArabic}, {"ar-td", kArabic},
    {"ar-tn", kComma}, {"ar-yd", kArabic}, {"ar-ye", kArabic},
    {"bg", kComma},
    {"bn", kPoint},
    {"ca", kComma},
    {"cs", kComma},
    {"da", kComma},
    {"de", kComma}, {"de-ch", kPoint}, {"de-li", kPoint},
    {"el", kComma},
    {"en", kPoint}, {"en-at", kComma}, {"en-be", kComma}, {"en-cz", kComma}, {"en-dd", kComma}, {"en-de", kComma},
    {"en-dk", kComma}, {"en-ee", kComma}, {"en-es", kComma}, {"en-fi", kComma}, {"en-fr", kComma}, {"en-fx", kComma},
    {"en-ge", kComma}, {"en-hu", kComma}, {"en-id", kComma}, {"en-it", kComma}, {"en-lt", kComma}, {"en-lv", kComma},
    {"en-nl", kComma}, {"en-no", kComma}, {"en-pl", kComma}, {"en-pt", kComma}, {"en-ro", kComma}, {"en-se", kComma},
    {"en-si", kComma}, {"en-sk", kComma}, {"en-ua", kComma}, {"en-za", kComma},
    {"es", kComma}, {"es-419", kPoint}, {"es-br", kPoint}, {"es-bz", kPoint}, {"es-cu", kPoint}, {"es-do", kPoint},
    {"es-gt", kPoint}, {"es-hn", kPoint}, {"es-mx", kPoint}, {"es-ni", kPoint}, {"es-pa", kPoint}, {"es-pe", kPoint},
    {"es-pr", kPoint}, {"es-pz", kPoint}, {"es-sv", kPoint}, {"es-us", kPoint},
    {"et", kComma},
    {"fa", kArabic},
    {"fi", kComma},
    {"fr", kComma},
    {"gu", kPoint},
    {"he", kPoint},
    {"hi", kPoint},
    {"hr", kComma},
    {"hu", kComma},
    {"id", kComma},
    {"it", kComma}, {"it-ch", kPoint},
    {"ja", kPoint},
    {"kn", kPoint},
    {"ko", kPoint},
    {"lt", kComma},
    {"lv", kComma},
    {"ml", kPoint},
    {"mr", kPoint},
    {"ms", kPoint}, {"ms-bn", kComma}, {"ms-id", kComma},
    {"nb", kComma},
    {"nl", kComma},
    {"no", kComma},
    {"pa", kPoint}, {"pa-pk", kArabic},
    {"pl", kComma},
    {"pt", kComma},
    {"ro", kComma},
    {"ru", kComma},
    {"sd", kPoint},
    {"sh", kComma},
    {"sk", kComma},
    {"sl", kComma},
    {"sr", kComma},
    {"sv", kComma},
    {"sw", kPoint}, {"sw-cd", kComma}, {"sw-zr", kComma},
    {"ta", kPoint},
    {"te", kPoint},
    {"th", kPoint},
    {"tl", kPoint},
    {"tr", kComma},
    {"uk", kComma},
    {"ur", kPoint}, {"ur-in", kArabic},
    {"vi", kComma},
    {"zh", kPoint},
});
// clang-format on

static_assert(std::is_sorted(kSeparators.begin(), kSeparators.end()));

// Language tags are ASCII, and their case carries no meaning.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Only A to Z change, whatever the C locale; bytes outside ASCII pass through as they are
        // and fail the letter and digit tests later.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Expects lower-case text, since capitals fail. An empty text passes, so callers check the length
// as well.
bool IsLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string_view> Find(std::string_view tag) {
    const auto found = std::lower_bound(kSeparators.begin(), kSeparators.end(), tag,
                                        [](const auto& entry, std::string_view key) { return entry.first < key; });
    // The search stops at the first key not less than the tag, which may be another one: "de-at"
    // lands on "de-ch". The keys are therefore compared before a separator is returned.
    if (found == kSeparators.end() || found->first != tag) return std::nullopt;
    return found->second;
}

}  // namespace

std::optional<std::string_view> KnownDecimalSeparator(std::string_view languageTag) {
    const std::string tag = LowerCase(languageTag);
    const std::string_view whole = tag;
    // Without a hyphen, find gives npos and substr takes the whole tag.
    const std::string_view language = whole.substr(0, whole.find('-'));
    // An empty tag and three-letter languages end here.
    if (language.size() != 2 || !IsLetters(language)) return std::nullopt;
    if (language.size() == whole.size()) return Find(language);
    const std::string_view region = whole.substr(language.size() + 1);
    if (region.size() == 2 && IsLetters(region)) {
        // A region's own entry wins over its language's: "de-CH" gives a point, while "de-AT" has
        // no entry and takes the comma of "de".
        if (const auto separator = Find(whole)) return separator;
        return Find(language);
    }
    // A region in digits doesn't fall back to its language: "es-419" is found, but "es-150" gives
    // nothing.
    if (region.size() == 3 && IsDigits(region)) return Find(whole);
    // Longer tags end here too: "zh-Hant-TW" leaves "hant-tw" after the language, which is neither
    // two letters nor three digits.
    return std::nullopt;
}

}  // namespace kalkuron
