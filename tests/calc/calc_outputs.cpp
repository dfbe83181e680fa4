// Prints what the number rules and the figures make of generated inputs, one
// line per input, so that two builds of the calculation can be compared byte
// for byte: the native one on the standard library's conversions, and the
// wasm one on its stand-ins. scripts/test runs both and compares.
//
// The inputs come from a fixed seed, drawn from the engine's raw output
// alone: the standard distributions differ between standard libraries.
// Every draw is a statement of its own, since compilers order the arguments
// of one call differently. Only ASCII is printed (other bytes as \xNN), since
// node turns output that is not UTF-8 into other bytes.
//
// Usage: calc_outputs [inputs of each kind, 60000 unless given]

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/figure_calculation.h"
#include "calc/number_text.h"

namespace kalkuron {
namespace {

// Every input is read and written with each: the point, the comma, and a
// separator of two bytes, the Arabic one.
const std::array<NumberFormat, 3> kFormats{NumberFormat{"."}, NumberFormat{","}, NumberFormat{"\u066B"}};

// Texts at the edges of what a double holds and of what the rules read.
// clang-format off
const std::vector<std::string> kEdgeTexts{
    "1e400", "-1e400", "1e-400", "-1e-400", "1E+400", "0e400", "0e-99999999999999999999",
    "1e99999999999999999999", "1e-99999999999999999999", "1.7976931348623157e308", "1.7976931348623158e308",
    "1.7976931348623159e308", "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
    "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764"
    "475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792",
    "4.9406564584124654e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "2.2250738585072011e-308",
    "2.2250738585072014e-308", "4.9e-324", "5e-324", "3e-324", "2e-324", "1e-323", "-4.9406564584124654e-324",
    "&H", "&HFFFFFFFFFFFFFFFF", "&H10000000000000000", "&o1777777777777777777777", "&O2000000000000000000000",
    "&h1F", "&O17", "-", "+", ".", "-.", "+.5", ".e5", "1e", "1e+", "1e-", "5.", "-0", "0.0", "1,5", "1.5",
    "1\u066B5", "1\xD9", "\xD9\xAB", "", " ", "\t\n", " 1 2 ", "1d5", "inf", "nan", "-inf", "0x10", "1.2.3",
};
// clang-format on

// std::bit_cast, which emscripten 3.1.6's libc++ lacks.
std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double DoubleOf(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class InputSource {
public:
    std::uint64_t Draw() { return engine_(); }
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(engine_() % bound); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

    std::string Digits(std::size_t count) {
        std::string digits;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t digit = Below(10);
            digits += static_cast<char>('0' + digit);
        }
        return digits;
    }

private:
    std::mt19937_64 engine_{20240613};
};

const std::string& SomeSeparator(InputSource& source) {
    return kFormats[source.Below(kFormats.size())].DecimalSeparator();
}

// The exact decimal value of m x 2^e, m > 0, as digits and a power of ten:
// m x 2^e itself for e >= 0, else m x 5^-e digits over 10^-e.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal ExactDecimal(std::uint64_t mantissa, int binaryExponent) {
    // Base 10^9 limbs, least significant first, multiplied by 2^29 or 5^13 at a time.
    constexpr std::uint64_t kBase = 1'000'000'000;
    std::vector<std::uint64_t> limbs;
    for (std::uint64_t rest = mantissa; rest != 0; rest /= kBase) limbs.push_back(rest % kBase);
    const bool doubling = binaryExponent >= 0;
    int steps = doubling ? binaryExponent : -binaryExponent;
    while (steps > 0) {
        const int chunk = std::min(steps, doubling ? 29 : 13);
        std::uint64_t factor = 1;
        for (int i = 0; i < chunk; ++i) factor *= doubling ? 2 : 5;
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = product % kBase;
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs.push_back(carry % kBase);
            carry /= kBase;
        }
        steps -= chunk;
    }
    Decimal decimal;
    decimal.exponent = doubling ? 0 : binaryExponent;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        std::string part = std::to_string(*limb);
        if (limb != limbs.rbegin()) part.insert(0, 9 - part.size(), '0');
        decimal.digits += part;
    }
    return decimal;
}

// A decimal as a text: mantissa and exponent, or plain with a separator.
std::string DecimalText(const Decimal& decimal, InputSource& source) {
    if (source.OneIn(2)) return decimal.digits + "e" + std::to_string(decimal.exponent);
    if (decimal.exponent >= 0) return decimal.digits + std::string(static_cast<std::size_t>(decimal.exponent), '0');
    const auto fractionDigits = static_cast<std::size_t>(-decimal.exponent);
    const std::string& separator = SomeSeparator(source);
    if (decimal.digits.size() > fractionDigits) {
        const std::size_t whole = decimal.digits.size() - fractionDigits;
        return decimal.digits.substr(0, whole) + separator + decimal.digits.substr(whole);
    }
    return "0" + separator + std::string(fractionDigits - decimal.digits.size(), '0') + decimal.digits;
}

