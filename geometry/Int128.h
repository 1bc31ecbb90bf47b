#pragma once

// 128-bit integers for exact products of 32-bit coordinate differences: such a difference needs
// 33 bits, a product of two of them 65, a sum of such products a little more. GCC and Clang
// provide the type as an extension; __extension__ keeps pedantic builds quiet about it.
namespace geometry {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

} // namespace geometry
