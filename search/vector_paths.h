#pragma once
// Which of the processor's vector instructions the fast paths of the search
// use (the term finder's prefilter, the line cutter's line feed count): the
// widest the processor has, or fewer when the environment variable
// QEN_VECTORS asks for fewer: "avx2", "sse2" or "plain" (no vector
// instructions, the path of every other processor). Every path gives the
// same results; the choice lets the tests run each path on a machine that
// has wider ones, and a user rule out instructions that misbehave. It is
// read once, when the program starts; a path the processor lacks or a value
// not named here gives the widest path it has.

namespace qen {

enum class VectorPath { Plain, Sse2, Avx2 };

// The path this process uses.
VectorPath vectorPath();

// The widest path the processor has.
VectorPath widestVectorPath();

// The path a value of QEN_VECTORS asks for, given the widest the processor
// has; nullptr asks for the widest.
VectorPath vectorPathFor(const char* setting, VectorPath widest);

} // namespace qen