// A double whose bits are drawn at random, its exponent field biased to
// the ends of the range, the subnormals and everyday magnitudes.
double RandomDouble(InputSource& source) {
    std::uint64_t bits = source.Draw();
    const std::size_t kind = source.Below(8);
    const std::uint64_t exponentField = source.Below(2047);  // no infinity or NaN
    const std::uint64_t nearEnds = source.Below(64);
    std::uint64_t exponent = (bits >> 52) & 0x7FF;
    if (kind == 0) exponent = 0;                                      // subnormal
    if (kind == 1) exponent = nearEnds;                               // barely normal
    if (kind == 2) exponent = 2046 - nearEnds;                        // huge
    if (kind == 3 || kind == 4) exponent = 1023 - 20 + nearEnds / 2;  // everyday sizes
    if (kind == 5) exponent = exponentField;
    bits = (bits & 0x800F'FFFF'FFFF'FFFF) | (exponent << 52);
    return DoubleOf(bits);
}

// The exact halfway point between a positive double and the next one up,
// or a hair above or below it: where reading a number is hardest.
std::string HalfwayText(InputSource& source) {
    double value = 0;
    const std::size_t pick = source.Below(16);
    if (pick == 0) {
        value = std::numeric_limits<double>::max();
    } else if (pick == 1) {
        value = std::numeric_limits<double>::denorm_min() * static_cast<double>(source.Below(4));
    } else if (pick == 2) {
        value = std::nextafter(std::numeric_limits<double>::min(), 0.0);
    } else {
        const double drawn = RandomDouble(source);
        value = std::isfinite(drawn) ? std::fabs(drawn) : std::numeric_limits<double>::max();
    }
    const std::uint64_t bits = BitsOf(value);
    const auto exponentField = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & 0xF'FFFF'FFFF'FFFF;
    if (exponentField != 0) mantissa |= std::uint64_t{1} << 52;
    const int exponent = (exponentField != 0 ? exponentField : 1) - 1075;

    Decimal halfway = ExactDecimal(2 * mantissa + 1, exponent - 1);
    const std::size_t nudge = source.Below(3);
    if (nudge == 1) {  // a hair above
        halfway.digits += "0001";
        halfway.exponent -= 4;
    } else if (nudge == 2 && halfway.digits.size() > 1) {  // a hair below: cut off digits
        const std::size_t cut = 1 + source.Below(halfway.digits.size() - 1);
        halfway.digits.resize(halfway.digits.size() - cut);
        halfway.exponent += static_cast<int>(cut);
    }
    return DecimalText(halfway, source);
}

// A number as a user might type it, or almost: sign, digits, separator,
// exponent, blanks, and now and then something that ends it early.
std::string NumberText(InputSource& source) {
    std::string text;
    if (source.OneIn(8)) text += std::string(source.Below(3), ' ');
    const std::size_t sign = source.Below(6);
    if (sign == 0) text += '-';
    if (sign == 1) text += '+';
    if (source.OneIn(16)) text += std::string(1 + source.Below(40), '0');
    const std::size_t wholeLength = source.OneIn(20) ? source.Below(400) : source.Below(18);
    text += source.Digits(wholeLength);
    if (source.OneIn(2)) {
        text += source.OneIn(10) ? "." : SomeSeparator(source);
        const std::size_t fractionLength = source.OneIn(20) ? source.Below(800) : source.Below(18);
        text += source.Digits(fractionLength);
    }
    if (source.OneIn(3)) {
        text += source.OneIn(2) ? 'e' : 'E';
        const std::size_t exponentSign = source.Below(3);
        if (exponentSign == 0) text += '-';
        if (exponentSign == 1) text += '+';
        const std::size_t exponentLength = source.OneIn(30) ? 1 + source.Below(25) : 1 + source.Below(3);
        text += source.Digits(exponentLength);
    }
    if (source.OneIn(8)) text += std::string(source.Below(3), ' ');
    if (source.OneIn(10)) text += "x";
    return text;
}

// Pieces of numbers and of what is no number, joined at random.
std::string GarbageText(InputSource& source) {
    static const std::array<std::string_view, 34> pieces{
        "0", "1", "5", "9", ".", ",",  "\u066B", "\xD9",   "-",      "+",   "e",   "E", "d", "D", "&",   "H",   "h",
        "O", "o", "F", "x", " ", "\t", "\n",     "\u00A0", "\u0105", "inf", "nan", "$", "(", ")", "123", "0.5", "e-5"};
    std::string text;
    const std::size_t length = source.Below(16);
    for (std::size_t i = 0; i < length; ++i) text += pieces[source.Below(pieces.size())];
    return text;
}

std::string RadixText(InputSource& source) {
    const bool hex = source.OneIn(2);
    std::string text = hex ? (source.OneIn(2) ? "&H" : "&h") : (source.OneIn(2) ? "&O" : "&o");
    const std::size_t length = source.Below(hex ? 20 : 25);
    for (std::size_t i = 0; i < length; ++i) text += "0123456789ABCDEFabcdef"[source.Below(hex ? 22 : 8)];
    if (source.OneIn(4)) text += ".5";
    return text;
}

// A double that NumberToText must round at a tie: a whole or half number of
// 16 digits ending in 5, exact in binary (digits x 2^-k with 5^k dividing them).
double TieValue(InputSource& source) {
    const int k = static_cast<int>(source.Below(8));
    std::uint64_t fivePower = 1;
    for (int i = 0; i < k; ++i) fivePower *= 5;
    const std::uint64_t limit = (std::uint64_t{1} << 53) / fivePower;
    for (;;) {
        const std::uint64_t odd = 2 * (source.Draw() % (limit / 2)) + 1;
        const std::uint64_t digits = odd * fivePower;
        if (k == 0 && digits % 10 != 5) continue;
        if (digits >= 1'000'000'000'000'000 && digits < 10'000'000'000'000'000) {
            return std::ldexp(static_cast<double>(odd), -k);
        }
    }
}

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            escaped += c;
        } else {
            escaped += "\\x";
            escaped += "0123456789ABCDEF"[byte >> 4];
            escaped += "0123456789ABCDEF"[byte & 0xF];
        }
    }
    return escaped;
}

