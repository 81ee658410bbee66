#pragma once
// Where the installer window's parts stand: the fixed parts of its layout, the places of the menu
// buttons in one or two columns, and the parts of one button around its place. In pixels of the
// client area.

#include <vector>

namespace velmo {

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right() && p.Y >= Top && p.Y < Bottom(); }
    bool operator==(const TRect&) const = default;
};

namespace layout {

inline constexpr int ClientWidth = 646;
inline constexpr int ClientHeight = 442;

inline constexpr TRect Background{0, 22, 646, 420};
inline constexpr TRect TopBar{0, 0, 646, 69};
inline constexpr TRect LogoField{0, 0, 152, 69};
inline constexpr TRect Logo{2, 15, 150, 39};
inline constexpr TRect HorizontalLine{0, 65, 646, 4};
inline constexpr TRect TitlePanel{168, 12, 462, 51};
inline constexpr TRect VerticalLine{152, 56, 5, 385};
inline constexpr TRect BottomStrip{0, 417, 646, 24};
inline constexpr TRect Slogan{78, 419, 486, 20};
inline constexpr TRect Steps[3] = {{550, 384, 33, 32}, {582, 352, 33, 64}, {614, 320, 32, 96}};
inline constexpr TRect MakerLine{0, 397, 153, 14};
inline constexpr TRect CopyrightLine{0, 383, 153, 14};
inline constexpr TRect LanguageBox{18, 85, 106, 21};
// The hidden catalogue of the icons, where the Qt window keeps a picture of each.
inline constexpr TRect IconCatalogue{24, 117, 97, 225};
inline constexpr int LanguageRowHeight = 13;

// The guides of the button columns: their top and height.
inline constexpr int ColumnTop = 90;
inline constexpr int ColumnHeight = 309;

inline constexpr int DiscSize = 50;
inline constexpr int LampSize = 36;
inline constexpr int CaptionPanelHeight = 28;

} // namespace layout

// The top-left corners of `count` buttons in list order: one column at left 245 for up to seven,
// two columns at 176 and 403 from eight, rows 46 pixels apart or closer so that a column of seven
// or more ends at top 353.
std::vector<TPoint> ButtonPlaces(int count);

// The parts of a button whose top-left corner is `place`, as PlaceOn builds them.
struct TButtonParts {
    TRect Frame;        // the silver outline picture, 230 x 57
    TRect Disc;         // the round panel, cut to the disc inscribed in it
    TRect Lamp;         // the lamp pictures inside the disc, in the disc's coordinates
    TRect Bar;          // the black bar
    TRect BarEnd;       // its round right end
    TRect CaptionPanel; // the title's panel over the bar
};
TButtonParts PartsOf(TPoint place);

} // namespace velmo
