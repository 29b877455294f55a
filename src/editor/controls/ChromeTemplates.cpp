/*
 * Supplies ready-made values for the interface: the fill effect's material, the credits and the
 * about text. The about text refers to colours and sizes by name, and two companion lists give
 * those names their values, so the three have to be changed together.
 */
#include "editor/controls/ChromeTemplates.h"

namespace chipsmith::ChromeTemplates {

std::shared_ptr<Material> MakeFillMaterial() {
    auto m = Material::Make(Color(0.33f, 0.8f, 0.47f, 0.55f));
    // The same start value FillAnimation uses, under the property names it reads and writes. The
    // speed below has to stay above 0, as FillAnimation does not start a climb otherwise.
    m->SetFloat("_Fill", -5);
    m->SetFloat("_Speed", 25);  // 0.25 per step: -5 to 5 in 40 steps
    return m;
}

std::vector<Credits> ChipsmithCredits() {
    return {
        {"Chipsmith", {"An editor and simulator of digital logic circuits", "Version 0.1"}},
        {"Made by", {"The Chipsmith team"}},
        {"Built with", {"C++20", "Qt 6", "JSON for Modern C++", "GoogleTest and Google Benchmark"}},
        {"Thanks to", {"Everyone who builds their first computer out of NAND gates"}},
    };
}

std::string AboutSource() {
    // The literals join into one string, so a line breaks only where "\n" is written. Pieces of a
    // wrapped paragraph need their trailing space, or the words on either side run together.
    return "<size=title><color=accent>Chipsmith</color></size>\n"
           "<color=muted>An editor and simulator of digital logic circuits</color>\n"
           "\n"
           "<size=heading><color=accent>Build</color></size>\n"
           "Take chips from the chip bar and place them in the work area. Drag from pin to pin to "
           "wire them, clicking where a wire should bend. Add inputs and outputs on the two side "
           "bars, singly or in groups of up to eight.\n"
           "\n"
           "<size=heading><color=accent>Simulate</color></size>\n"
           "The circuit runs while you build it: tap an input to toggle it, and watch outputs and "
           "wires take the colour of their signal.\n"
           "\n"
           "<size=heading><color=accent>Package</color></size>\n"
           "Name and colour the circuit, press Done, and it becomes a new chip on the chip bar, "
           "ready to be placed inside bigger chips.\n"
           "\n"
           "<size=heading><color=accent>View</color></size>\n"
           "The wheel zooms about the pointer and Ctrl with = or - zooms in steps; a middle-button "
           "drag or Space and a drag move the view, and Home shows the whole circuit. Work area "
           "makes the area larger than the window. The theme colour is set with the three sliders "
           "and kept with Save.\n"
           "\n"
           "<color=muted>Built with <link=\"https://www.qt.io\"><u>Qt</u></link> and "
           "<link=\"https://json.nlohmann.me\"><u>JSON for Modern C++</u></link>.</color>";
}

// Each name here is used by a color tag in AboutSource; renaming one means changing the tags too.
std::vector<CustomCols> AboutColours() {
    return {{"accent", Color(0.45f, 0.72f, 1.0f, 1)}, {"muted", Color(0.7f, 0.7f, 0.7f, 1)}};
}

// These are the names in AboutSource's size tags: "title" for the top line, "heading" for the
// section heads.
std::vector<CustomSizes> AboutSizes() { return {{"title", 36}, {"heading", 22}}; }

}  // namespace chipsmith::ChromeTemplates
