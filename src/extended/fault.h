// The faults of the extended arithmetic and where they go. On the x87 unit they are the unit's
// own traps, which the operating system reports (a signal, an exception filter) and the
// platform hands on to RaiseFault; the software type raises them itself, after the operation.
#pragma once

namespace extended {

enum class Fault { kInvalidOperation, kDivisionByZero, kOverflow };
using FaultHandler = void (*)(Fault fault);

// True where the processor traps the faults: the platform must then deliver its reports of
// them to RaiseFault. The software type needs nothing from the platform.
#if TEGRIX_SOFT_EXTENDED
inline constexpr bool kFaultsFromHardware = false;
#else
inline constexpr bool kFaultsFromHardware = true;
#endif

// Sets the arithmetic for the rest of the run: 64-bit significand, round to nearest, and
// invalid operation, division by zero and overflow unmasked, each handed to `handler` at the
// operation that raised it. The handler must not return.
void SetUpArithmetic(FaultHandler handler);

// Hands a fault to the handler SetUpArithmetic registered. Before the set-up faults are
// masked, and this returns without doing anything.
void RaiseFault(Fault fault);

}  // namespace extended
