#pragma once

// A made-up game screen on the fake desktop: reference images are distinct patterns of the
// right sizes, painted where a test wants them, and tile letters are black bars whose height
// gives the letter ('a' one row high, 'b' two, ...) under a template table made for them.
#include <map>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/fake/FakePlatform.h"
#include "screen/GameScreen.h"

namespace vexmora::testing {

inline Size ReferenceSize(int number) {
    static const std::map<int, Size> sizes = {
        {157, {11, 11}}, {170, {10, 20}}, {171, {11, 11}}, {172, {12, 27}}, {173, {12, 27}}, {174, {39, 15}},
        {183, {11, 11}}, {184, {9, 9}},   {185, {9, 9}},   {186, {9, 9}},   {187, {9, 9}},   {189, {9, 9}},
        {190, {9, 9}},   {191, {9, 9}},   {192, {11, 11}}, {193, {11, 11}}, {194, {9, 9}},   {195, {9, 9}},
        {201, {23, 23}}, {203, {11, 11}}, {204, {11, 11}}, {208, {11, 11}}, {209, {11, 11}}, {211, {11, 11}},
        {212, {13, 13}}, {213, {60, 4}},  {214, {11, 11}}, {215, {19, 24}}, {996, {7, 25}},  {997, {6, 25}},
        {998, {7, 23}},
    };
    const auto known = sizes.find(number);
    if (known != sizes.end())
        return known->second;
    return {5, 4};  // the tile markers
}

// A pattern unique to the number, in colours that are never ink (every channel 100 or more).
inline Bitmap ReferencePattern(int number) {
    const Size size = ReferenceSize(number);
    Bitmap bitmap = *Bitmap::Create(size.width, size.height, 24);
    std::uint32_t state = static_cast<std::uint32_t>(number) * 2654435761u;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            state = state * 1664525u + 1013904223u;
            bitmap.SetPixel(x, y, Rgb(100 + (state >> 8) % 156, 100 + (state >> 16) % 156, 100 + (state >> 24) % 156));
        }
    return bitmap;
}

// Reads a glyph of n rows as the n-th letter.
inline std::vector<int> BarLetterTemplates() {
    std::vector<int> table = {2004, 1000000, 1000000};
    for (int rows = 1; rows <= 26; ++rows) {
        for (int r = 0; r < rows; ++r) {
            table.push_back(1);
            table.push_back(0);
        }
        table.push_back(-('a' + rows - 1));
    }
    table.push_back(2000);
    return table;
}

class SyntheticGame {
public:
    static constexpr std::uint32_t kBackground = Rgb(128, 128, 128);
    static constexpr Rect kOuter{40, 20, 940, 720};  // 900 x 700

    explicit SyntheticGame(FakePlatform& fake) : m_fake(fake) {
        window = fake.desktop.AddWindow("Word Heap - Chromium", "Chromium", kOuter);
        fake.desktop.Fill(window, kBackground);
        fake.desktop.SetForeground(window);
        screen.SetReferenceLoader([](int number) { return std::optional<Bitmap>(ReferencePattern(number)); });
        screen.SetLetterTemplates(m_templates);
    }

    // Paints reference image `number` with its match centre at a window point.
    void PaintReference(int number, Point centre) {
        const Size size = ReferenceSize(number);
        m_fake.desktop.Paint(window, {centre.x - size.width / 2, centre.y - size.height / 2}, ReferencePattern(number));
    }
    void PaintRect(Rect inclusive, std::uint32_t colour) {
        Bitmap block = *Bitmap::Create(inclusive.right - inclusive.left + 1, inclusive.bottom - inclusive.top + 1, 24);
        for (int y = 0; y < block.Height(); ++y)
            for (int x = 0; x < block.Width(); ++x)
                block.SetPixel(x, y, colour);
        m_fake.desktop.Paint(window, {inclusive.left, inclusive.top}, block);
    }
    // The main board located with its origin at `origin`.
    void ShowMainBoard(Point origin) { PaintReference(157, {origin.x - 10, origin.y - 5}); }

    // A free tile: its marker centred at a window point and, unless letter is 0, the letter's
    // bar in its letter rectangle. Returns the click point the reader should give it.
    Point PaintTile(Point markerCentre, char letter, int marker = 182) {
        PaintReference(marker, markerCentre);
        const Point corner{markerCentre.x + 1, markerCentre.y + 2};
        if (letter)
            PaintRect({corner.x + 10, corner.y + 2, corner.x + 12, corner.y + 2 + (letter - 'a')}, Rgb(0, 0, 0));
        return {corner.x + 5, corner.y + 5};
    }

    bool Locate() {
        for (int tick = 0; tick < 6; ++tick)
            if (screen.LocateGameArea())
                return true;
        return false;
    }

    FakePlatform& m_fake;
    GameScreen screen{m_fake.desktop, m_fake.desktop, m_fake.input, m_fake.clock, m_fake.events};
    WindowId window = kNoWindow;

private:
    std::vector<int> m_templates = BarLetterTemplates();
};

}  // namespace vexmora::testing
