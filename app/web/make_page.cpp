// Writes the page of the Kalkuron window, when the program is built:
//   make_page TEMPLATE STYLESHEET FOLDER PAGE
// PAGE from the template, with the window's markup where it says @FORM1@,
// as Load leaves the window; and FOLDER/kalkuron.css, the controls' places,
// fonts and colours, then the stylesheet's own rules. Run under node.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "window/main_window_logic.h"
#include "window/web/page.h"

namespace {

using namespace kalkuron;

// The window as Load leaves it, kept as the page will show it.
class StartOfThePage : public MainWindowView {
public:
    MainWindowLogic* logic = nullptr;
    std::optional<FigureKind> selected;
    PageStart start;

    bool IsOptionSelected(FigureKind figure) const override { return selected == figure; }
    void SelectOption(FigureKind figure) override {
        selected = start.selected = figure;
        logic->OptionClick(figure);
    }
    void SetInputEnabled(InputField field, bool enabled) override {
        start.inputsEnabled[static_cast<std::size_t>(BoxOf(field))] = enabled;
    }
    // Every box starts empty, and Load writes no other text.
    std::string GetText(TextBox) const override { return {}; }
    void SetText(TextBox, const std::string&) override {}
    void ShowMessage(const std::string&, MessageIcon, const std::string&) override {}
};

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::cerr << "usage: make_page TEMPLATE STYLESHEET FOLDER PAGE\n";
        return 2;
    }
    StartOfThePage page;
    MainWindowLogic logic(page, {});
    page.logic = &logic;
    logic.Form1_Load();

    std::string html = Read(argv[1]);
    const std::string marker = "@FORM1@\n";
    const std::size_t at = html.find(marker);
    const std::string stylesheet = Read(argv[2]);
    if (at == std::string::npos || stylesheet.empty()) {
        std::cerr << "make_page: no " << marker.substr(0, marker.size() - 1) << " in " << argv[1] << ", or no "
                  << argv[2] << "\n";
        return 1;
    }
    html.replace(at, marker.size(), Form1Markup(page.start));
    const std::string folder = argv[3];
    if (!Write(argv[4], html) || !Write(folder + "/kalkuron.css", Form1Stylesheet() + stylesheet)) {
        std::cerr << "make_page: cannot write " << argv[4] << " or into " << folder << "\n";
        return 1;
    }
    return 0;
}
