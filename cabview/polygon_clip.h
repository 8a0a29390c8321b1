// Clippers that move the far corners of the cab view's polygons onto a line just outside the
// view (bottom y 150, right x 515, left x -5), and the signal lamp.
//
// Each clipper moves its points along the polygon's edges whether or not they lie beyond the
// line; the caller calls it only when they do.
#pragma once

#include <span>

#include "platform/graphics.h"

inline constexpr int clipBottomY = 150, clipRightX = 515, clipLeftX = -5;

// P2 along P1-P2 and P3 along P4-P3 onto y = 150 (4 points).
void ClipQuadToBottom(std::span<Point, 4> polygon);
// P3 along P2-P3 and P4 along P1-P4 onto x = 515 (4 points).
void ClipQuadToRight(std::span<Point, 4> polygon);
// P3 along P2-P3 and P4 along P1-P4 onto x = -5 (4 points).
void ClipQuadToLeft(std::span<Point, 4> polygon);
// P2 along P1-P2 onto x = 515 (at least 2 points).
void ClipEdgeToRight(std::span<Point> polygon);
// P2 along P1-P2 onto x = -5 (at least 2 points).
void ClipEdgeToLeft(std::span<Point> polygon);

// One signal lamp of the depth row `row`: nothing when it lies wholly outside the view, a pixel
// on rows 6 and farther, a filled disc of `radius` (scaled vertically by the aspect ratio)
// nearer. A disc leaves fill style and drawing colour set to the lamp colour.
void DrawSignalLamp(Graphics& graphics, int x, int y, int radius, int colour, int row);
