/*
 * Computes the contrast ratio between two colours from their relative luminance. It picks a text
 * colour that stays readable on a given background.
 */
#include "panel/shell/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace panel::shell {
namespace {

constexpr double kReadableRatio = 4.5;

double Channel(ui::TColor colour, int shift) {
    // Takes the channel byte at `shift` (0 red, 8 green, 16 blue), scales it to 0..1 and
    // linearises it.
    const double c = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(ui::TColor colour) {
    return 0.2126 * Channel(colour, 0) + 0.7152 * Channel(colour, 8) + 0.0722 * Channel(colour, 16);
}

}  // namespace

double ContrastRatio(ui::TColor a, ui::TColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The ratio runs from 1 for equal colours to 21; black on white gives (1 + 0.05) / (0 + 0.05)
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ui::TColor ReadableOn(ui::TColor text, ui::TColor background) {
    // Text reaching a ratio of 4.5 is kept; otherwise black or white is chosen, whichever
    // contrasts more, and a tie goes to black.
    if (ContrastRatio(text, background) >= kReadableRatio) return text;
    return ContrastRatio(ui::kClBlack, background) >= ContrastRatio(ui::kClWhite, background)
               ? ui::kClBlack
               : ui::kClWhite;
}

}  // namespace panel::shell
