#pragma once

// The window as a user must find it, read from tests/window/form1_pixels.tsv:
// the one table that the window tests of every toolkit check against. It is
// written out by hand, apart from the window's own description, which it
// checks.

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "form1_pixels.h"

namespace kalkuron {

struct ExpectedPlace {
    int left;
    int top;
    int width;
    int height;
};

struct ExpectedControl {
    std::string name;
    std::string kind;    // label, input, result, frame, option or button
    std::string parent;  // Form1, or the frame that holds it
    std::string caption;
    ExpectedPlace at96;   // pixels on the client area at 96 dpi
    ExpectedPlace at144;  // and at 144 dpi
    std::string face;     // "-": the toolkit's dialog font, regular; else bold
    double points;
    int fontPixels96;  // the font's height in pixels
    int fontPixels144;
    bool enabled;
};

inline std::vector<ExpectedControl> ExpectedControls() {
    std::vector<ExpectedControl> controls;
    std::istringstream lines{std::string(kForm1PixelsTsv)};
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        if (line.empty() || line.starts_with('#')) continue;
        if (std::exchange(header, false)) continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        if (fields.size() != 17) throw std::runtime_error("form1_pixels.tsv: not 17 fields in: " + line);
        // Not stoi and stod: they read by the process's locale, which Qt sets from the user's.
        const auto number = [&fields](std::size_t i) {
            int value = 0;
            std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), value);
            return value;
        };
        // Points, such as 11.25: whole and hundredths, exact in a double.
        const auto points = [&fields](std::size_t i) {
            const std::size_t point = fields[i].find('.');
            const std::string hundredths = point == std::string::npos
                                               ? "00"
                                               : (fields[i].substr(point + 1) + "00").substr(0, 2);
            int whole = 0;
            int fraction = 0;
            std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), whole);
            std::from_chars(hundredths.data(), hundredths.data() + 2, fraction);
            return (whole * 100 + fraction) / 100.0;
        };
        controls.push_back({fields[0],
                            fields[1],
                            fields[2],
                            fields[3],
                            {number(4), number(5), number(6), number(7)},
                            {number(8), number(9), number(10), number(11)},
                            fields[12],
                            points(13),
                            number(14),
                            number(15),
                            fields[16] == "yes"});
    }
    return controls;
}

inline const ExpectedControl& Expected(const std::string& name) {
    static const std::vector<ExpectedControl> controls = ExpectedControls();
    for (const ExpectedControl& control : controls) {
        if (control.name == name) return control;
    }
    throw std::out_of_range("no control " + name + " in form1_pixels.tsv");
}

}  // namespace kalkuron
