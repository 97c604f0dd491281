#pragma once
// The main window TovanKidney as it is laid out: caption, sizes and the slide area's scale.
// Sizes are pixels; the layout was drawn for a 1024 x 768 screen at 96 dots per inch
// (15 twips a pixel), which is also the density the slides declare.

#include <string_view>

namespace tovan {

// The caption is the program's whole help text. Every blank counts: 3 after "Tovan",
// 4 after "ForHighRevs", 16 after "idea", 6 between the last "." and "ESC".
inline constexpr std::string_view kCaption =
    "Tovan   ShortStroke(Bore:100,Stroke:38)ForHighRevs    "
    "No detailed design, just the general idea                "
    "Use: SpaceBar + - / * mouse , .      ESC to Quit";

// Client area of the main window. With a frame of 3 pixels at the sides and the bottom and
// 29 at the top, the window fills a 1024 x 768 screen.
inline constexpr int kClientWidth = 1018;
inline constexpr int kClientHeight = 736;

// The slide area Picture1 sits at (0, 0) of the client area and is 32 rows taller than it:
// its bottom rows are never visible, but they still count in its scale.
inline constexpr int kPicture1Width = 1018;
inline constexpr int kPicture1Height = 768;

// Picture1's user scale: its drawing surface spans these many units across and down. Given in
// hexadecimal, exact to the bit (0x416E1FF5 and 0x41EEC000), since the decimal forms are only
// near them.
inline constexpr float kScaleWidth = 0x1.DC3FEAp+3F;  // 14.882802
inline constexpr float kScaleHeight = 0x1.DD8p+4F;    // 29.84375

// The presentation: 24 slides of 1024 x 768, in holders Image1 .. Image24.
inline constexpr int kSlideCount = 24;
inline constexpr int kSlideWidth = 1024;
inline constexpr int kSlideHeight = 768;

}  // namespace tovan
