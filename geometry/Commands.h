#pragma once

// The eight commands of the geometry calculator, each from its first input dialog to its one
// result message: they ask through platform::InputBox, converting every entry as soon as its
// dialog closes, measure with the records and Measures, and report through
// platform::ShowMessage. An entry that is not an integer, a file error or a floating-point fault
// raises the platform's error at that point and ends the command; the caller's handler boundary
// shows it. The window only binds each command to its button.
namespace geometry {

void CentroidCommand();      // centre of gravity of a triangle
void FarthestPointCommand(); // the point of points.txt farthest from the origin
void SegmentCentreCommand(); // centre of a segment
void SegmentLengthCommand(); // length of a segment
void TriangleAreaCommand();  // area of a triangle
void TriangleRadiiCommand(); // radii of the inscribed and circumscribed circles
void PerimeterCommand();     // perimeter of a polygon
void TriangleCountCommand(); // number of triangles a convex polygon divides into

} // namespace geometry
