// The picture of the window drawn by the processor: the 640 x 350 page enlarged into the 4:3
// rectangle of the window, redrawing only the rows that changed. Kept free of SDL so that tests
// and benchmarks can use it.
//
// The *page* is the 640 x 350 picture of 0xRRGGBB pixels the platform presents; the *picture*
// is the page as it stands enlarged in the window, inside the *target* rectangle.
#pragma once

#include <cstdint>
#include <vector>

struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 rectangle centred in a window of this size; the rest is border.
PictureRect FitPicture(int windowWidth, int windowHeight);

class PictureScaler {
public:
    // Where one target pixel takes its colour from: two neighbouring page pixels, weighted.
    struct Tap {
        int first = 0, second = 0;  // page column or row
        int weight = 0;             // of second, 0..256; 0 leaves first alone
    };

    // Prepares for a target of this size. The page is enlarged by whole factors and then
    // scaled smoothly to the target, so that all page pixels come out the same size and only
    // their edges are mixed; a target no larger than the page takes the nearest pixels.
    void SetTarget(int width, int height);
    int TargetWidth() const { return width; }
    int TargetHeight() const { return height; }
    const std::vector<Tap>& Columns() const { return columns; }
    const std::vector<Tap>& Rows() const { return rows; }

    // Takes a new page and marks the target rows it changes; everything is changed after
    // SetTarget or Invalidate. True when any target row changed.
    bool Take(const std::uint32_t* page);
    void Invalidate() { everything = true; }
    bool RowChanged(int y) const { return changedRows[y] != 0; }

    // Writes target row y (0..TargetHeight()-1) of the last page taken.
    void DrawRow(int y, std::uint32_t* out);

private:
    void ScalePageRow(int row);

    int width = 0, height = 0;
    std::vector<Tap> columns, rows;
    std::vector<std::uint32_t> page;           // the last page taken
    std::vector<std::uint16_t> columnWeights;  // the columns' weights, one for each byte
    std::vector<std::uint32_t> firstPixels, secondPixels;  // of a page row, by column taps
    std::vector<std::uint32_t> wideRows;        // each page row scaled to the target width
    std::vector<std::uint8_t> changedPageRows;  // since the last Take
    std::vector<std::uint8_t> changedRows;      // target rows, by the last Take
    bool everything = true;
};
