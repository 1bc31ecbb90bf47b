#pragma once

namespace platform {
class Dialogs;
}

// The eight commands of the geometry calculator, each from its first input dialog to its one
// result message, in the dialogs it is handed: they ask for integers, converting every entry as
// soon as its dialog closes, measure with the records and Measures, and report in a message box.
// An entry that is not an integer, a file error or a floating-point fault raises the platform's
// error at that point and ends the command; the caller's handler boundary shows it. The window
// only binds each command to its button and hands it the program's dialogs; a test hands in
// scripted ones.
namespace geometry {

struct TMnogoygolqnik;

void centroidCommand(platform::Dialogs &);      // centre of gravity of a triangle
void farthestPointCommand(platform::Dialogs &); // the point of points.txt farthest from the origin
void segmentCentreCommand(platform::Dialogs &); // centre of a segment
void segmentLengthCommand(platform::Dialogs &); // length of a segment
void triangleAreaCommand(platform::Dialogs &);  // area of a triangle
void triangleRadiiCommand(platform::Dialogs &); // radii of the inscribed and circumscribed circles
void perimeterCommand(platform::Dialogs &);     // perimeter of a polygon
void triangleCountCommand(platform::Dialogs &); // number of triangles a convex polygon divides into

// Fills the polygon from the dialogs: asks for the number of vertices, then X and Y of each
// vertex in turn, converting every entry as soon as its dialog closes. A count outside 0 to 65535
// raises ERangeError before any vertex is asked; an entry that is not an integer raises
// EConvertError.
void InputVertices(TMnogoygolqnik &polygon, platform::Dialogs &dialogs);

} // namespace geometry
