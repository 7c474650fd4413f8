#pragma once

#include <functional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

namespace vexmora {

// How a browser page is laid on the screen's pixels at a device scale: each page pixel becomes a
// block of screen pixels, numerator / denominator of them on each axis on average (1, 2 or 3 at
// whole scales; 1 or 2 at 1.25 and 1.5). A page painted pixelated keeps each page pixel's colour
// in its whole block, so reading one screen pixel per block gives back the page exactly.
//
// Page pixel p of an axis is read from window pixel floor((p * numerator + offset) / denominator)
// (window pixels counted from the window's outer top-left corner). offset, in 1/denominator of a
// screen pixel, says where the page's blocks start; offsets that differ by a multiple of numerator
// give the same blocks, numbered from another page pixel.
//
// The reader works in page pixels: its snapshot is resampled to them, and its points are mapped
// back to window pixels where they meet the screen (clicks, the pointer).
struct DisplayScale {
    int numerator = 1;
    int denominator = 1;
    int offsetX = 0;
    int offsetY = 0;

    bool IsOne() const { return numerator == denominator; }
    // The scale as the desktop's settings show it: "1", "1.25", "1.5", "2".
    std::string Text() const;

    // The window pixel a page point is read from (and clicked at): always inside the point's block.
    Point PageToWindow(Point page) const;
    // The page pixel whose block holds a window pixel.
    Point WindowToPage(Point window) const;

    bool operator==(const DisplayScale&) const = default;
};

// The scales looked for, largest first: a picture at one scale may also fit smaller scales whose
// blocks it can be cut into, so the largest that fits is tried first.
inline constexpr DisplayScale kKnownDisplayScales[] = {
    {3, 1, 0, 0}, {2, 1, 0, 0}, {3, 2, 0, 0}, {5, 4, 0, 0}};

// The device scale at which a window capture shows the game as a pixelated page. The known
// scales are tried largest first, each with the block offsets that fit the capture best: those at
// which the pixels left unread by the resampling mostly repeat a neighbouring read one (or blend
// two) along rows and columns, where the picture has enough detail to tell. Text and icons the
// browser draws itself at the screen's resolution fit no scale, and art of coarse blocks fits more
// than one, so a scale that fits is taken only when showsGame (given the scale) finds the game in
// the resampled picture. Scale 1 when none is taken.
DisplayScale DetectDisplayScale(const Bitmap& window,
                                const std::function<bool(const DisplayScale&)>& showsGame);

// The page pixels of a 24-bit window capture of a page the browser smoothed when it scaled it
// (numerator / denominator, no whole number): each the average of the window pixels whose
// middles lie in its block. Close to the page's colours away from edges, blurred at them. False
// (page untouched) for other depths or when the page would be empty.
bool AverageToPage(const Bitmap& window, int numerator, int denominator, Bitmap& page);

// The page pixels of a 24-bit window capture: one screen pixel per block, as far as whole blocks
// reach. False (page untouched) for other depths or when the page would be empty.
bool ResampleToPage(const Bitmap& window, const DisplayScale& scale, Bitmap& page);

}  // namespace vexmora
