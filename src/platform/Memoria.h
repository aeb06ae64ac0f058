#pragma once

namespace trelvada {

// Gives the pages the heap keeps from freed blocks back to the system. A bulk step that freed many
// small blocks (a walk's keys, a statement's sort) calls it before it makes its next large ones,
// which would otherwise come on top of the kept pages instead of in their place. Each page given
// back costs a fault when it is used again: not for steps that run often.
void devolverMemoriaLibre();

}  // namespace trelvada
