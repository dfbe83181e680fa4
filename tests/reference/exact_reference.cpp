#include "tests/reference/exact_reference.h"

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <stdexcept>

namespace reference {
namespace {

// One MPFR number, released with its scope.
class Real {
public:
    explicit Real(mpfr_prec_t precision = 53) { mpfr_init2(value_, precision); }
    ~Real() { mpfr_clear(value_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// While it lives, MPFR numbers of 53 bits have the exponent range of a
// double: with mpfr_subnormalize after each rounding they are the doubles,
// subnormals, overflow to infinity and underflow to zero included.
class DoubleRange {
public:
    DoubleRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
    ~DoubleRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    DoubleRange(const DoubleRange&) = delete;
    DoubleRange& operator=(const DoubleRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// The double nearest to an exactly computed value, whose rounding so far
// is told by its ternary value (MPFR's sign of rounded minus exact).
double ToDouble(mpfr_ptr value, int ternary) {
    mpfr_subnormalize(value, mpfr_check_range(value, ternary, MPFR_RNDN), MPFR_RNDN);
    return mpfr_get_d(value, MPFR_RNDN);
}

enum class Operation { Add, Multiply, Divide };

// One double operation as IEEE 754 defines it: exact, then rounded once.
double Exactly(double a, Operation operation, double b) {
    const DoubleRange range;
    Real x;
    Real y;
    Real result;
    mpfr_set_d(x.get(), a, MPFR_RNDN);  // exact: both have 53 bits
    mpfr_set_d(y.get(), b, MPFR_RNDN);
    int ternary = 0;
    switch (operation) {
        case Operation::Add: ternary = mpfr_add(result.get(), x.get(), y.get(), MPFR_RNDN); break;
        case Operation::Multiply: ternary = mpfr_mul(result.get(), x.get(), y.get(), MPFR_RNDN); break;
        case Operation::Divide: ternary = mpfr_div(result.get(), x.get(), y.get(), MPFR_RNDN); break;
    }
    return ToDouble(result.get(), ternary);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view SeparatorOr(std::string_view separator) { return separator.empty() ? "." : separator; }

// A decimal number at the start of a text:
//   [+|-] digits with at most one separator, at least one digit,
//   then, if at least one digit follows it, e|E [+|-] digits.
struct Decimal {
    bool found = false;
    std::size_t length = 0;  // bytes of the text it takes
    bool negative = false;
    std::string digits;      // every mantissa digit, the separator left out
    long long pointAt = 0;   // how many of them stand before the separator
    long long exponent = 0;  // saturated far beyond any double's reach
};

Decimal ScanDecimal(std::string_view text, std::string_view separator) {
    Decimal number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    bool separatorSeen = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            number.digits += text[i++];
        } else if (!separatorSeen && text.substr(i).starts_with(separator)) {
            separatorSeen = true;
            number.pointAt = static_cast<long long>(number.digits.size());
            i += separator.size();
        } else {
            break;
        }
    }
    if (number.digits.empty()) return {};
    if (!separatorSeen) number.pointAt = static_cast<long long>(number.digits.size());
    number.found = true;
    number.length = i;

    if (i < text.size() && Lower(text[i]) == 'e') {
        std::size_t j = i + 1;
        const bool negative = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t first = j;
        long long exponent = 0;
        for (; j < text.size() && IsDigit(text[j]); ++j) {
            if (exponent < 1'000'000'000'000LL) exponent = exponent * 10 + (text[j] - '0');
        }
        if (j > first) {
            number.exponent = negative ? -exponent : exponent;
            number.length = j;
        }
    }
    return number;
}

// The double nearest to the decimal's exact value, ties to even.
double ValueOf(const Decimal& number) {
    const std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) return number.negative ? -0.0 : 0.0;
    std::string significant = number.digits.substr(first);
    significant.erase(significant.find_last_not_of('0') + 1);
    // The value is 0.significant x 10^order.
    const long long order = number.pointAt - static_cast<long long>(first) + number.exponent;
    const double sign = number.negative ? -1.0 : 1.0;
    if (order > 400) return sign * HUGE_VAL;  // beyond 1.8e308
    if (order < -400) return sign * 0.0;      // below half of 4.9e-324

    const std::string text = (number.negative ? "-0." : "0.") + significant + "e" + std::to_string(order);
    const DoubleRange range;
    Real value;
    const int ternary = mpfr_strtofr(value.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
    return ToDouble(value.get(), ternary);
}

// &H and &O: the longest run of digits of the base after the prefix, an
// unsigned whole number of up to 64 bits, beyond which it is infinity.
double RadixValue(std::string_view text, int base) {
    std::string digits;
    for (char c : text) {
        const char lower = Lower(c);
        const bool digit = base == 16 ? (IsDigit(c) || (lower >= 'a' && lower <= 'f')) : (c >= '0' && c <= '7');
        if (!digit) break;
        digits += c;
    }
    if (digits.empty()) return 0.0;
    mpz_t whole;
    mpz_t limit;
    mpz_init_set_str(whole, digits.c_str(), base);
    mpz_init_set_str(limit, "ffffffffffffffff", 16);
    double value = HUGE_VAL;
    if (mpz_cmp(whole, limit) <= 0) {
        Real exact(64);
        mpfr_set_z(exact.get(), whole, MPFR_RNDN);  // exact in 64 bits
        value = mpfr_get_d(exact.get(), MPFR_RNDN);
    }
    mpz_clear(whole);
    mpz_clear(limit);
    return value;
}

}  // namespace

double ParseLeadingNumber(std::string_view text, std::string_view separator) {
    std::string packed;
    for (char c : text) {
        if (!IsBlank(c)) packed += c;
    }
    if (packed.size() >= 2 && packed[0] == '&') {
        if (Lower(packed[1]) == 'h') return RadixValue(std::string_view(packed).substr(2), 16);
        if (Lower(packed[1]) == 'o') return RadixValue(std::string_view(packed).substr(2), 8);
    }
    const Decimal number = ScanDecimal(packed, SeparatorOr(separator));
    return number.found ? ValueOf(number) : 0.0;
}

bool IsNumericText(std::string_view text, std::string_view separator) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const Decimal number = ScanDecimal(text, SeparatorOr(separator));
    return number.found && number.length == text.size();
}

// 15 significant digits, trailing zeros dropped; exponent form (at least two
// exponent digits) below 1E-04 and from 1E+15 on, after the rounding.
std::string NumberToText(double value, std::string_view separator) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

    Real exact;
    mpfr_set_d(exact.get(), std::fabs(value), MPFR_RNDN);
    mpfr_exp_t decimalExponent = 0;  // the value is 0.digits x 10^decimalExponent
    char* written = mpfr_get_str(nullptr, &decimalExponent, 10, 15, exact.get(), MPFR_RNDN);
    std::string digits = written;
    mpfr_free_str(written);
    digits.erase(digits.find_last_not_of('0') + 1);

    const std::string point(SeparatorOr(separator));
    const long exponent = static_cast<long>(decimalExponent) - 1;
    std::string text = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += point + digits.substr(1);
        const std::string magnitude = std::to_string(std::labs(exponent));
        text += (exponent < 0 ? "E-" : "E+") + std::string(magnitude.size() < 2 ? 1 : 0, '0') + magnitude;
    } else if (exponent < 0) {
        text += "0" + point + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent + 1);
        if (digits.size() > whole) {
            text += digits.substr(0, whole) + point + digits.substr(whole);
        } else {
            text += digits + std::string(whole - digits.size(), '0');
        }
    }
    return text;
}

double RoundHalfEven(double value, int places) {
    if (places < 0 || places > 22) throw std::invalid_argument("places out of 0..22");
    if (!std::isfinite(value) || std::fabs(value) >= 0x1p52) return value;

    const DoubleRange range;
    Real scale;
    mpfr_ui_pow_ui(scale.get(), 10, static_cast<unsigned long>(places), MPFR_RNDN);  // exact up to 10^22
    const double product = Exactly(value, Operation::Multiply, mpfr_get_d(scale.get(), MPFR_RNDN));

    Real whole(64);  // |product| < 2^59
    mpfr_set_d(whole.get(), product, MPFR_RNDN);
    mpfr_roundeven(whole.get(), whole.get());
    return Exactly(mpfr_get_d(whole.get(), MPFR_RNDN), Operation::Divide, mpfr_get_d(scale.get(), MPFR_RNDN));
}

Outcome ComputeFigure(Figure figure, const std::array<std::string, 4>& texts, std::string_view separator) {
    // a, b, h, r: the inputs each figure reads.
    static constexpr std::array<std::array<bool, 4>, 4> kReads{{
        {true, false, false, false},
        {true, true, false, false},
        {true, false, true, false},
        {false, false, false, true},
    }};
    const auto& reads = kReads[static_cast<std::size_t>(figure)];

    std::array<double, 4> values{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!reads[i]) continue;
        values[i] = ParseLeadingNumber(texts[i], separator);
        if (!IsNumericText(texts[i], separator) || values[i] < 0 || !std::isfinite(values[i])) return {};
    }
    const double a = values[0], b = values[1], h = values[2], r = values[3];

    // The double nearest to the 15-digit decimal that the circle uses for pi.
    Real piExact;
    mpfr_set_str(piExact.get(), "3.14159265358979", 10, MPFR_RNDN);
    const double pi = mpfr_get_d(piExact.get(), MPFR_RNDN);

    const auto mul = [](double x, double y) { return Exactly(x, Operation::Multiply, y); };
    const auto add = [](double x, double y) { return Exactly(x, Operation::Add, y); };
    double area = 0;
    double perimeter = 0;
    switch (figure) {
        case Figure::Square:
            area = mul(a, a);
            perimeter = mul(4, a);
            break;
        case Figure::Rectangle:
            area = mul(a, b);
            perimeter = add(mul(2, a), mul(2, b));
            break;
        case Figure::Triangle:
            area = mul(mul(0.5, a), h);
            perimeter = mul(3, a);
            break;
        case Figure::Circle:
            area = RoundHalfEven(mul(pi, mul(r, r)), 2);
            perimeter = RoundHalfEven(mul(mul(2, pi), r), 2);
            break;
    }
    if (!std::isfinite(area) || !std::isfinite(perimeter)) return {};
    return {true, NumberToText(area, separator), NumberToText(perimeter, separator)};
}

}  // namespace reference
