#pragma once

// The eight commands of the geometry calculator, each from its first input dialog to its one
// result message: they ask through platform::InputBox, converting every entry as soon as its
// dialog closes, measure with the records and Measures, and report through
// platform::ShowMessage. An entry that is not an integer, a file error or a floating-point fault
// raises the platform's error at that point and ends the command; the caller's handler boundary
// shows it. The window only binds each command to its button.
namespace geometry {

void centroidCommand();      // centre of gravity of a triangle
void farthestPointCommand(); // the point of points.txt farthest from the origin
void segmentCentreCommand(); // centre of a segment
void segmentLengthCommand(); // length of a segment
void triangleAreaCommand();  // area of a triangle
void triangleRadiiCommand(); // radii of the inscribed and circumscribed circles
void perimeterCommand();     // perimeter of a polygon
void triangleCountCommand(); // number of triangles a convex polygon divides into

} // namespace geometry
