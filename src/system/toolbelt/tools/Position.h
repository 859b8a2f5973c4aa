#pragma once
// The opaque iteration handle of the library's collections and sets. Null stands for "no
// position"; what a non-null handle holds is the business of the container that gave it out.
struct PositionTag;
using POSITION = PositionTag*;