std::string Bits(double value) {
    std::array<char, 16> hex{};
    const auto result = std::to_chars(hex.data(), hex.data() + hex.size(), BitsOf(value), 16);
    return std::string(hex.data(), result.ptr);
}

std::string Outcome(const FigureOutcome& outcome) {
    if (const auto* accepted = std::get_if<Accepted>(&outcome)) {
        return Escaped(accepted->area) + "/" + Escaped(accepted->perimeter);
    }
    std::string cleared = "rejected";
    for (const InputField field : std::get<Rejected>(outcome).fieldsToClear) {
        cleared += ' ';
        cleared += std::to_string(static_cast<int>(field));
    }
    return cleared;
}

// One text through both reading rules, and with the text before it through
// every figure, in every format.
void PrintText(std::string& out, const std::string& text, const std::string& previous) {
    FigureInputs inputs;
    inputs[InputField::A] = text;
    inputs[InputField::B] = previous;
    inputs[InputField::H] = previous;
    inputs[InputField::R] = text;
    out += "text ";
    out += Escaped(text);
    for (const NumberFormat& format : kFormats) {
        const double value = ParseLeadingNumber(text, format);
        const bool numeric = IsNumericText(text, format);
        out += " | ";
        out += Bits(value);
        out += numeric ? " numeric" : " not";
        for (const FigureKind figure : kAllFigures) {
            const FigureOutcome outcome = ComputeFigure(figure, inputs, format);
            out += ' ';
            out += Outcome(outcome);
        }
    }
    out += '\n';
}

// One double through NumberToText and back, and through RoundHalfEven.
void PrintDouble(std::string& out, double value) {
    out += "double ";
    out += Bits(value);
    for (const NumberFormat& format : kFormats) {
        const std::string text = NumberToText(value, format);
        const double back = ParseLeadingNumber(text, format);
        out += " | ";
        out += Escaped(text);
        out += ' ';
        out += Bits(back);
    }
    for (int places = 0; places <= 3; ++places) {
        const double rounded = RoundHalfEven(value, places);
        out += ' ';
        out += Bits(rounded);
    }
    out += '\n';
}

constexpr std::size_t kFlushSize = std::size_t{1} << 20;

void Flush(std::string& out) {
    std::cout << out;
    out.clear();
}

}  // namespace
}  // namespace kalkuron

int main(int argc, char** argv) {
    using namespace kalkuron;
    std::size_t count = 60000;
    if (argc > 1) {
        const std::string_view argument = argv[1];
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), count);
        if (error != std::errc{} || end != argument.data() + argument.size()) {
            std::cerr << "usage: calc_outputs [inputs of each kind]\n";
            return 2;
        }
    }

    InputSource source;
    std::string out;
    std::size_t inputs = 0;
    std::string previous = "2";
    for (const std::string& text : kEdgeTexts) {
        PrintText(out, text, previous);
        previous = text;
        ++inputs;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t kind = source.Below(8);
        std::string text;
        if (kind < 3) {
            text = NumberText(source);
        } else if (kind < 5) {
            text = HalfwayText(source);
        } else if (kind == 5) {
            text = RadixText(source);
        } else if (kind == 6) {
            text = GarbageText(source);
        } else {
            const double value = RandomDouble(source);
            const std::size_t separator = source.Below(kFormats.size());
            text = NumberToText(std::fabs(value), kFormats[separator]);
        }
        PrintText(out, text, previous);
        previous = std::move(text);
        ++inputs;
        if (out.size() > kFlushSize) Flush(out);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const bool tie = source.OneIn(8);
        const double value = tie ? TieValue(source) : RandomDouble(source);
        PrintDouble(out, value);
        ++inputs;
        if (out.size() > kFlushSize) Flush(out);
    }
    const std::array<double, 8> edges{0.0,
                                      -0.0,
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::denorm_min()};
    for (const double value : edges) {
        PrintDouble(out, value);
        ++inputs;
    }
    out += "inputs ";
    out += std::to_string(inputs);
    out += '\n';
    Flush(out);
    return std::cout.good() ? 0 : 1;
}
