#include "window/result_text.h"

#include <vector>

#include "window/form1_description.h"

namespace kalkuron {
namespace {

constexpr std::string_view kEllipsis = "…";

// Where each character of a UTF-8 text starts, and its end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string FitResult(std::string_view result, int width, const TextWidth& textWidth) {
    if (textWidth(result) <= width) return std::string(result);

    const std::size_t exponentAt = result.find_first_of("eE");
    const std::string_view mantissa = result.substr(0, exponentAt);
    const std::string_view exponent = exponentAt == std::string_view::npos ? "" : result.substr(exponentAt);
    const std::vector<std::size_t> starts = CharacterStarts(mantissa);
    const std::size_t characters = starts.size() - 1;
    if (characters < 3) return std::string(result);

    // Shown: `kept` characters of the mantissa, the leading half rounded up.
    std::string shown;
    for (std::size_t kept = characters - 1; kept >= 2; --kept) {
        const std::size_t lead = (kept + 1) / 2;
        const std::size_t tail = kept - lead;
        shown = std::string(mantissa.substr(0, starts[lead]));
        shown += kEllipsis;
        shown += mantissa.substr(starts[characters - tail]);
        shown += exponent;
        if (textWidth(shown) <= width) return shown;
    }
    return shown;
}

std::string AnnouncedResults(const std::string& area, const std::string& perimeter) {
    return NameOf(Control::Text5) + " " + area + ", " + NameOf(Control::Text6) + " " + perimeter;
}

}  // namespace kalkuron
