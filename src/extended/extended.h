// The one type every calculation of the program in the 80-bit extended format goes through:
// a 64-bit significand, round to nearest with ties to even, and a fault (stop 207, 200 or
// 205) exactly where an operation is invalid, divides by zero or overflows.
//
// Extended: the value type, with + - * / (also with doubles, which widen exactly), unary
//   minus, the comparisons, and compound assignment.
// FromParts(significand, exponent): the constant significand × 2^exponent (significand with
//   its top bit set), exact and usable in constant expressions.
// FromUnsigned, Infinity: exact conversions.
// BiasedExponent: the 15-bit exponent field of a value.
// StoreDouble: the store into a double, rounded once; beyond the double range it faults.
// RoundToInteger: the integer store, ties to even; the value must lie in the signed 64-bit
//   range.
// SineAndCosine: both of a radian value, reduced as the x87 instructions reduce it; an
//   argument of magnitude 2^63 or more gives 0 for both, an infinite one faults.
//
// On x86-64 the type is the hardware's long double and faults are the unit's own traps. With
// TEGRIX_SOFT_EXTENDED (any other processor, or by choice) it is computed with integers, bit
// for bit the same, and faults are checked after each operation.
#pragma once

#if TEGRIX_SOFT_EXTENDED
#include "extended/software.h"
#else
#include "extended/x87.h"
#endif
