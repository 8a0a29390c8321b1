// The scene painters of the cab view: station buildings, standing trains, tunnel bevels,
// platforms, platform lamps, trees and lineside buildings. Each draws one object of one depth
// row (row m; those that span two rows also use the next nearer row m - 1) with the row
// geometry and scales, and keeps nothing between calls.
#pragma once

#include "cabview/cab_geometry.h"
#include "cabview/scenery_bytes.h"
#include "common/route.h"
#include "platform/graphics.h"

// Gable face of the station building at row m, on the left when `onLeft`.
void DrawStationStructureFace(Graphics& graphics, const ViewRowGeometryTable& geometry, bool onLeft,
                              int m, double hs, double hsNear, double vs, double vsNear);
// Roof side and wall side of the station building between rows m and m - 1.
void DrawStationStructureSpan(Graphics& graphics, const ViewRowGeometryTable& geometry, bool onLeft,
                              int m, double hs, double hsNear, double vs, double vsNear);
// End faces of the trains standing at point k on row m: on the main tracks, or on all four
// tracks with `allTracks`, never on the own track.
void DrawStandingTrainFront(Graphics& graphics, const Route& route,
                            const ViewRowGeometryTable& geometry, bool allTracks, int ownTrack,
                            int k, int m, double hs, double vs);
// One layer (pass 1 underframe, 2 body, 3 roof) of the standing trains' sides between rows m
// and m - 1.
void DrawStandingTrainSides(Graphics& graphics, const Route& route,
                            const ViewRowGeometryTable& geometry, bool allTracks, int ownTrack,
                            int k, int m, int pass, double hs, double hsNear, double vs,
                            double vsNear);
// The four corner triangles of a tunnel mouth between the outer edges `left` and `right`
// (at rail level) and the top line y66.
void DrawTunnelBevels(Graphics& graphics, Point left, Point right, int y56, int y66, double hs,
                      double vs, int colour);
// Platform surfaces beside the main tracks between rows m and m - 1.
void DrawPlatformSlabs(Graphics& graphics, const Route& route, const ViewRowGeometryTable& geometry,
                       int k, int m, double hs, double hsNear, double vs, double vsNear);
// Lamp bars above the platforms at row m.
void DrawPlatformLamps(Graphics& graphics, const Route& route, const ViewRowGeometryTable& geometry,
                       int k, int m, double hs, double vs);
// Trees (crown pattern p, 0..9) and lineside buildings at row m.
void DrawTreesAndBuildings(Graphics& graphics, const Route& route,
                           const ViewRowGeometryTable& geometry, const SceneryBytes& scenery, int k,
                           int m, int p, int level, double hs, double vs);
